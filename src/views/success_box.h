#pragma once

#include "session/launcher_session.h"

#include <string>

namespace vk2l {

// The boxes that tell of a success. Each has a "Don't show this again" check; the player's tick
// is stored with the launcher's settings, and from then on the box is not shown: its line goes
// to the window's log only. Warnings, errors and questions are never silenced.
enum class SuccessBox { BackupDone, RestoreDone, ListExported };

// The name the choice is stored under: "BackupDone", "RestoreDone", "ListExported".
const char* successBoxName(SuccessBox box);

// text in its success box, unless the player silenced it: false then. A tick that cannot be
// stored (another launcher holds the lock) gets that launcher's box, and the box shows again
// next time.
bool showSuccess(LauncherSession& session, SuccessBox box, const std::string& text);

} // namespace vk2l
