// Stands in for the game on Windows, where the launcher starts it through the shell with no
// runner in between: records what was started and where, as the tests' runner script does
// elsewhere ("argc=1", "arg=<program>", "cwd=<folder>"), in the file VK2L_FAKE_GAME_RECORD names,
// then makes "<record>.done".

#include <cstdio>
#include <string>
#include <windows.h>

namespace {

std::string utf8(const std::wstring& wide)
{
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), static_cast<int>(wide.size()), text.data(), length, nullptr, nullptr);
    return text;
}

} // namespace

int main()
{
    wchar_t record[MAX_PATH * 4];
    if (GetEnvironmentVariableW(L"VK2L_FAKE_GAME_RECORD", record, MAX_PATH * 4) == 0)
        return 1;
    wchar_t program[MAX_PATH * 4];
    const DWORD programLength = GetModuleFileNameW(nullptr, program, MAX_PATH * 4);
    wchar_t folder[MAX_PATH * 4];
    const DWORD folderLength = GetCurrentDirectoryW(MAX_PATH * 4, folder);
    const std::string text = "argc=1\narg=" + utf8(std::wstring(program, programLength)) + "\ncwd="
                           + utf8(std::wstring(folder, folderLength)) + "\n";
    if (FILE* out = _wfopen(record, L"wb")) {
        std::fwrite(text.data(), 1, text.size(), out);
        std::fclose(out);
    }
    if (FILE* done = _wfopen((std::wstring(record) + L".done").c_str(), L"wb"))
        std::fclose(done);
    return 0;
}
