#pragma once

#include "mods/mod_info.h"
#include "mods/mod_scan.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace vk2l {

// The read-only memo beside the mod list (the "readme"): the welcome lines, then the selected
// mod's readme with the scan's notes about the mods. The window draws its lines joined by "\n"
// (memoText) whenever they change. What actions did goes to the activity log's panel instead
// (views/activity_panel.h), so that selecting a mod or reading the list again never loses it.
class Memo {
public:
    Memo(); // the welcome line

    // The memo after a scan: its welcome lines, and whatever the scan could not take or why it
    // found no mods. Those notes stay under every mod's readme until the next scan, so that a
    // click on a mod does not lose them.
    void showScan(const ModScanResult& result, std::size_t modCount, const std::filesystem::path& modDir);
    // The memo for the selected mod: its readme, then (after a blank line) the scan's notes.
    void showMod(const ModINFO& mod);

    const std::vector<std::string>& lines() const { return lines_; }
    const std::vector<std::string>& scanNotes() const { return notes_; }
    std::string text() const;

private:
    std::vector<std::string> lines_;
    std::vector<std::string> notes_;
};

// Lines joined by "\n", as a multi-line control shows them (a Win32 edit wants "\r\n": the
// window converts).
std::string memoText(const std::vector<std::string>& lines);

// The memo's lines of a mod: its readme, then after a blank line the scan's notes.
std::vector<std::string> modMemo(const ModINFO& mod, const std::vector<std::string>& scanNotes);

} // namespace vk2l
