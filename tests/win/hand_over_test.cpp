// One window per settings store: a later start of the real vk2l.exe with a list file hands the
// file to the window that owns the store, which loads it, and ends.

#include "launch/launcher_settings.h"
#include "mods/mod_list_file.h"
#include "win/single_window.h"
#include "window_fixture.h"

#include <gtest/gtest.h>

namespace vk2l::test {
namespace {

TEST(HandOver, ALaterStartWithAListFileHandsItToTheRunningWindowAndEnds)
{
    WindowFixture launcher;
    RecordedStart runner(launcher.root);
    launcher.installBackedUpGame(runner);
    for (const char* mod : {"Alpha", "Bravo", "Charlie"})
        launcher.root.write(std::string("Mods/[VK2L]") + mod + "/art/" + mod + ".tex", mod);
    win::LauncherWindow& window = launcher.start();
    win::SingleWindow single(launcherKey());
    ASSERT_FALSE(single.handOver(std::nullopt)) << "the test's window owns its store";
    single.listen([&](const std::filesystem::path& file) { window.openListFile(file); });
    const std::filesystem::path list = launcher.root / "chosen.vk2l";
    saveModList(list, "Alpha\rCharlie\r");

    // The program, as a double click on the list file starts it, with the test's settings key.
    std::wstring command = L"\"" + std::filesystem::path(VK2L_WINDOW_EXE).wstring() + L"\" \"" + list.wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
    // Its hand-over is a message to this thread: it is answered while the test waits.
    DWORD waited = WAIT_TIMEOUT;
    for (int i = 0; i < 400 && waited != WAIT_OBJECT_0; ++i) {
        waited = MsgWaitForMultipleObjects(1, &process.hProcess, FALSE, 50, QS_ALLINPUT);
        pumpMessages(0, &window);
    }
    DWORD code = 1;
    if (waited != WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, 1); // a second window: the hand-over failed
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    ASSERT_EQ(waited, WAIT_OBJECT_0) << "the later start did not end";
    EXPECT_EQ(code, 0u);
    pumpMessages(200, &window);
    EXPECT_EQ(tickedMods(window), (std::vector<std::string>{"Alpha", "Charlie"}));
    launcher.close();
    launcher.player.verifyDone();
}

} // namespace
} // namespace vk2l::test
