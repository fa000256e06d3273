#pragma once

#include <filesystem>
#include <string>

namespace vk2l {

// The launcher's settings as the store holds them between runs, read in one go by a front end
// that has no window to keep them in: the terminal reads them afresh for every command, so that
// what the window saved at its close is what the terminal works with, and the other way round.
struct StoredSettings {
    bool keyExists = false;          // false before the first close or folder choice: a first run
    std::string languageCode;        // VK2Language
    std::filesystem::path modDir;    // MODDir
    bool simpleDirs = false;         // SimpleDirs: "No VK2L tags"
    std::string selectedMods;        // Selectedmods: names each followed by CR
    bool loadManual = false;         // LoadManual
    bool gameDirKnown = false;       // VK2InstallDir is there (it may still be empty)
    std::filesystem::path gameDir;   // VK2InstallDir
    std::string modOrder;            // ModOrder: names each followed by CR; empty for the folder's order
    std::string silencedBoxes;       // SilencedBoxes: names each followed by CR
    std::string recentLists;         // RecentLists: paths each followed by CR
};

// Every value that is there; those that are not keep the defaults above, as start-up leaves the
// launcher's state for them. A value of the wrong type raises "Invalid data type for '<name>'".
StoredSettings readStoredSettings();
// The same into stored, value by value in the window's order: when a value raises, the values
// before it are in stored already, as the window's start-up has taken them.
void readStoredSettings(StoredSettings& stored);

// Each writes one value as the window writes it (the key made when missing); a value that cannot
// be written raises "Failed to set data for '<name>'".
void storeLanguageCode(const std::string& languageCode);   // as the window's close does
void storeSimpleDirs(bool ticked);                          // as the tag box and the close do
void storeSelectedMods(const std::string& selectedMods);    // as the close does after collecting
void storeLoadManual(bool ticked);                          // as the close does
void storeGameDir(const std::filesystem::path& gameDir);    // as "Set VK2 dir" does
void storeModDir(const std::filesystem::path& modDir);      // as "Set MOD dir" does
void storeModOrder(const std::string& modOrder);            // as moving a mod in the list does
void storeSilencedBoxes(const std::string& names);          // as "Don't show this again" does
void storeRecentLists(const std::string& files);            // as saving or loading a list file does

} // namespace vk2l
