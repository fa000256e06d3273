// The command line built for CreateProcess splits back into the very arguments it was made from,
// as the C run-time of the program started splits it; plain words reach it without quotes, which
// cmd /c needs, since it reads its command from the raw line.

#include "platform/process/command_line.h"
#include "platform/text/windows_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <windows.h>
#include <shellapi.h>

namespace vk2l::test {
namespace {

std::vector<std::string> splitAsAProgramDoes(const std::wstring& line)
{
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(line.c_str(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i)
        arguments.push_back(narrowText(wide[i]));
    LocalFree(wide);
    return arguments;
}

TEST(WindowsCommandLine, SplitsBackIntoTheSameArgumentsAndLeavesPlainWordsBare)
{
    const struct {
        std::vector<std::string> arguments;
        std::wstring line;
    } cases[] = {
        {{"cmd", "/c", "echo", "the", "game", "started"}, L"cmd /c echo the game started"},
        {{"C:\\Games\\Velkaranth 2\\morva2.exe", "-windowed"}, L"\"C:\\Games\\Velkaranth 2\\morva2.exe\" -windowed"},
        {{"prog", ""}, L"prog \"\""},
        {{"prog", "say \"hi\""}, L"prog \"say \\\"hi\\\"\""},
        {{"prog", "a folder\\"}, L"prog \"a folder\\\\\""},
        {{"prog", "C:\\plain\\path\\"}, L"prog C:\\plain\\path\\"},
        {{"prog", "Ünïcode wörds", "tab\there"}, L""},
    };
    for (const auto& c : cases) {
        const std::wstring line = windowsCommandLine(c.arguments);
        SCOPED_TRACE(narrowText(line));
        if (!c.line.empty()) {
            EXPECT_EQ(line, c.line);
        }
        EXPECT_EQ(splitAsAProgramDoes(line), c.arguments);
    }
}

} // namespace
} // namespace vk2l::test
