#include "winui/listbox.h"

std::wstring CListBox::GetText(int item) const {
    const LRESULT length = SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(item));
    // A negative LB_ERR for a bad index, or an empty item, both give an empty string.
    if (length <= 0)
        return {};
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const LRESULT copied =
        SendMessage(LB_GETTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(text.data()));
    // The buffer is cut back to the count LB_GETTEXT reports, dropping the terminator.
    text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    return text;
}
