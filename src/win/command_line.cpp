/*
 * Turns the program's arguments into one CommandLine and tells its text to the player.
 * readCommandLine shows nothing itself: it returns the answer, and tellCommandLineAnswer offers
 * the text to the standard stream, the parent's console and a message box, in that order. A false
 * from writeTo is what moves it on to the next place.
 */
#include "win/command_line.h"

#include "views/window_texts.h"
#include "win/wide.h"

#include <windows.h>

namespace vk2l::win {

namespace {

constexpr const char* usage = "Usage: vk2l.exe [FILE]\r\n"
                              "The Velkaranth 2 MOD Launcher: choose mods for Velkaranth 2 and start the game with them.\r\n"
                              "\r\n"
                              "  FILE       a mod list (.vk2l) to load once the launcher has started, as \"Load list...\" loads\r\n"
                              "             it; when a launcher runs already, that one loads it and this one ends\r\n"
                              "  --help     show this text\r\n"
                              "  --version  show the program's version\r\n"
                              "\r\n"
                              "See also vk2l-cli.exe --help.\r\n";

CommandLine usageError(const std::string& what)
{
    return {CommandLine::Ask::UsageError, std::nullopt, "vk2l: " + what + " (see vk2l --help)\r\n"};
}

bool writeTo(HANDLE output, const std::string& text)
{
    // A program started without a console may have no usable standard handle; false sends the
    // caller to the next place.
    if (output == nullptr || output == INVALID_HANDLE_VALUE || GetFileType(output) == FILE_TYPE_UNKNOWN)
        return false;
    DWORD mode = 0;
    DWORD written = 0;
    // GetConsoleMode succeeds for a console, which gets wide text; a file or a pipe fails it and
    // gets the string's bytes unchanged.
    if (GetConsoleMode(output, &mode) != 0) {
        const std::wstring wideText = wide(text);
        return WriteConsoleW(output, wideText.data(), static_cast<DWORD>(wideText.size()), &written, nullptr) != 0;
    }
    return WriteFile(output, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) != 0;
}

} // namespace

CommandLine readCommandLine(const std::vector<std::wstring>& arguments)
{
    std::vector<std::wstring> files;
    bool optionsEnd = false;
    // The first --version or --help before "--" ends the reading, even after a wrong option: "-x
    // --help" gives the help.
    for (const std::wstring& argument : arguments) {
        if (!optionsEnd && argument == L"--version")
            return {CommandLine::Ask::Version, std::nullopt, std::string("vk2l ") + VK2L_VERSION + "\r\n"};
        if (!optionsEnd && (argument == L"--help" || argument == L"-h" || argument == L"/?"))
            return {CommandLine::Ask::Help, std::nullopt, usage};
        // The first "--" is dropped and what follows is a file: "-- --help" asks for a list file
        // named --help.
        if (!optionsEnd && argument == L"--")
            optionsEnd = true;
        else
            files.push_back(argument);
    }
    CommandLine line;
    // A lone "-" passes the size test and counts as a file name.
    for (const std::wstring& file : files) {
        // Looked at once the help and version have had their chance, as those answer anything.
        if (!optionsEnd && file.size() > 1 && file.front() == L'-')
            return usageError("unknown option '" + narrow(file) + "'");
    }
    if (files.size() > 1)
        return usageError("one list file at most");
    if (!files.empty())
        line.listFile = std::filesystem::path(files.front());
    return line;
}

void tellCommandLineAnswer(const CommandLine& line)
{
    const DWORD stream = line.ask == CommandLine::Ask::UsageError ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE;
    if (writeTo(GetStdHandle(stream), line.text))
        return;
    // Started from a console window: its console, where the command was typed.
    if (AttachConsole(ATTACH_PARENT_PROCESS) != 0) {
        // The standard handles need not lead to the console just attached, so it is opened by
        // name. If that fails, writeTo refuses the handle and the message box follows.
        const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                           nullptr, OPEN_EXISTING, 0, nullptr);
        const bool told = writeTo(console, "\r\n" + line.text);
        if (console != INVALID_HANDLE_VALUE)
            CloseHandle(console);
        FreeConsole();
        if (told)
            return;
    }
    MessageBoxW(nullptr, wide(line.text).c_str(), wide(texts::formCaption).c_str(),
                MB_OK | (line.ask == CommandLine::Ask::UsageError ? MB_ICONERROR : MB_ICONINFORMATION));
}

} // namespace vk2l::win
