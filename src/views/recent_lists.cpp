/*
 * Turns the session's recent list files into menu entries and has the session forget the missing
 * ones.
 */
#include "views/recent_lists.h"

#include "platform/fs/file_ops.h"
#include "platform/paths/native_path.h"

namespace vk2l {

std::vector<RecentListEntry> recentListEntries(LauncherSession& session)
{
    std::vector<RecentListEntry> entries;
    std::vector<std::filesystem::path> gone;
    for (const std::filesystem::path& file : session.recentLists()) {
        if (!fileExists(file)) {
            gone.push_back(file);
            continue;
        }
        // Numbered by the entries kept so far, so a missing file leaves no gap: with the second of
        // three gone, the third gets "&2".
        std::string caption = "&" + std::to_string(entries.size() + 1) + " ";
        for (const char c : pathText(file.lexically_normal()))
            caption += c == '&' ? std::string("&&") : std::string(1, c);
        entries.push_back({file, std::move(caption)});
    }
    if (!gone.empty())
        session.forgetListFiles(gone);
    return entries;
}

} // namespace vk2l
