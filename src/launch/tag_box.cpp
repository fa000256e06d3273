/*
 * Refuses the wanted tick while both folders compare equal.
 */
#include "launch/tag_box.h"

namespace vk2l {

bool tagBoxTick(const LauncherState& state, bool wanted) { return wanted && state.GameDir != state.ModDir; }

} // namespace vk2l
