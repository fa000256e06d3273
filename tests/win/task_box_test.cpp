// The Windows window's own boxes, shown for real and answered as a player answers them: a
// success box's "Don't show this again" check, Save / Discard / Cancel as three buttons, the
// conflict question's details, the start-up's boxes over the shown window, and Open folder of a
// folder that is gone.

#include "launch/conflict_check.h"
#include "support/mod_record.h"
#include "views/window_texts.h"
#include "win/launcher_window.h"
#include "win/wide.h"
#include "win/win_player.h"
#include "win/window_thread.h"
#include "window_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <commctrl.h>
#include <functional>
#include <thread>

namespace vk2l::test {
namespace {

// The buffer has one place more than the length, for the terminating null that GetWindowTextW
// writes too. The call gives back the count without that null, so the resize trims it: for "Save"
// the buffer is 5 long and the text 4. A window without text gives an empty string.
std::wstring textOf(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// What is looked for and what was found travel together, because EnumWindows hands its callback a
// single LPARAM. box stays null until a window has matched, and the waiting loop goes by that.
struct Found {
    std::wstring title;
    HWND box = nullptr;
};

BOOL CALLBACK findTitled(HWND window, LPARAM found)
{
    auto& seen = *reinterpret_cast<Found*>(found);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // The process test keeps another program's box with the same title from being answered. The
    // visibility test leaves out a box that exists but isn't on the screen yet; a later try finds
    // it.
    if (process == GetCurrentProcessId() && IsWindowVisible(window) && textOf(window) == seen.title) {
        seen.box = window;
        return FALSE;
    }
    return TRUE;
}

// Every text of the box's controls, the hidden ones too (a task dialog's collapsed details).
std::wstring allTexts(HWND box)
{
    std::wstring texts;
    // EnumChildWindows goes down to the children's children as well. The line end after each text
    // keeps a search from matching across two neighbouring controls.
    EnumChildWindows(
        box,
        [](HWND child, LPARAM all) {
            *reinterpret_cast<std::wstring*>(all) += textOf(child) + L"\n";
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&texts));
    return texts;
}

// On a thread of its own, as the player: waits for the box titled so, then answer(box) on it.
class Answering {
public:
    // The thread starts here, so an Answering has to be made before the call that shows the box:
    // that call holds its own thread until somebody answers. What the answer captures by reference
    // must live until join().
    Answering(std::wstring title, std::function<void(HWND box)> answer)
        : player_([this, title = std::move(title), answer = std::move(answer)] {
              Found seen{title};
              // 400 tries of 25 ms give the box about ten seconds to show. After that the thread
              // ends with answered still false, so a box that doesn't come fails the test's
              // ASSERT_TRUE and doesn't leave join() waiting for ever.
              for (int tries = 0; tries < 400 && seen.box == nullptr; ++tries) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(25));
                  EnumWindows(findTitled, reinterpret_cast<LPARAM>(&seen));
              }
              if (seen.box == nullptr)
                  return;
              answer(seen.box);
              answered = true;
          })
    {
    }
    // A std::thread destroyed while still joinable ends the whole program, so the join is made
    // here as well, for a test that leaves early. After an explicit join() the joinable() check
    // makes this one do nothing.
    ~Answering() { join(); }
    void join()
    {
        if (player_.joinable())
            player_.join();
    }
    // Declared before player_ on purpose: members are initialised in this order, and the thread
    // may write the flag as soon as it starts.
    std::atomic<bool> answered = false;

private:
    std::thread player_;
};

TEST(TaskBox, ASuccessBoxIsAnInformationWhoseCheckSilencesIt)
{
    win::WindowThread thread;
    win::WinPlayer player(thread);
    // The second round uses the same player, so it also shows that the first round's tick doesn't
    // carry over into the next box's answer.
    for (const bool tick : {true, false}) {
        SCOPED_TRACE(tick ? "ticked" : "not ticked");
        std::wstring texts;
        // texts is a plain string written on the answering thread. It is read only after join(),
        // which puts the writing before the reading.
        Answering answering(L"Information", [&](HWND box) {
            texts = allTexts(box);
            // The check has to be set before OK is pressed, since OK ends the box. TRUE sets the
            // check and FALSE leaves the keyboard focus where it is.
            if (tick)
                SendMessageW(box, TDM_CLICK_VERIFICATION, TRUE, FALSE);
            SendMessageW(box, TDM_CLICK_BUTTON, IDOK, 0);
        });
        const bool silenced = player.showSuccess("MOD list exported.");
        answering.join();
        ASSERT_TRUE(answering.answered) << "no box titled Information showed (Wine's window system could not start?)";
        EXPECT_EQ(silenced, tick);
        EXPECT_NE(texts.find(L"MOD list exported."), std::wstring::npos);
        EXPECT_NE(texts.find(L"Don't show this again"), std::wstring::npos) << win::narrow(texts);
    }
}

TEST(TaskBox, SaveDiscardAndCancelAreThreeButtonsAndEscapeCancels)
{
    win::WindowThread thread;
    win::WinPlayer player(thread);
    const auto pressButton = [](int id) { return [id](HWND box) { SendMessageW(box, TDM_CLICK_BUTTON, id, 0); }; };
    const auto pressEscape = [](HWND box) {
        // What the dialog manager makes of Escape: IDCANCEL to the dialog.
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    };
    // A null answer stands for a button that is looked up by its caption, what; the other rows
    // bring their own way to answer.
    const struct {
        const char* what;
        std::function<void(HWND)> answer;
        Player::Answer given;
    } cases[] = {
        {"Save", nullptr, Player::Answer::Yes},
        {"Discard", nullptr, Player::Answer::No},
        {"Cancel", pressButton(IDCANCEL), Player::Answer::Cancel},
        {"Escape", pressEscape, Player::Answer::Cancel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Answering answering(L"Confirm", [&](HWND box) {
            if (c.answer) {
                c.answer(box);
                return;
            }
            // Save and Discard are ours: found by their captions, pressed as the player clicks them.
            std::pair<std::wstring, HWND> wanted{win::wide(c.what), nullptr};
            EnumChildWindows(
                box,
                [](HWND child, LPARAM w) {
                    auto& [caption, found] = *reinterpret_cast<std::pair<std::wstring, HWND>*>(w);
                    std::wstring text = textOf(child);
                    // The caption may hold the mark of its access key: "&Save" has to compare
                    // equal to "Save".
                    std::erase(text, L'&');
                    if (text == caption && IsWindowVisible(child))
                        found = child;
                    return found == nullptr ? TRUE : FALSE;
                },
                reinterpret_cast<LPARAM>(&wanted));
            // Without the button the box is still closed, by Cancel. The question then returns and
            // the comparison with the expected answer fails, where an unanswered box would hold
            // the test.
            if (wanted.second == nullptr) {
                SendMessageW(box, TDM_CLICK_BUTTON, IDCANCEL, 0);
                return;
            }
            SendMessageW(box, TDM_CLICK_BUTTON, GetDlgCtrlID(wanted.second), 0);
        });
        const Player::Answer given = player.showMessage(Player::Kind::Question, texts::unsavedSettings,
                                                        Player::Buttons::SaveDiscardCancel);
        answering.join();
        ASSERT_TRUE(answering.answered) << "no box titled Confirm showed";
        EXPECT_EQ(given, c.given);
    }
}

TEST(TaskBox, TheConflictQuestionCarriesTheWinnerOfEachFileAndFitsTheScreenWithManyPairs)
{
    win::WindowThread thread;
    win::WinPlayer player(thread);
    // The small count is the plain case, 4 mods; the large one, 240 mods, makes a text long enough
    // to try the box's height.
    for (const int count : {2, 120}) {
        SCOPED_TRACE(std::to_string(count) + " pairs");
        std::vector<ModINFO> mods;
        for (int i = 0; i < count; ++i) {
            // Each pair brings one file in two spellings, "ART\SET0.TEX" and "art\set0.tex", so a
            // conflict is found only if case is ignored. Sky is added after Armour and therefore
            // is the winner; the expected lines below use the first mod's spelling.
            mods.push_back(modRecord("Armour " + std::to_string(i), {"ART\\SET" + std::to_string(i) + ".TEX"}));
            mods.push_back(modRecord("Sky " + std::to_string(i), {"art\\set" + std::to_string(i) + ".tex"}));
        }
        const std::vector<bool> ticks(mods.size(), true);
        std::wstring texts;
        bool fits = false;
        bool stayed = true;
        Answering answering(L"Warning", [&](HWND box) {
            texts = allTexts(box);
            RECT frame{};
            RECT room{};
            GetWindowRect(box, &frame);
            // The work area is the screen without the taskbar, so a box that reaches under the
            // taskbar counts as too tall.
            SystemParametersInfoW(SPI_GETWORKAREA, 0, &room, 0);
            fits = frame.bottom - frame.top <= room.bottom - room.top;
            // The details opened: the question and the buttons stay where they were, on the screen.
            HWND more = nullptr;
            EnumChildWindows(
                box,
                [](HWND child, LPARAM found) {
                    if (textOf(child) == L"See details")
                        *reinterpret_cast<HWND*>(found) = child;
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(&more));
            if (more == nullptr)
                return;
            // Sent, not posted: the click has been handled when this returns, so the buttons are
            // measured with the details open.
            SendMessageW(more, BM_CLICK, 0, 0);
            for (const int id : {IDYES, IDNO}) {
                RECT button{};
                GetWindowRect(GetDlgItem(box, id), &button);
                stayed = stayed && button.top >= room.top && button.bottom <= room.bottom;
            }
            SendMessageW(box, TDM_CLICK_BUTTON, IDNO, 0);
        });
        EXPECT_TRUE(CheckConflicts(mods, ticks, player)) << "No stops the launch";
        answering.join();
        ASSERT_TRUE(answering.answered) << "no box titled Warning showed";
        EXPECT_TRUE(fits) << "the box runs off the screen";
        EXPECT_TRUE(stayed) << "with its details open, the buttons left the screen";
        EXPECT_NE(texts.find(L"Do you want to continue anyway?"), std::wstring::npos);
        // For 2 pairs this is "ART\SET1.TEX: Sky 1 wins over Armour 1". Looking for the first and
        // the last pair shows that a long list isn't cut short.
        const std::wstring last = L"ART\\SET" + std::to_wstring(count - 1) + L".TEX: Sky " + std::to_wstring(count - 1)
                                + L" wins over Armour " + std::to_wstring(count - 1);
        EXPECT_NE(texts.find(L"ART\\SET0.TEX: Sky 0 wins over Armour 0"), std::wstring::npos) << win::narrow(texts);
        EXPECT_NE(texts.find(last), std::wstring::npos);
    }
}

// The window as the program makes it, with the real boxes: the first run's box comes once the
// window is on the screen, and the window owns it.
TEST(TaskBox, TheStartUpBoxStandsOverTheShownWindowItsOwner)
{
    WindowFixture launcher; // its folders and registry key; its window is made here
    win::WinPlayer player(launcher.thread);
    win::LauncherWindow window(player, launcher.root / "Launcher/vk2l.exe");
    // The handle has to be given before startUp(), whose box takes it as its owner.
    player.setWindow(window.hwnd());
    std::atomic<bool> overShownWindow = false;
    std::wstring text;
    Answering answering(L"Warning", [&](HWND box) {
        overShownWindow = GetWindow(box, GW_OWNER) == window.hwnd() && IsWindowVisible(window.hwnd());
        text = allTexts(box);
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    window.startUp(SW_SHOWNORMAL);
    answering.join();
    ASSERT_TRUE(answering.answered) << "no box titled Warning showed";
    EXPECT_TRUE(overShownWindow) << "the box came before the window, or without it as its owner";
    EXPECT_NE(text.find(L"This is the first time you run the Launcher."), std::wstring::npos) << win::narrow(text);
    // This window isn't the fixture's own: launcher.window stays null and its destructor closes
    // nothing, so the test destroys the window itself. The loop then empties the queue, so no
    // left-over message, a WM_QUIT included, reaches the next test's window.
    DestroyWindow(window.hwnd());
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        ;
}

TEST(TaskBox, OpenFolderOfAFolderThatIsGoneSaysSoInABox)
{
    WindowFixture launcher;
    RecordedStart runner(launcher.root);
    // With the backup made and the folders stored, start() has no first-run warning to show; none
    // is queued here.
    launcher.installBackedUpGame(runner);
    launcher.root.write("Mods/[VK2L]Foo/readme.txt", "Foo");
    win::LauncherWindow& window = launcher.start();
    window.modPage.modList.setCurrentRow(0);
    // Removed only after the start and the choice of the row, so the window still lists a mod
    // whose folder no longer exists.
    std::filesystem::remove_all(launcher.modDir() / "[VK2L]Foo");
    launcher.player.expectStartingWith(Player::Kind::Error,
                                       "Cannot open folder \"" + (launcher.modDir() / "[VK2L]Foo").string() + "\".");
    window.modPage.onMenuCommand(win::ModLauncherPage::OpenFolder); // as the menu's item reaches it
    launcher.player.verifyDone();
    launcher.close();
}

} // namespace
} // namespace vk2l::test
