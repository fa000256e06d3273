#pragma once

#include "mods/mod_order.h"
#include "session/launcher_session.h"
#include "views/memo.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace vk2l {

// The mod list's actions around the session, as every window runs them. The window checks that
// no task runs (views/busy.h) and holds the busy count around the scan.

// The scan (start-up, "Refresh list", the tag box, "Set MOD dir"), preparing the mods' archives.
// fillList draws the rows of state.Mods, unticked: also when the scan ends in an error (the mods
// found before it stay listed; the error then comes out of this call) or was cancelled (the list
// as it was). After a scan that read the list, the memo holds its lines and drawMemo draws them;
// then, when another launcher held the lock and the archives could not be prepared, its box.
// False when the player cancelled it (the memo unchanged).
bool scanMods(LauncherSession& session, Memo& memo, bool noTags, const std::function<void()>& fillList,
              const std::function<void()>& drawMemo);

// The list read again with its ticks kept by name ("Refresh list", the tag box, "Set MOD dir", an
// install): the ticks collected into state.SelectedMods, the scan as above, and the ticks that
// selection gives the new rows (the old rows' when the player cancelled: read false). "Refresh
// list" then adds rescanMemo(state.Mods.size()) to the activity log when the list was read, and
// rescanCancelledLine() when the player cancelled it.
struct RefreshView {
    bool read = false;
    std::vector<bool> ticks;
};
RefreshView refreshMods(LauncherSession& session, Memo& memo, bool noTags, const std::vector<bool>& ticks,
                        const std::function<void()>& fillList, const std::function<void()>& drawMemo);

// A mod moved in the player's order (Alt+Up, Alt+Down, a dragged row) before or after the mod at
// row other, stored at once. The ticks go with their mods; row is where the moved mod is now.
// Rows out of range move nothing (moved false, no box); another launcher holding the lock: its
// box, and nothing moved.
struct ModMoveView {
    bool moved = false;
    std::vector<bool> ticks;  // in the new order
    std::size_t row = 0;      // the moved mod's row now
};
ModMoveView moveModClicked(LauncherSession& session, const std::vector<bool>& ticks, std::size_t row, ModMove move,
                           std::size_t other);

} // namespace vk2l
