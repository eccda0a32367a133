#include "winui/listctrl.h"

std::wstring CListCtrl::GetItemText(int row, int column) const {
    // The control copies at most the buffer's size; grow until the text fits.
    for (int size = 256;; size *= 2) {
        std::wstring text(static_cast<size_t>(size), L'\0');
        LVITEMW item{};
        item.iSubItem = column;
        item.pszText = text.data();
        item.cchTextMax = size;
        const auto length = static_cast<int>(SendMessage(LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                                                         reinterpret_cast<LPARAM>(&item)));
        if (length < size - 1) {
            text.resize(static_cast<size_t>(length));
            return text;
        }
    }
}
