/*
 * Appends by putting an empty selection at the end of the text and replacing it, so the earlier
 * text is not rewritten.
 */
#include "win/edit.h"

#include "win/wide.h"

namespace vk2l::win {

void Edit::appendLine(std::string_view line)
{
    const int end = GetWindowTextLengthW(hwnd());
    SendMessageW(hwnd(), EM_SETSEL, static_cast<WPARAM>(end), end);
    const std::wstring added = (end > 0 ? L"\r\n" : L"") + editLines(line);
    SendMessageW(hwnd(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(added.c_str()));
    SendMessageW(hwnd(), EM_SCROLLCARET, 0, 0);
}

} // namespace vk2l::win
