// vk2l.exe --help and --version, and its usage errors, as a GUI program answers them: on the
// output it was given (here files, as a redirection makes them), with no window made and the
// exit status the terminal front end gives.

#include "support/temp_folder.h"
#include "win/wide.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vk2l::test {
namespace {

struct Answer {
    DWORD status = 0;
    bool ended = false;
    std::string out, err;
};

// The real program with its output and error output in two files; one that makes its window
// instead of answering does not end, and is ended after a while.
Answer runWindowProgram(const std::vector<std::wstring>& arguments, const TempFolder& folder)
{
    std::wstring command = L"\"" + std::filesystem::path(VK2L_WINDOW_EXE).wstring() + L"\"";
    for (const std::wstring& argument : arguments)
        command += L" \"" + argument + L"\"";
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    const auto create = [&](const char* name) {
        return CreateFileW(win::wide(folder / name).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    HANDLE out = create("out.txt");
    HANDLE err = create("err.txt");
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    Answer answer;
    if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        answer.ended = WaitForSingleObject(process.hProcess, 20000) == WAIT_OBJECT_0;
        if (!answer.ended)
            TerminateProcess(process.hProcess, 1);
        GetExitCodeProcess(process.hProcess, &answer.status);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(out);
    CloseHandle(err);
    answer.out = folder.read("out.txt");
    answer.err = folder.read("err.txt");
    return answer;
}

constexpr const char* usageLine = "Usage: vk2l.exe [FILE]\r\n";

TEST(CommandLine, HelpVersionAndUsageErrorsAnswerWithoutAWindow)
{
    const std::string version = std::string("vk2l ") + VK2L_VERSION + "\r\n";
    struct Case {
        std::vector<std::wstring> arguments;
        DWORD status;
        std::string out; // the whole output, or its first line for the usage
        std::string err;
    };
    const Case cases[] = {
        {{L"--version"}, 0, version, ""},
        // Answered whatever comes with it: a list file is neither loaded nor handed over.
        {{L"mods.vk2l", L"--version"}, 0, version, ""},
        {{L"--help"}, 0, usageLine, ""},
        {{L"-h"}, 0, usageLine, ""},
        {{L"/?"}, 0, usageLine, ""},
        {{L"--frobnicate"}, 2, "", "vk2l: unknown option '--frobnicate' (see vk2l --help)\r\n"},
        {{L"one.vk2l", L"two.vk2l"}, 2, "", "vk2l: one list file at most (see vk2l --help)\r\n"},
    };
    for (const Case& test : cases) {
        TempFolder folder;
        const Answer answer = runWindowProgram(test.arguments, folder);
        const std::string named = win::narrow(test.arguments.front());
        ASSERT_TRUE(answer.ended) << named << ": vk2l.exe made its window instead of answering";
        EXPECT_EQ(answer.status, test.status) << named;
        if (test.out == usageLine) {
            EXPECT_EQ(answer.out.substr(0, answer.out.find('\n') + 1), usageLine) << named;
            EXPECT_NE(answer.out.find("  --version  show the program's version\r\n"), std::string::npos) << named;
        } else {
            EXPECT_EQ(answer.out, test.out) << named;
        }
        EXPECT_EQ(answer.err, test.err) << named;
    }
}

} // namespace
} // namespace vk2l::test
