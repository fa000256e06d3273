#pragma once

#include "views/mod_page_buttons.h"
#include "win/button.h"
#include "win/count_label.h"
#include "win/edit.h"
#include "win/label.h"
#include "win/layout.h"
#include "win/list_view.h"
#include "win/pane.h"
#include "win/picture.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vk2l::win {

// The first page, "MOD Launcher": its controls, their layout and their keys. The window fills
// them and handles what they report. Control IDs are the form's names, by which tests find them.
class ModLauncherPage : public Pane {
public:
    enum Id : int {
        CheckListBox1 = 1001, // the mods
        ModFilter,
        AddMod,
        ShowFiles,
        TickedCount,
        Image1,
        Label1, // "No screenshot available"
        Memo1,
        Button1, // "&Launch!"
        CheckBox1, // "&No VK2L tags"
        Button3, // "Set &MOD dir"
        Button4, // "Set &VK2 dir"
        Button5, // "&Backup"
        Button2, // "&Restore"
        ActivityLogShown, // "Activity lo&g": shows or folds away the log below the list
        ActivityLog,
    };
    // The list's menu, by command.
    enum MenuId : int { Refresh1 = 2001, Unselectall1, Savelist1, Loadlist1, OpenFolder, RemoveMod, RebuildAndLaunch,
                        RecentList1 = 2101 }; // "Recent lists": RecentList1 + k for the entry k

    void create(HWND parent, int id);
    void layOut();
    SIZE minimum(UINT dpi) const { return layout_->minimum(dpi); }

    ListView modList;
    Edit filterEdit;
    Button addModButton;
    Button filesButton;
    CountLabel tickedCountLabel;
    Picture screenshotView;
    Label noScreenshotLabel;
    Edit readmePanel;
    Button launchButton;
    CheckBox noTagsBox;
    Button setModDirButton;
    Button setGameDirButton;
    Button backupButton;
    Button restoreButton;
    // What the window's actions did this session, the newest last; the box folds it away and
    // gives its room to the list.
    CheckBox logShownBox;
    Edit logPanel;
    void showLog(bool shown);

    // Shows the list's menu at a point of the screen; onMenuCommand gets the command. recent:
    // the captions of "Recent lists", whose entry k is RecentList1 + k.
    void openListMenu(POINT at, const ListMenuItems& items, const std::vector<std::string>& recent = {});
    std::function<void(int command)> onMenuCommand;
    // For tests: the menu as it opens, in place of the player's choice in it; returns the
    // command chosen (0: none). Empty in the program.
    std::function<int(HMENU menu)> chooseFromMenu;
    // Explorer's files dropped on the page.
    std::function<void(std::vector<std::filesystem::path> files)> onFilesDropped;

protected:
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::unique_ptr<Box> buildLayout(bool logShown);
    std::unique_ptr<Box> layout_;
};

} // namespace vk2l::win
