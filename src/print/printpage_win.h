// The print page: the report text that the handheld sends, to print, copy or clear.
#pragma once

#include "winui/page.h"

class CPrintPage : public CPageDialog {
  public:
    enum { IDD = 200 };
    CPrintPage() : CPageDialog(IDD) {}
};
