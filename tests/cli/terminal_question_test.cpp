/*
 * Runs the command-line program on a pseudo-terminal and answers its yes/no questions as a player
 * would at the keyboard. A session starts the program, collects all it shows, and lets a test wait
 * for a text, type an answer and finally take the exit code. Waiting for the question before
 * typing keeps both sides in step. On Windows the tests are skipped, because forkpty is not
 * available there.
 */
#include "cli_fixture.h"

#include <gtest/gtest.h>

#ifdef _WIN32

namespace vk2l::test {
namespace {

TEST(TerminalQuestion, TheSkinModQuestionIsAskedAndAnsweredOnTheTerminal)
{
    GTEST_SKIP() << "this test types into a pseudo terminal made by forkpty, which Windows does not have: the "
                    "questions on a Windows console are not tested";
}

} // namespace
} // namespace vk2l::test

#else

#include <cerrno>
#include <filesystem>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vk2l::test {
namespace {

namespace fs = std::filesystem;

// vk2l-cli on a pseudo-terminal: all three standard streams are the terminal, as in a shell.
class TerminalSession {
public:
    // Starts argv[0] as a child with the terminal as its input, output and error. The pointers
    // refer to the local copy, because execv wants writable strings, and the list must end in a
    // null pointer. It is built before the fork, so the child has only to call execv.
    explicit TerminalSession(const std::vector<std::string>& argv)
    {
        std::vector<std::string> arguments = argv;
        std::vector<char*> pointers;
        for (std::string& argument : arguments)
            pointers.push_back(argument.data());
        pointers.push_back(nullptr);
        child_ = ::forkpty(&terminal_, nullptr, nullptr, nullptr);
        // The child sees 0 here. If execv returns, it failed, and _exit ends the child at once,
        // without running the test program's own exit handlers a second time.
        if (child_ == 0) {
            ::execv(pointers.front(), pointers.data());
            ::_exit(127);
        }
    }

    ~TerminalSession()
    {
        if (terminal_ >= 0)
            ::close(terminal_);
    }

    // Tells only that the fork worked. A program that could not be run shows itself later as exit
    // code 127.
    bool started() const { return child_ > 0; }

    // Reads what the program shows until text appears (true) or the program has closed the
    // terminal (false). A program that hangs fails the test after a minute instead of hanging it.
    bool readUntil(const std::string& text)
    {
        while (screen_.find(text, searched_) == std::string::npos) {
            pollfd wait{terminal_, POLLIN, 0};
            // The minute counts for each wait for output, not for the whole call, so a program
            // that keeps printing is not cut off.
            if (::poll(&wait, 1, 60'000) <= 0)
                return false;
            char buffer[1024];
            const ssize_t got = ::read(terminal_, buffer, sizeof buffer);
            if (got <= 0)
                return false; // EIO once the program has gone
            screen_.append(buffer, static_cast<std::size_t>(got));
        }
        // The next search starts behind this match. Without that, waiting for a second "[y/N] "
        // would find the first one again and return before the question was repeated.
        searched_ = screen_.find(text, searched_) + text.size();
        return true;
    }

    // What is written to this end of the terminal reaches the program as keyboard input; a "\n" in
    // it is the Enter key.
    void type(const std::string& keys) { EXPECT_EQ(::write(terminal_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size())); }

    // Waits for the program to end, so the last answer must have been typed before. The child is
    // reaped here, so call it once for each session.
    int exitCode()
    {
        // Searching for a text that does not come reads all remaining output. It completes
        // screen() and keeps the program from blocking on a full terminal.
        readUntil("\x04never shown"); // everything up to the end
        int status = 0;
        while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
        }
        // A program ended by a signal gives 128 plus its number, as in a shell: signal 9 becomes
        // 137.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    const std::string& screen() const { return screen_; }

private:
    int terminal_ = -1;
    pid_t child_ = -1;
    std::string screen_;
    // Where in screen_ the next search begins; readUntil moves it behind each match.
    std::size_t searched_ = 0;
};

TEST(TerminalQuestion, TheSkinModQuestionIsAskedAndAnsweredOnTheTerminal)
{
    const struct {
        const char* answer;
        bool worldKept;
    } cases[] = {{"y", false}, {"n", true}, {"", true}}; // Enter keeps the folder: Yes removes it for good
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Each answer gets a new launcher folder, because the answer changes the mod's files and
        // the question would not come up the same way again.
        CliFixture launcher;
        launcher.installSampleMods();
        const std::string pack = launcher.modDir() + "/[VK2L]Skin Pack Archive";
        ASSERT_TRUE(fs::exists(pack + "/skinpack.pod"));

        TerminalSession session({launcher.launcherDir() + "/vk2l-cli", "mods"});
        ASSERT_TRUE(session.started());
        ASSERT_TRUE(session.readUntil("Is this a simple skin mod, no changes to the world or dialogue?")) << session.screen();
        ASSERT_TRUE(session.readUntil("[y/N] ")) << session.screen();
        // Anything but y, n or nothing is asked again.
        session.type("maybe\n");
        ASSERT_TRUE(session.readUntil("[y/N] ")) << session.screen();
        session.type(std::string(c.answer) + "\n");
        EXPECT_EQ(session.exitCode(), 0) << session.screen();

        EXPECT_NE(session.screen().find("[ ] Skin Pack Archive"), std::string::npos) << session.screen();
        // Both checks hold for each answer: the pod file is gone and the texture lies loose in the
        // folder. Only the world folder depends on what was typed.
        EXPECT_FALSE(fs::exists(pack + "/skinpack.pod"));
        EXPECT_TRUE(fs::exists(pack + "/art/textures/cloak.tex"));
        EXPECT_EQ(fs::exists(pack + "/world"), c.worldKept);
    }
}

TEST(TerminalQuestion, RemoveAsksOnTheTerminalAndEnterKeepsTheMod)
{
    // Declining is not a success for the caller: "n" and plain Enter both keep the mod and exit
    // with 1, while "y" removes it and exits with 0.
    const struct {
        const char* answer;
        int exitCode;
        bool kept;
    } cases[] = {{"y", 0, false}, {"n", 1, true}, {"", 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        CliFixture launcher;
        launcher.makeMod("Sky", {{"art/sky.tex", "sky"}});
        TerminalSession session({launcher.launcherDir() + "/vk2l-cli", "remove", "Sky"});
        ASSERT_TRUE(session.started());
        ASSERT_TRUE(session.readUntil("Remove the mod \"Sky\"?")) << session.screen();
        ASSERT_TRUE(session.readUntil("[y/N] ")) << session.screen();
        session.type(std::string(c.answer) + "\n");
        EXPECT_EQ(session.exitCode(), c.exitCode) << session.screen();
        EXPECT_EQ(fs::exists(launcher.modDir() + "/[VK2L]Sky/art/sky.tex"), c.kept);
    }
}

} // namespace
} // namespace vk2l::test

#endif
