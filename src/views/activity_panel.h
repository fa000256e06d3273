#pragma once

#include "session/activity_log.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vk2l {

class LauncherSession;

namespace texts {
// The box that shows or folds away the log panel (Alt+G).
inline constexpr const char* activityLogCaption = "Activity lo&g";
} // namespace texts

// The window's log panel over the session's activity log: every outcome line of the window goes
// through add(), into the session's list and the file that vk2l-cli writes too, and the panel
// shows the lines of this session (not the file's older ones), the newest last. A file that
// cannot be written is said once, in the panel, naming the file and the system's reason; the
// action it logged was done all the same.
class ActivityPanel {
public:
    explicit ActivityPanel(std::filesystem::path file = activityLogFile());

    // The lines the panel appends for text: its line with the time, and the failure once.
    std::vector<std::string> add(const std::string& text);

    const std::vector<std::string>& shown() const { return shown_; }
    const ActivityLog& log() const { return log_; }

private:
    ActivityLog log_;
    std::vector<std::string> shown_;
};

// Whether the player left the log panel shown or folded away (stored as ActivityLogShown with
// the launcher's settings): shown when nothing is stored, or the value cannot be read.
bool storedLogShown();
// The panel's state stored under the launcher's lock, as the player toggles it; false, and
// nothing stored, while another launcher holds the lock (the toggle is no reason for a box).
bool storeLogShown(LauncherSession& session, bool shown);

} // namespace vk2l
