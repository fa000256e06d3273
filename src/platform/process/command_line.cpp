#include "platform/process/command_line.h"

#ifdef _WIN32
#include "platform/text/windows_text.h"
#include <windows.h>
#include <shellapi.h>
#endif

namespace vk2l {

#ifdef _WIN32
std::wstring windowsCommandLine(const std::vector<std::string>& arguments)
{
    std::wstring line;
    for (const std::string& argument : arguments) {
        if (!line.empty())
            line += L' ';
        // A plain word goes as it is: cmd /c reads its command from the raw line, and quotes
        // around each word would reach it as part of the words.
        if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string::npos) {
            line += wideText(argument);
            continue;
        }
        line += L'"';
        std::size_t backslashes = 0;
        for (const wchar_t c : wideText(argument)) {
            if (c == L'\\') {
                ++backslashes;
                continue;
            }
            line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
            backslashes = 0;
            line += c;
        }
        line.append(backslashes * 2, L'\\');
        line += L'"';
    }
    return line;
}
#endif

std::vector<std::string> commandLineArguments(int argc, char** argv)
{
#ifdef _WIN32
    int count = 0;
    if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        std::vector<std::string> arguments;
        for (int i = 1; i < count; ++i)
            arguments.push_back(narrowText(wide[i]));
        LocalFree(wide);
        return arguments;
    }
#endif
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

} // namespace vk2l
