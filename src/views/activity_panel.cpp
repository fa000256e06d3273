/*
 * Turns each logged text into lines for the activity panel and keeps the panel's shown setting,
 * which is read without the session lock but written only while holding it.
 */
#include "views/activity_panel.h"

#include "launch/launcher_settings.h"
#include "platform/errors/launcher_error.h"
#include "platform/store/registry.h"
#include "session/launcher_session.h"

namespace vk2l {

ActivityPanel::ActivityPanel(std::filesystem::path file) : log_(std::move(file)) {}

std::vector<std::string> ActivityPanel::add(const std::string& text)
{
    const LogLine& line = log_.add(text);
    std::vector<std::string> added{panelText(line)};
    // A reported write failure becomes a second panel line with the same time; it bypasses
    // log_.add.
    if (std::optional<std::string> failure = log_.takeWriteFailure())
        added.push_back(panelText({line.time, std::move(*failure)}));
    shown_.insert(shown_.end(), added.begin(), added.end());
    return added;
}

namespace {

constexpr const char* logShownSetting = "ActivityLogShown";

} // namespace

bool storedLogShown()
{
    try {
        TRegistry key;
        if (key.OpenKey(launcherKey(), false) && key.ValueExists(logShownSetting))
            return key.ReadBool(logShownSetting);
    } catch (const LauncherError&) {
        // A value of another type, a store that cannot be read: the panel as it comes.
    }
    // A missing key or value also ends here, so the panel defaults to shown.
    return true;
}

bool storeLogShown(LauncherSession& session, bool shown)
{
    // Held until return, so it covers the write; without it the stored setting stays unchanged.
    const std::optional<SessionLock::Hold> held = session.lock().take();
    if (!held)
        return false;
    TRegistry key;
    key.OpenKey(launcherKey(), true);
    key.WriteBool(logShownSetting, shown);
    return true;
}

} // namespace vk2l
