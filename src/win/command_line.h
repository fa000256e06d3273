#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vk2l::win {

// What vk2l.exe was asked on its command line: start (with the list file a double click on it
// gives), or only tell its version or its usage, or a usage error. The same words as the Qt
// window's: a GUI program answers these as well as a terminal's.
struct CommandLine {
    enum class Ask { Start, Help, Version, UsageError };
    Ask ask = Ask::Start;
    std::optional<std::filesystem::path> listFile; // as given; the caller makes it absolute
    std::string text; // what --help, --version or the usage error tell, lines ended by CR LF
    int exitCode() const { return ask == Ask::UsageError ? 2 : 0; }
};

// The arguments after the program's own name. --help (also -h and /?) and --version answer
// whatever else is there; "--" ends the options.
CommandLine readCommandLine(const std::vector<std::wstring>& arguments);

// Says a command line's answer where the player who typed it reads it: the output (the error
// output for a usage error) when the program's is a file, a pipe or a console, else the console
// of the program that started it, else a message box.
void tellCommandLineAnswer(const CommandLine& line);

} // namespace vk2l::win
