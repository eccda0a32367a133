/*
 * Reads one list item's text from the combo box in two steps: it asks for the length, fills a
 * buffer one character longer for the terminator, then trims the string to the count actually
 * copied.
 */
#include "winui/combobox.h"

std::wstring CComboBox::GetLBText(int index) const {
    const auto length = static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index)));
    // CB_ERR comes back for an index outside the list, so an empty string is returned without a
    // second message.
    if (length == CB_ERR)
        return {};
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const auto copied = static_cast<int>(SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index),
                                                     reinterpret_cast<LPARAM>(text.data())));
    text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    return text;
}
