#pragma once

#include "session/launcher_session.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vk2l {

// "Recent lists", the list menu's submenu: the list files saved or loaded last that are still
// there, newest first, each with its caption ("&1 " and the file's path; an "&" in the path
// doubled, so that it shows and is no mnemonic). Those that are gone are dropped from the menu
// and from the stored list (when another launcher holds the lock, from the menu only).
struct RecentListEntry {
    std::filesystem::path file;
    std::string caption;
    friend bool operator==(const RecentListEntry&, const RecentListEntry&) = default;
};
std::vector<RecentListEntry> recentListEntries(LauncherSession& session);

} // namespace vk2l
