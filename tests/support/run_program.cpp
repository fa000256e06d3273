/*
 * Runs a child program to its end with its output and error streams sent to files, then reads
 * those files back. Both versions of runProgram use the fixed names stdout and stderr, so a later
 * run with the same outputFolder overwrites the earlier files, and two at once would collide. The
 * status stays -1 unless an exit code was obtained. siblingProgram supplies a path to run, and
 * outputLines splits the text that came back.
 */
#include "support/run_program.h"

#include "support/temp_folder.h"
#include "platform/text/text_split.h"

#include <filesystem>

#ifdef _WIN32
#include "platform/process/command_line.h"
#include "platform/text/windows_text.h"
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace vk2l::test {

namespace fs = std::filesystem;

std::vector<std::string> outputLines(const std::string& output)
{
    std::vector<std::string> lines;
    for (const std::string_view line : splitText(output, '\n'))
        lines.emplace_back(line);
    // Only one empty piece is dropped, so "a\n\n" still gives "a" and an empty line.
    if (!lines.empty() && lines.back().empty())
        lines.pop_back(); // what the last line end leaves
    return lines;
}

#ifdef _WIN32

namespace {

HANDLE outputFile(const fs::path& path)
{
    // TRUE makes the handle inheritable; without it the child could not write through it.
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

} // namespace

ProgramRun runProgram(const std::vector<std::string>& arguments, const std::string& outputFolder,
                      const std::string& workingFolder)
{
    // CreateProcessW may change its command-line buffer, so this must be a writable string.
    std::wstring commandLine = windowsCommandLine(arguments);
    const fs::path out = fs::path(outputFolder) / "stdout";
    const fs::path err = fs::path(outputFolder) / "stderr";
    ProgramRun run;
    {
        const HANDLE outHandle = outputFile(out);
        const HANDLE errHandle = outputFile(err);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = outHandle;
        startup.hStdError = errHandle;
        PROCESS_INFORMATION process{};
        const std::wstring folder = wideText(workingFolder);
        if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                           workingFolder.empty() ? nullptr : folder.c_str(), &startup, &process)) {
            WaitForSingleObject(process.hProcess, INFINITE);
            DWORD code = 0;
            GetExitCodeProcess(process.hProcess, &code);
            run.status = static_cast<int>(code);
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        }
        // Closed before the files are read: an open that does not share writing is refused while a
        // write handle exists.
        CloseHandle(outHandle);
        CloseHandle(errHandle);
    }
    // Text written to the console's streams has CR LF line ends here.
    const auto lines = [](std::string text) {
        for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;)
            text.erase(at, 1);
        return text;
    };
    run.out = lines(readFile(out.string()));
    run.err = lines(readFile(err.string()));
    return run;
}

std::string siblingProgram(const std::string& name)
{
    wchar_t self[MAX_PATH * 4];
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH * 4);
    return narrowText((fs::path(std::wstring(self, length)).parent_path() / wideText(name + ".exe")).native());
}

#else

std::string siblingProgram(const std::string& name)
{
    return (fs::read_symlink("/proc/self/exe").parent_path() / name).string();
}

ProgramRun runProgram(const std::vector<std::string>& arguments, const std::string& outputFolder,
                      const std::string& workingFolder)
{
    const std::string out = outputFolder + "/stdout";
    const std::string err = outputFolder + "/stderr";
    std::vector<char*> argv;
    // execv wants pointers to writable characters, so argv points into these copies, which must
    // not be changed or resized afterwards.
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    // argv is complete before the fork, so the child only makes system calls until it is replaced.
    const pid_t child = ::fork();
    if (child == 0) {
        const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(outFd, 1);
        ::dup2(errFd, 2);
        // The output files are opened before this, so a relative outputFolder counts from the
        // parent's current folder, while a relative program path counts from workingFolder. A
        // failed change shows as status 126, a failed start as 127.
        if (!workingFolder.empty() && ::chdir(workingFolder.c_str()) != 0)
            ::_exit(126);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ProgramRun run;
    int status = 0;
    // A child ended by a signal fails WIFEXITED and keeps the status -1.
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    run.out = readFile(out);
    run.err = readFile(err);
    return run;
}

#endif

} // namespace vk2l::test
