#pragma once

#include "support/recorded_start.h"
#include "support/scripted_player.h"
#include "support/settings_store.h"
#include "support/temp_folder.h"
#include "win/launcher_window.h"
#include "win/window_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace vk2l::test {

// The script's boxes and choosers, asked on the window's thread as the real player asks them,
// and long work run as the window runs it: on a worker thread behind the real progress dialog.
// pressCancelAt makes the player press the dialog's Cancel (or Escape) once the work reaches that
// point, and the work waits there until the dialog has asked it to stop, so that the stop lands
// at that very step however fast the disk is.
class WindowPlayer : public ScriptedPlayer {
public:
    explicit WindowPlayer(const win::WindowThread& thread) : thread_(thread) {}
    void setWindow(HWND window) { window_ = window; }

    // CloseWindow: the window's close (its title bar's, Alt+F4) instead, which asks first.
    enum class CancelKey { Button, Escape, CloseWindow };
    using PausePoint = std::function<bool(const std::string& stage, std::uint64_t done, std::uint64_t total,
                                          std::uint64_t bytes)>;
    void pressCancelAt(PausePoint point, CancelKey key)
    {
        point_ = std::move(point);
        cancelKey_ = key;
    }
    // What the player saw when he pressed it: the dialog shown over a disabled window, and once
    // pressed, the dialog saying that the work stops, its Cancel greyed.
    struct Pressed {
        bool reached = false;
        bool dialogShown = false;
        bool windowDisabled = false;
        std::string textAfter;
        bool cancelGreyedAfter = false;
    };
    const Pressed& pressed() const { return pressed_; }

    Answer showMessage(Kind kind, const std::string& text, Buttons buttons) override;
    TaskEnd runTask(const std::string& title, const std::function<void(Progress&)>& work) override;

private:
    class Pausing;
    const win::WindowThread& thread_;
    HWND window_ = nullptr;
    PausePoint point_;
    CancelKey cancelKey_ = CancelKey::Button;
    Pressed pressed_;
    std::atomic<int> boxesAnswered_{0};
};

// A launcher installed in a temporary folder (its program file and manual), with a settings key
// of its own in the real registry, a game and a mod folder beside it, and the real window made
// in this process. A Wine that cannot make windows fails the fixture, saying so.
class WindowFixture {
public:
    WindowFixture();
    ~WindowFixture();

    std::filesystem::path launcherDir() const { return root / "Launcher"; }
    std::filesystem::path gameDir() const { return root / "Game"; }
    std::filesystem::path modDir() const { return root / "Mods"; }

    // The sample game (with its settings file when asked), backed up by the launcher's Backup
    // and remembered with the mod folder, as an earlier run left them; the game a recording
    // program that runner sees started.
    void installBackedUpGame(const RecordedStart& runner, bool settingsFile = false);

    // Makes the window and runs its start-up, as the program does.
    win::LauncherWindow& start();
    // Closes it as the title bar's close does (its close sequence runs) and forgets it.
    void close();

    // The activity log the window shares with vk2l-cli.exe, in %LOCALAPPDATA% of the test's own.
    std::filesystem::path logFile() const { return root / "state/VK2L/launch.log"; }

    TempFolder root;
    ScopedSettingsStore settings;
    ScopedEnvironment localAppData;
    win::WindowThread thread;
    WindowPlayer player{thread};
    std::unique_ptr<win::LauncherWindow> window;
};

// The window over a backed-up game and four mods (Alpha, Bravo, Charlie, Delta), started for each
// test and closed after it with every box it was told to expect shown.
class FourModsWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        launcher.installBackedUpGame(runner);
        for (const char* mod : {"Alpha", "Bravo", "Charlie", "Delta"})
            launcher.root.write(std::string("Mods/[VK2L]") + mod + "/art/" + mod + ".tex", mod);
        window = &launcher.start();
    }
    void TearDown() override
    {
        if (launcher.window)
            launcher.close();
        launcher.player.verifyDone();
    }

    WindowFixture launcher;
    RecordedStart runner{launcher.root};
    win::LauncherWindow* window = nullptr;
};

// Driving the controls as an automation tool does.
void click(HWND button, bool shift = false);
void tickMod(win::LauncherWindow& window, const std::string& name);
std::vector<std::string> tickedMods(win::LauncherWindow& window);
std::string memoText(win::LauncherWindow& window);
// The log panel's lines without their times ("20:42:51  "), and the last of them.
std::vector<std::string> logLines(win::LauncherWindow& window);
std::string lastLogLine(win::LauncherWindow& window);
struct Buttons {
    bool launch, backup, restore;
    bool operator==(const Buttons&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Buttons& buttons);
Buttons buttonsOf(win::LauncherWindow& window);
// Runs the window's messages for a while (painting, posted work), through the window's own keys
// when there is one.
void pumpMessages(int milliseconds = 50, win::LauncherWindow* window = nullptr);
// A key pressed and let go with these modifiers held, to the focused control, through the
// window's message loop (the dialog manager, its own keys) as the keyboard delivers it.
struct Modifiers {
    bool control = false;
    bool shift = false;
    bool alt = false;
};
void pressKey(win::LauncherWindow& window, WPARAM key, Modifiers modifiers = {});
// A JPEG file's bytes, encoded by the imaging component: a picture of that size in one colour.
std::string jpegBytes(int width, int height, std::uint32_t colour);

} // namespace vk2l::test
