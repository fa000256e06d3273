// The configuration page of the Windows window: the game's settings file shown in its controls,
// changed with the keyboard as a player changes it, saved, and read back by Wine's own profile
// functions as the game reads it; Reload shows the file again.

#include "gamesettings/wine_profile_reader.h"
#include "views/configuration_form.h"
#include "win/wide.h"
#include "window_fixture.h"

#include <gtest/gtest.h>

namespace vk2l::test {
namespace {

HWND setting(win::LauncherWindow& window, const char* name)
{
    return window.configurationPage->control(gameSettingIndex(name));
}

std::string textOf(HWND control)
{
    wchar_t text[256] = {};
    GetWindowTextW(control, text, 256);
    return win::narrow(text);
}

std::string labelOf(win::LauncherWindow& window, BarLabel bar)
{
    return textOf(GetDlgItem(window.configurationPage->hwnd(), win::ConfigurationPage::labelId + static_cast<int>(bar)));
}

void press(HWND control, WPARAM key, int times = 1)
{
    for (int i = 0; i < times; ++i) {
        SendMessageW(control, WM_KEYDOWN, key, 0x00000001);
        SendMessageW(control, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001));
    }
}

void type(HWND edit, const std::string& text)
{
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    for (const char c : text)
        SendMessageW(edit, WM_CHAR, static_cast<WPARAM>(c), 1);
}

TEST(ConfigurationPage, ShowsTheFileChangedByKeysSavesForTheGamesReaderAndReloads)
{
    ASSERT_TRUE(wineVersion()) << "the settings are read back by Wine's own profile functions";
    WindowFixture launcher;
    RecordedStart runner(launcher.root);
    launcher.installBackedUpGame(runner, true);
    win::LauncherWindow& window = launcher.start();
    window.pages.select(1);
    EXPECT_TRUE(IsWindowVisible(window.configurationPage->hwnd()));
    EXPECT_FALSE(IsWindowVisible(window.modPage.hwnd()));

    // The sample file's values.
    EXPECT_EQ(textOf(setting(window, "Edit1")), "1024");
    EXPECT_EQ(textOf(setting(window, "Edit2")), "768");
    EXPECT_EQ(textOf(setting(window, "ComboBox1")), "16");
    EXPECT_EQ(SendMessageW(setting(window, "bumpMapFlag"), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(setting(window, "ScrollBar1"), TBM_GETPOS, 0, 0), 65);
    EXPECT_EQ(labelOf(window, BarLabel::Brightness), "Brightness : 65%");
    EXPECT_EQ(labelOf(window, BarLabel::Latency), "Maximum software latency : 0.300");

    // Typing stops at the edit's four characters; Space unticks; the arrows move a bar and its label.
    type(setting(window, "Edit1"), "12800");
    EXPECT_EQ(textOf(setting(window, "Edit1")), "1280");
    press(setting(window, "bumpMapFlag"), VK_SPACE);
    EXPECT_EQ(SendMessageW(setting(window, "bumpMapFlag"), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    press(setting(window, "ScrollBar1"), VK_RIGHT, 5);
    EXPECT_EQ(labelOf(window, BarLabel::Brightness), "Brightness : 70%");
    SendMessageW(setting(window, "hz"), CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"44100"));

    launcher.player.expectInformation("Morva.ini updated.");
    click(window.configurationPage->saveButton.hwnd());
    const std::string file = (launcher.gameDir() / "system/morva.ini").string();
    EXPECT_EQ(wineProfileString(file, "Graphics", "gamePIXX"), "1280");
    EXPECT_EQ(wineProfileString(file, "Graphics", "gamePIXY"), "768");
    EXPECT_EQ(wineProfileString(file, "Graphics", "bumpMapFlag"), "0");
    EXPECT_EQ(wineProfileString(file, "Graphics", "GameBrightness"), "0.7");
    EXPECT_EQ(wineProfileString(file, "Sound", "Hz"), "44100");

    // What the player typed after the save goes; Reload shows the file.
    type(setting(window, "Edit2"), "999");
    click(window.configurationPage->reloadButton.hwnd());
    EXPECT_EQ(textOf(setting(window, "Edit2")), "768");
    EXPECT_EQ(textOf(setting(window, "Edit1")), "1280");
    launcher.close();
    launcher.player.verifyDone();
}

} // namespace
} // namespace vk2l::test
