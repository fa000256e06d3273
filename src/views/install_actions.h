#pragma once

#include "views/busy.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vk2l {

class LauncherSession;

// What the window draws after "Add mod..." or a drop installed archives: the list read again
// when a mod came in, with the last new mod as the current row (shown even where the filter hid
// it), then the notes in the activity log: what was installed, kept or cancelled.
struct InstallView {
    std::vector<std::string> notes;
    std::optional<std::filesystem::path> lastNew; // the folder of the last mod installed
};

// Installs the archives in turn, each as a task with the session's player: a mod of that name in
// the way is asked about first (No keeps it), a top folder the layout rule cannot place is asked
// about during the task; an installed mod is a note, any other outcome a box. Cancel ends the
// archive and every one after it, as a store that is busy or a build without installing does.
// Does nothing while the window is busy; the window is busy while it runs.
InstallView installArchivesClicked(LauncherSession& session, BusyCount& busy, const std::vector<std::filesystem::path>& archives);

// What the window draws after "Remove mod": when the mod went, the ticks without it (set before
// the list is read again, so that the refresh does not collect it back into the selection), the
// list read again and the log's line.
struct RemoveView {
    bool removed = false;
    std::vector<bool> ticks;
    std::string log;
};

// "Remove mod" on the mod of that row: asked first (No by default), then its folder goes to the
// trash under the lock, and it leaves the selection and the stored order. Another launcher at
// work is said in a box, and nothing changes. Does nothing while the window is busy.
RemoveView removeModClicked(LauncherSession& session, const BusyCount& busy, std::vector<bool> ticks, std::size_t row);

// Where "Add mod..." opens: the player's downloads until he took an archive from elsewhere, then
// the folder he took the last one from.
class AddModFolder {
public:
    const std::filesystem::path& start(const std::filesystem::path& downloads);
    void chosen(const std::vector<std::filesystem::path>& archives);

private:
    std::filesystem::path last_;
};

} // namespace vk2l
