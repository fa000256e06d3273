// The Windows window's keyboard, as the Qt window has it: Tab through the first page and on to
// the tabs, the captions' mnemonics, Ctrl+F to the filter, Ctrl+Tab to the next page, Enter on a
// focused button, Alt+Up and Alt+Down moving a mod.

#include "sample_game.h"
#include "views/window_texts.h"
#include "window_fixture.h"

#include <gtest/gtest.h>

namespace vk2l::test {
namespace {

class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        launcher.installBackedUpGame(runner);
        for (const char* mod : {"Alpha", "Bravo", "Charlie"})
            launcher.root.write(std::string("Mods/[VK2L]") + mod + "/art/" + mod + ".tex", mod);
        window = &launcher.start();
    }
    void TearDown() override
    {
        launcher.close();
        launcher.player.verifyDone();
    }
    int focusedId() const { return GetDlgCtrlID(GetFocus()); }

    WindowFixture launcher;
    RecordedStart runner{launcher.root};
    win::LauncherWindow* window = nullptr;
};

TEST_F(KeyboardTest, TabGoesThroughTheFirstPageAsTheEyeReadsItThenToTheTabs)
{
    using Page = win::ModLauncherPage;
    ASSERT_EQ(focusedId(), Page::CheckListBox1) << "the window opens on the list";
    // Backup is disabled once the game is backed up: Tab passes it.
    const int order[] = {Page::ModFilter, Page::Button1,  Page::CheckBox1,  Page::Button3,
                         Page::Button4,   Page::Button2,  Page::AddMod,     Page::ShowFiles,
                         Page::Memo1,     Page::ActivityLogShown, Page::ActivityLog,
                         win::LauncherWindow::PageControl1, Page::CheckListBox1};
    for (const int id : order) {
        pressKey(*window, VK_TAB);
        EXPECT_EQ(focusedId(), id);
    }
    pressKey(*window, VK_TAB, {.shift = true});
    EXPECT_EQ(focusedId(), win::LauncherWindow::PageControl1);
}

TEST_F(KeyboardTest, MnemonicsCtrlFCtrlTabAndEnterReachTheirControls)
{
    // Alt+V: "Set VK2 dir" opens the folder chooser (the player cancels it).
    launcher.player.answerFolder(std::nullopt);
    pressKey(*window, 'V', {.alt = true});
    ASSERT_EQ(launcher.player.chooserTitles().size(), 1u);
    EXPECT_EQ(launcher.player.chooserTitles()[0].rfind(texts::gameFolderTitle, 0), 0u);

    // Alt+N ticks "No VK2L tags".
    pressKey(*window, 'N', {.alt = true});
    EXPECT_TRUE(window->modPage.noTagsBox.checked());
    pressKey(*window, 'N', {.alt = true});
    EXPECT_FALSE(window->modPage.noTagsBox.checked());

    window->modPage.modList.focus();
    pressKey(*window, 'F', {.control = true});
    EXPECT_EQ(focusedId(), win::ModLauncherPage::ModFilter);

    // Enter on the focused "Set MOD dir" presses it.
    window->modPage.setModDirButton.focus();
    launcher.player.answerFolder(std::nullopt);
    pressKey(*window, VK_RETURN);
    ASSERT_EQ(launcher.player.chooserTitles().size(), 2u);
    EXPECT_EQ(launcher.player.chooserTitles()[1].rfind(texts::modFolderTitle, 0), 0u);

    for (const int page : {1, 2, 0}) {
        pressKey(*window, VK_TAB, {.control = true});
        EXPECT_EQ(window->pages.current(), page);
    }
    pressKey(*window, VK_TAB, {.control = true, .shift = true});
    EXPECT_EQ(window->pages.current(), 2);
    EXPECT_TRUE(IsWindowVisible(window->manualPage->hwnd()));
}

TEST_F(KeyboardTest, AltUpAndDownMoveTheCurrentModPastTheNextShownAndTheTicksGoWithIt)
{
    win::ListView& list = window->modPage.modList;
    const auto names = [&] {
        std::vector<std::string> shown;
        for (int row = 0; row < list.rowCount(); ++row)
            shown.push_back(window->state().Mods[list.itemAt(row)].Name);
        return shown;
    };
    ASSERT_EQ(names(), (std::vector<std::string>{"Alpha", "Bravo", "Charlie"}));
    tickMod(*window, "Alpha");
    list.setCurrentRow(0);
    list.focus();
    pressKey(*window, VK_DOWN, {.alt = true});
    EXPECT_EQ(names(), (std::vector<std::string>{"Bravo", "Alpha", "Charlie"}));
    EXPECT_EQ(tickedMods(*window), (std::vector<std::string>{"Alpha"}));
    EXPECT_EQ(window->state().Mods[list.itemAt(list.currentRow())].Name, "Alpha");

    // Filtered to the mods with an "a" after the first letter: Alpha passes Charlie, Bravo hidden.
    SetWindowTextW(window->modPage.filterEdit.hwnd(), L"ha");
    ASSERT_EQ(names(), (std::vector<std::string>{"Alpha", "Charlie"}));
    list.setCurrentRow(0);
    pressKey(*window, VK_DOWN, {.alt = true});
    SetWindowTextW(window->modPage.filterEdit.hwnd(), L"");
    EXPECT_EQ(names(), (std::vector<std::string>{"Bravo", "Charlie", "Alpha"}));
    EXPECT_EQ(window->modPage.tickedCountLabel.text(), "1 of 3 ticked");
}

} // namespace
} // namespace vk2l::test
