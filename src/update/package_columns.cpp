#include "update/package_columns.h"

#include <algorithm>

int PackageColumnWidth(int minWidth, int headingWidth) {
    return std::max(minWidth, headingWidth + 20);
}
