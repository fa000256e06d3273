#include "cli_process.h"

#include "platform/process/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <windows.h>

namespace vk2l::test {

namespace {

// The handle is made inheritable, because CreateProcessW passes on no other kind; CREATE_ALWAYS
// starts with an empty file.
HANDLE inheritedFile(const std::filesystem::path& path)
{
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// What the program wrote in text mode, with "\n" for each "\r\n".
std::string lines(std::string text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a "\r" right before "\n" is dropped: "a\rb\r\n" becomes "a\rb\n".
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            out += text[i];
    }
    return out;
}

} // namespace

RunningProgram::RunningProgram(const std::vector<std::string>& argv, const std::string& input)
    : output_(std::make_unique<TempFolder>())
{
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE inRead = nullptr;
    HANDLE inWrite = nullptr;
    if (!CreatePipe(&inRead, &inWrite, &inherited, static_cast<DWORD>(input.size() + 4096))) {
        ADD_FAILURE() << "cannot make a pipe";
        return;
    }
    SetHandleInformation(inWrite, HANDLE_FLAG_INHERIT, 0);
    const HANDLE out = inheritedFile(*output_ / "stdout");
    const HANDLE err = inheritedFile(*output_ / "stderr");
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = inRead;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    std::wstring commandLine = windowsCommandLine(argv);
    // Now and then, on a loaded machine, Wine refuses a start with ERROR_INTERNAL_ERROR before the
    // program has run at all: such a start is tried again, and said so. Any other refusal, or a
    // program that ran, is the test's result.
    bool started = false;
    DWORD refusal = 0;
    for (int attempt = 1; attempt <= 3 && !started; ++attempt) {
        started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
        refusal = started ? 0 : GetLastError();
        if (started || refusal != ERROR_INTERNAL_ERROR)
            break;
        std::cerr << "cannot start " << argv.front() << " (error " << refusal << ", Wine's); starting it again\n";
        Sleep(200);
    }
    if (started) {
        CloseHandle(process.hThread);
        process_ = process.hProcess;
    } else {
        ADD_FAILURE() << "cannot start " << argv.front() << ": error " << refusal;
    }
    CloseHandle(inRead);
    CloseHandle(out);
    CloseHandle(err);
    // The pipe holds the whole input, so that this write never waits for the program to read.
    DWORD written = 0;
    if (!input.empty())
        WriteFile(inWrite, input.data(), static_cast<DWORD>(input.size()), &written, nullptr);
    CloseHandle(inWrite);
}

RunningProgram::~RunningProgram()
{
    if (!finished_ && process_ != nullptr)
        finish();
}

Finished RunningProgram::finish()
{
    Finished finished;
    finished_ = true;
    // Nothing was started: the exit code stays -1 and both texts stay empty.
    if (process_ == nullptr)
        return finished;
    WaitForSingleObject(process_, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process_, &code);
    CloseHandle(process_);
    process_ = nullptr;
    // Codes above the range of int turn negative: 0xC0000005 becomes -1073741819.
    finished.exitCode = static_cast<int>(code);
    finished.out = lines(readFile(*output_ / "stdout"));
    finished.err = lines(readFile(*output_ / "stderr"));
    return finished;
}

Finished runProgram(const std::vector<std::string>& argv, const std::string& input)
{
    return RunningProgram(argv, input).finish();
}

} // namespace vk2l::test
