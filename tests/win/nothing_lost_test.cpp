// What the Windows window keeps from being lost: a configuration page that refuses a value the
// game cannot use, naming the field, and writes nothing; a close with unsaved changes that asks
// Save, Discard or Cancel and does what was answered; a success box the player silenced, which
// stays silent in the next run.

#include "launch/launcher_settings.h"
#include "platform/store/registry.h"
#include "views/configuration_form.h"
#include "views/window_texts.h"
#include "win/wide.h"
#include "window_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace vk2l::test {
namespace {

HWND setting(win::LauncherWindow& window, const char* name)
{
    return window.configurationPage->control(gameSettingIndex(name));
}

void type(HWND edit, const std::string& text)
{
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SendMessageW(edit, WM_CHAR, VK_BACK, 1);
    for (const char c : text)
        SendMessageW(edit, WM_CHAR, static_cast<WPARAM>(c), 1);
}

void pressSpace(HWND control)
{
    SendMessageW(control, WM_KEYDOWN, VK_SPACE, 0x00000001);
    SendMessageW(control, WM_KEYUP, VK_SPACE, static_cast<LPARAM>(0xC0000001));
}

std::wstring textOf(HWND control)
{
    wchar_t text[256] = {};
    GetWindowTextW(control, text, 256);
    return text;
}

bool ticked(HWND box) { return SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED; }

struct GameWithSettings {
    GameWithSettings() { launcher.installBackedUpGame(runner, true); }
    std::string settingsFile() const
    {
        std::ifstream in(launcher.gameDir() / "system/morva.ini", std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    WindowFixture launcher;
    RecordedStart runner{launcher.root};
};

TEST(NothingLost, SaveRefusesAValueTheGameCannotUseNamingTheFieldAndWritesNothing)
{
    GameWithSettings game;
    win::LauncherWindow& window = game.launcher.start();
    window.pages.select(1);
    const std::string before = game.settingsFile();
    const struct {
        const char* field;
        const char* typed;
        const char* message;
    } cases[] = {
        {"Edit1", "-5", "Resolution width takes a whole number from 1 to 9999, not \"-5\""},
        {"Edit1", "0", "Resolution width takes a whole number from 1 to 9999, not \"0\""},
        {"Edit2", "abc-", "Resolution height takes a whole number from 1 to 9999, not \"abc-\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        type(setting(window, c.field), c.typed);
        game.launcher.player.expectError(std::string(c.message) + "; nothing was written.");
        click(window.configurationPage->saveButton.hwnd());
        game.launcher.player.verifyDone();
        EXPECT_EQ(game.settingsFile(), before);
        click(window.configurationPage->reloadButton.hwnd()); // the file's values back
    }
    game.launcher.close();
}

TEST(NothingLost, ClosingWithUnsavedChangesAsksAndEachAnswerDoesWhatItSays)
{
    GameWithSettings game;
    WindowFixture& launcher = game.launcher;
    const std::string file = game.settingsFile();
    win::LauncherWindow* window = &launcher.start();
    HWND bump = setting(*window, "bumpMapFlag");
    ASSERT_TRUE(ticked(bump));

    // Cancel keeps the window open with the change.
    pressSpace(bump);
    launcher.player.expect(Player::Kind::Question, texts::unsavedSettings, Player::Answer::Cancel);
    SendMessageW(window->hwnd(), WM_CLOSE, 0, 0);
    launcher.player.verifyDone();
    ASSERT_TRUE(IsWindow(window->hwnd())) << "Cancel closed the window";
    EXPECT_FALSE(ticked(bump));
    EXPECT_EQ(launcher.player.shown().back().buttons, Player::Buttons::SaveDiscardCancel);
    EXPECT_EQ(game.settingsFile(), file);

    // Save writes the page, then the window closes.
    launcher.player.expect(Player::Kind::Question, texts::unsavedSettings, Player::Answer::Yes)
        .expectInformation("Morva.ini updated.");
    launcher.close();
    launcher.player.verifyDone();
    std::string saved = game.settingsFile();
    EXPECT_NE(saved.find("bumpMapFlag=0"), std::string::npos) << saved;

    // Discard closes with the file as it was.
    window = &launcher.start();
    pressSpace(setting(*window, "bumpMapFlag"));
    launcher.player.expect(Player::Kind::Question, texts::unsavedSettings, Player::Answer::No);
    launcher.close();
    launcher.player.verifyDone();
    EXPECT_EQ(game.settingsFile(), saved);

    // Nothing changed, or changed and reloaded: nothing to ask.
    window = &launcher.start();
    pressSpace(setting(*window, "bumpMapFlag"));
    click(window->configurationPage->reloadButton.hwnd());
    launcher.close();
    launcher.player.verifyDone();
}

// Another game folder chosen while the page has changes: Cancel keeps the old folder and the
// change; Discard takes the new folder, whose settings the page then shows.
TEST(NothingLost, AnotherGameFolderIsTakenOnlyWhenThePagesChangesAreSavedOrDiscarded)
{
    GameWithSettings game;
    WindowFixture& launcher = game.launcher;
    const std::string file = game.settingsFile();
    win::LauncherWindow& window = launcher.start();
    const std::filesystem::path other = launcher.root / "Other game";
    std::filesystem::copy(launcher.gameDir(), other, std::filesystem::copy_options::recursive);
    launcher.root.write("Other game/system/morva.ini", "[Graphics]\r\ngamePIXX=640\r\ngamePIXY=480\r\n");
    type(setting(window, "Edit1"), "1280");

    launcher.player.answerFolder(other).expect(Player::Kind::Question, texts::unsavedSettings, Player::Answer::Cancel);
    click(window.modPage.setGameDirButton.hwnd());
    launcher.player.verifyDone();
    EXPECT_EQ(window.state().GameDir, launcher.gameDir());
    EXPECT_EQ(win::narrow(textOf(setting(window, "Edit1"))), "1280");

    launcher.player.answerFolder(other)
        .expect(Player::Kind::Question, texts::unsavedSettings, Player::Answer::No)
        .expectStartingWith(Player::Kind::Warning, "The game in \"" + launcher.gameDir().string() + "\" stays swapped");
    click(window.modPage.setGameDirButton.hwnd());
    launcher.player.verifyDone();
    EXPECT_EQ(window.state().GameDir, other);
    EXPECT_EQ(win::narrow(textOf(setting(window, "Edit1"))), "640");
    EXPECT_EQ(game.settingsFile(), file);
    launcher.close(); // the page shows the other game's file as it is: nothing to ask
    launcher.player.verifyDone();
}

TEST(NothingLost, ASuccessBoxSilencedWithItsCheckStaysSilentAfterARestart)
{
    WindowFixture launcher;
    launcher.root.write("Mods/[VK2L]Foo/readme.txt", "Foo");
    const std::filesystem::path file = launcher.root / "mine.vk2l";
    {
        TRegistry store; // as an earlier run left it: the mod folder known
        store.OpenKey(launcherKey(), true);
        store.WriteString(setting::MODDir, launcher.modDir().string());
    }
    launcher.start();
    launcher.player.answerFile(file).expectSuccess("MOD list exported.", true);
    launcher.window->onMenuCommand(win::ModLauncherPage::Savelist1);
    launcher.player.verifyDone();
    launcher.close();

    win::LauncherWindow& again = launcher.start();
    std::filesystem::remove(file);
    launcher.player.answerFile(file); // and no box
    again.onMenuCommand(win::ModLauncherPage::Savelist1);
    launcher.player.verifyDone();
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(lastLogLine(again), "MOD list exported.");
    launcher.close();
}

} // namespace
} // namespace vk2l::test
