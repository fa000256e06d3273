#pragma once

#include "mods/mod_order.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vk2l {

// The mod list's filter: a row is shown when its name holds the filter's text, letter case
// ignored (Latin, Greek and Cyrillic letters as well as ASCII; both UTF-8). An empty filter shows
// every row. The filter only hides rows: it never unticks one, so whatever reads the ticks (the
// count, the launch, the list files) sees every mod.
bool modFilterPasses(std::string_view name, std::string_view filter);

// Escape in the filter: clears a filter that holds text (and the rows come back); in an empty
// filter the key keeps the meaning it has elsewhere in the window.
inline bool escapeClearsFilter(std::string_view filter) { return !filter.empty(); }

// Which of these names the filter shows, one flag per row.
std::vector<bool> shownRows(const std::vector<std::string>& names, std::string_view filter);

// The rows shown, in list order: a list that cannot hide a row (a Win32 list view) shows these
// as its items, item k being the catalogue's row shownRowIndices(shown)[k].
std::vector<std::size_t> shownRowIndices(const std::vector<bool>& shown);

// The first row from row from on, going by step (+1 or -1), that is shown; nothing when none.
// from may lie outside the rows (then nothing).
std::optional<std::size_t> shownRow(const std::vector<bool>& shown, std::ptrdiff_t from, int step);

// The current row after the filter changed: Space must never tick a mod the player cannot see,
// so a hidden current row gives way to the first shown one (nothing when none is shown). A
// shown current row, or none, stays.
std::optional<std::size_t> currentRowAfterFilter(const std::vector<bool>& shown, std::optional<std::size_t> current);

// Home and End: the first and the last row shown.
std::optional<std::size_t> firstShownRow(const std::vector<bool>& shown);
std::optional<std::size_t> lastShownRow(const std::vector<bool>& shown);

// Alt+Up and Alt+Down: the current mod moves past the next mod shown above or below it, so a
// filtered list moves as it looks. Nothing when there is no current row or nothing to pass.
struct ModMoveRequest {
    std::size_t row = 0;
    ModMove move = ModMove::Before;
    std::size_t other = 0;
    friend bool operator==(const ModMoveRequest&, const ModMoveRequest&) = default;
};
std::optional<ModMoveRequest> keyboardMove(const std::vector<bool>& shown, std::optional<std::size_t> current, bool up);

// A row dragged and dropped on the list: it goes before the row under the drop when the drop
// fell in that row's upper half, else after it; dropped below every row (onRow nothing), after
// the last row shown. Nothing when it would not move (dropped on itself) or the list is empty.
std::optional<ModMoveRequest> dropMove(const std::vector<bool>& shown, std::size_t dragged,
                                       std::optional<std::size_t> onRow, bool upperHalf);

} // namespace vk2l
