#pragma once

// The window's own texts, the same in every window: captions with the letter Alt presses after
// "&", the boxes' texts, the dialogs' titles and filters. A window draws them; it never words
// them itself. (What an outcome says is in session/texts.h, shared with vk2l-cli.)

namespace vk2l::texts {

// The title bar: formCaption, and at start-up windowCaption() (views/start_up.h) with the
// version inserted after the title.
inline constexpr const char* formCaption = "Velkaranth 2 MOD Launcher by the VK2L team";
inline constexpr const char* versionText = "v1.12 build 050406-1830 ";

// The three pages' tabs.
inline constexpr const char* modPageTab = "MOD Launcher";
inline constexpr const char* configurationPageTab = "VK2 Configuration";
inline constexpr const char* manualPageTab = "Manual";

// The first page.
inline constexpr const char* launchCaption = "&Launch!";
inline constexpr const char* noTagsCaption = "&No VK2L tags";
inline constexpr const char* setModDirCaption = "Set &MOD dir";
inline constexpr const char* setGameDirCaption = "Set &VK2 dir";
inline constexpr const char* backupCaption = "&Backup";
inline constexpr const char* restoreCaption = "&Restore";
inline constexpr const char* addModCaption = "&Add mod...";
inline constexpr const char* filesCaption = "&Files...";
inline constexpr const char* modFilterPlaceholder = "Filter mods (Ctrl+F)";
inline constexpr const char* noScreenshot = "No screenshot available";
inline constexpr const char* welcome = "Welcome to the Velkaranth 2 MOD Launcher.";
inline constexpr const char* losingModTip = "Every file of this mod is replaced by a later mod";

// The list's menu, in its order (a separator after "Unselect all" and after "Load list...").
inline constexpr const char* refreshItem = "Refresh list";
inline constexpr const char* unselectAllItem = "Unselect all";
inline constexpr const char* saveListItem = "Save list...";
inline constexpr const char* loadListItem = "Load list...";
inline constexpr const char* openFolderItem = "Open folder";
// After "Load list...": the submenu of the list files saved or loaded last (views/recent_lists.h).
inline constexpr const char* recentListsItem = "Recent lists";
// Last, after a separator: "Launch!" with the archive rebuilt, as Shift+Launch! does.
inline constexpr const char* rebuildAndLaunchItem = "Rebuild and launch";

// The choosers the first page opens.
inline constexpr const char* gameFolderTitle = "Directory where Velkaranth 2 is installed?";
inline constexpr const char* modFolderTitle = "Directory where your MODs are stored?";
inline constexpr const char* saveListTitle = "Name of file to export list to";
inline constexpr const char* loadListTitle = "Name of file to import list from";
inline constexpr const char* removeModItem = "Remove mod";
inline constexpr const char* addModTitle = "Downloaded mod archives to install";

// The boxes of the first page and of start-up.
inline constexpr const char* firstRun = "This is the first time you run the Launcher.\r\n"
                                        "Please set your VK2 and MOD dirs and hit the backup button NOW.";
inline constexpr const char* backupNow = "Please hit the backup button NOW.";
inline constexpr const char* listExported = "MOD list exported.";
// What closing the window asks first (views/close_questions.h).
inline constexpr const char* unsavedSettings =
    "The VK2 Configuration page has changes that are not saved.\r\nDo you want to save them?";
inline constexpr const char* taskRunningOnClose =
    "The launcher is still working.\r\nDo you want to stop it and close the launcher once it has stopped?";
// The check of a success box (views/success_box.h).
inline constexpr const char* dontShowAgain = "Don't show this again";
// An error that is not one of the launcher's own and carries no text.
inline constexpr const char* unknownError = "An unknown error ended the action.";

// The Files view.
inline constexpr const char* filesTitle = "Files of the ticked mods";
inline constexpr const char* filesFilterPlaceholder = "Filter paths: text, or a wildcard such as art/*.tex";
inline constexpr const char* filesColumns[4] = {"Path", "Winner", "Overridden mods", "Replaces a game file"};
inline constexpr const char* noFiles = "No ticked mod supplies a file.";

// The configuration page (its controls' captions are in views/configuration_form.h).
inline constexpr const char* reloadCaption = "&Reload";
inline constexpr const char* saveCaption = "&Save";
inline constexpr const char* resetTimeFactorCaption = "Reset &to 1.0";
inline constexpr const char* settingsNotFound = "Velkaranth 2 directory not set?";
inline constexpr const char* settingsSaved = "Morva.ini updated.";

// The manual page.
inline constexpr const char* loadManualOnStartCaption = "Load manual on program start";
inline constexpr const char* loadManualCaption = "Load manual";

// The Shift+click that rebuilds the archive, as the log's "archive up to date" line names it.
inline constexpr const char* forceRebuild = "Shift+Launch!";

} // namespace vk2l::texts
