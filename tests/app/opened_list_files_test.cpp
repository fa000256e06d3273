// A mod list opened from outside the window: "vk2l FILE" (a double click on a .vk2l file) loads it
// as "Load list..." would, and a second start while a window runs hands its file to that window
// and ends. The second start is the real program, run offscreen beside this test's window.
#include "app/single_launcher.h"
#include "app_helpers.h"
#include "launch/launcher_settings.h"
#include "launcher_fixture.h"
#include "mods/mod_list_file.h"
#include "support/run_program.h"

#include <QDialog>
#include <QLocalSocket>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

namespace vk2l::test {
namespace {

const std::string header = "Velkaranth 2 Launcher MOD list\r\n";
const std::vector<std::string> none;

// A launcher whose earlier run remembered only the mod folder, which holds three mods: its start
// shows no box. Files handed over by later starts go to its window through single.
class OpenedListFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* mod : {"[VK2L]Blue Skies", "[VK2L]Night Sky", "[VK2L]Red Moon"})
            launcher.root.write(std::string("Mods/") + mod + "/art/file.tex", mod);
        launcher.rememberString(setting::MODDir, launcher.modDir());
        launcher.start();
    }

    TLauncher& window() { return *launcher.window; }

    void listenForLaterStarts()
    {
        ASSERT_FALSE(single.serverName().isEmpty()) << "no folder of this user's own for the socket";
        EXPECT_FALSE(single.handOverOrListen(std::nullopt));
        ASSERT_TRUE(single.listening());
        single.deliverTo(window(), [this](const std::filesystem::path& file) { return window().openListFile(file); });
    }

    // "vk2l ARGUMENT..." as a later start, in the test's folder, while this window runs; its exit
    // code, or -1 when it did not end (it started a window of its own instead).
    int laterStart(const QStringList& arguments)
    {
        QProcess start;
        start.setProgram(QString::fromStdString(siblingProgram("vk2l")));
        start.setArguments(arguments);
        start.setWorkingDirectory(QString::fromStdString(launcher.root.path()));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        start.setProcessEnvironment(environment);
        start.start();
        if (!QTest::qWaitFor([&] { return start.state() == QProcess::NotRunning; }, 20000)) {
            start.kill();
            start.waitForFinished();
            return -1;
        }
        return start.exitStatus() == QProcess::NormalExit ? start.exitCode() : -1;
    }

    LauncherFixture launcher;
    SingleLauncher single; // after the fixture: named after its settings store
};

TEST_F(OpenedListFiles, LoadsAsLoadListDoesWithItsMessages)
{
    const struct {
        const char* what;
        std::string contents; // no file when empty
        std::vector<std::string> ticked;
        const char* error;
    } cases[] = {
        // The mods it ticks move into its order.
        {"a list", header + "Red Moon\rBlue Skies\rGone\r\r\n", {"Red Moon", "Blue Skies"}, nullptr},
        {"an empty list", header + "\r\n", none, nullptr},
        {"not a list", "velkaranth 2 launcher mod list\r\nNight Sky\r\r\n", {"Night Sky"}, notAModList},
        {"no file", "", {"Night Sky"}, "Cannot open file \"{file}\". No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = launcher.root / (std::string("lists/") + c.what + ".vk2l");
        if (!c.contents.empty())
            launcher.root.write(std::string("lists/") + c.what + ".vk2l", c.contents);
        for (const char* mod : {"Blue Skies", "Night Sky", "Red Moon"})
            tick(window(), mod, std::string(mod) == "Night Sky");
        if (c.error != nullptr) {
            std::string error = c.error;
            if (const auto at = error.find("{file}"); at != std::string::npos)
                error.replace(at, 6, file);
            launcher.player.expectError(error);
        }

        EXPECT_TRUE(window().openListFile(file));
        EXPECT_EQ(tickedMods(window()), c.ticked);
        launcher.player.verifyDone();
    }
}

TEST_F(OpenedListFiles, ALaterStartHandsItsFileToTheRunningWindowAndEnds)
{
    ASSERT_NO_FATAL_FAILURE(listenForLaterStarts());
    // Named relative to the later start's folder, which is not this window's.
    launcher.root.write("lists/night.vk2l", header + "Night Sky\r\r\n");
    launcher.root.write("lists/broken.vk2l", "no list\r\n");

    EXPECT_EQ(laterStart({"lists/night.vk2l"}), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return tickedMods(window()) == std::vector<std::string>{"Night Sky"}; }, 5000))
        << "ticked: " << ::testing::PrintToString(tickedMods(window()));

    // Its messages come in the running window.
    launcher.player.expectError(notAModList);
    EXPECT_EQ(laterStart({QString::fromStdString(launcher.root / "lists/broken.vk2l")}), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !launcher.player.shown().empty(); }, 5000));
    EXPECT_EQ(tickedMods(window()), std::vector<std::string>{"Night Sky"});
}

TEST_F(OpenedListFiles, AHandedOverFileWaitsWhileADialogOfTheWindowIsOpen)
{
    ASSERT_NO_FATAL_FAILURE(listenForLaterStarts());
    launcher.root.write("lists/red.vk2l", header + "Red Moon\r\r\n");
    // A question of the launch, say: the ticks it checked must not change under it.
    QDialog question(&window());
    question.setModal(true);
    question.show();

    EXPECT_EQ(laterStart({"lists/red.vk2l"}), 0); // taken at once
    EXPECT_EQ(tickedMods(window()), none);
    question.accept();
    EXPECT_TRUE(QTest::qWaitFor([&] { return tickedMods(window()) == std::vector<std::string>{"Red Moon"}; }, 5000));
}

TEST_F(OpenedListFiles, AStartWithAFileListensTooAndAKilledOneLeavesNothingInTheWay)
{
    // A first start with a file of its own, in a process of its own: it starts its window and
    // takes the files of later starts.
    QProcess first;
    first.setProgram(QString::fromStdString(siblingProgram("vk2l")));
    first.setArguments({QString::fromStdString(launcher.root.write("lists/red.vk2l", header + "Red Moon\r\r\n"))});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    first.setProcessEnvironment(environment);
    first.start();
    ASSERT_TRUE(first.waitForStarted());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            QLocalSocket socket;
            socket.connectToServer(single.serverName());
            return socket.waitForConnected(100);
        },
        20000));
    EXPECT_TRUE(single.handOverOrListen(launcher.root / "lists/red.vk2l"));
    EXPECT_FALSE(single.listening());

    // Killed, it leaves its socket behind; the next start listens all the same.
    ::kill(static_cast<pid_t>(first.processId()), SIGKILL);
    first.waitForFinished();
    SingleLauncher next;
    EXPECT_FALSE(next.handOverOrListen(launcher.root / "lists/red.vk2l"));
    EXPECT_TRUE(next.listening());
}

} // namespace
} // namespace vk2l::test
