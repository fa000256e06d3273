/*
 * Fills the drop-down and reads its items back, converting between narrow and wide strings.
 */
#include "win/combo_box.h"
#include "win/wide.h"

namespace vk2l::win {

void ComboBox::addItem(std::string_view text)
{
    SendMessageW(hwnd(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(text).c_str()));
}

std::string ComboBox::itemText(int index) const
{
    const auto length = SendMessageW(hwnd(), CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    // CB_ERR is negative: an index without an item, such as current() with nothing selected, gives
    // an empty string.
    if (length < 0)
        return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(hwnd(), CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return narrow(text);
}

} // namespace vk2l::win
