/*
 * Computes the order of the mod list as a vector of catalogue rows, where order[k] is the row
 * shown at place k. listOrder() builds one from stored names, moveMod() and orderForList() return
 * changed copies, arrangeMods() applies one to the mods, and formatModOrder() writes one out as
 * names. Names may repeat, so RowsByName decides which row a name stands for.
 */
#include "mods/mod_order.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace vk2l {

namespace {

// For each name, its catalogue rows in order, taken from the front as names claim them.
class RowsByName {
public:
    explicit RowsByName(const std::vector<std::string>& names)
    {
        // Rows are added in ascending order, and a name gets an entry only together with its first
        // row, so first() can call front() without a test.
        for (std::size_t i = 0; i < names.size(); ++i)
            rows_[names[i]].push_back(i);
    }

    // The first row of that name not taken yet.
    std::optional<std::size_t> take(const std::string& name)
    {
        const auto found = rows_.find(name);
        // next_[name] starts at zero on first use and counts the rows handed out. For the names A,
        // B, A, taking "A" gives 0, then 2, then nothing.
        if (found == rows_.end() || found->second.size() == next_[name])
            return std::nullopt;
        return found->second[next_[name]++];
    }

    // The first row of that name, taken or not.
    std::optional<std::size_t> first(const std::string& name) const
    {
        const auto found = rows_.find(name);
        return found == rows_.end() ? std::nullopt : std::optional<std::size_t>(found->second.front());
    }

private:
    std::unordered_map<std::string, std::vector<std::size_t>> rows_;
    std::unordered_map<std::string, std::size_t> next_;
};

bool isIdentity(const std::vector<std::size_t>& order)
{
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i] != i)
            return false;
    }
    return true;
}

} // namespace

std::vector<std::size_t> listOrder(const std::vector<std::string>& catalogueNames, const std::vector<std::string>& storedOrder)
{
    RowsByName rows(catalogueNames);
    std::vector<bool> placed(catalogueNames.size(), false);
    std::vector<std::size_t> order;
    order.reserve(catalogueNames.size());
    // With the catalogue A, B, C and the stored order C, X, A, the result is 2, 0, 1: X is unknown
    // and skipped, and B, which was not stored, follows at the end. Each row appears exactly once.
    for (const std::string& name : storedOrder) {
        if (const auto row = rows.take(name)) {
            order.push_back(*row);
            placed[*row] = true;
        }
    }
    for (std::size_t i = 0; i < catalogueNames.size(); ++i) {
        if (!placed[i])
            order.push_back(i);
    }
    return order;
}

void arrangeMods(std::vector<ModINFO>& mods, const std::vector<std::size_t>& order)
{
    std::vector<ModINFO> arranged;
    arranged.reserve(mods.size());
    // Each mod is moved out, so order must name every row exactly once: a repeated row would yield
    // an emptied mod, and a missing one would be lost. at() throws on a row out of range.
    for (const std::size_t i : order)
        arranged.push_back(std::move(mods.at(i)));
    mods = std::move(arranged);
}

std::vector<std::size_t> moveMod(std::vector<std::size_t> order, std::size_t row, ModMove move, std::size_t other)
{
    const std::size_t count = order.size();
    const bool needsOther = move == ModMove::Before || move == ModMove::After;
    // Arguments that make no sense return the order unchanged. An empty list always ends here, so
    // count - 1 below cannot wrap.
    if (row >= count || (needsOther && (other >= count || other == row)))
        return order;
    const std::size_t moved = order[row];
    std::size_t to = row; // the moved mod's row once it is out of the list
    switch (move) {
    case ModMove::Top: to = 0; break;
    case ModMove::Bottom: to = count - 1; break;
    case ModMove::Up: to = row == 0 ? 0 : row - 1; break;
    case ModMove::Down: to = std::min(row + 1, count - 1); break;
    // Removing the mod shifts the rows after it up by one. In a, b, c, d, moving row 0 before row
    // 2 gives to = 1 and b, a, c, d; moving it after row 2 gives to = 2 and b, c, a, d.
    case ModMove::Before: to = other < row ? other : other - 1; break;
    case ModMove::After: to = other < row ? other + 1 : other; break;
    }
    order.erase(order.begin() + static_cast<std::ptrdiff_t>(row));
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(to), moved);
    return order;
}

std::vector<std::size_t> orderForList(const std::vector<std::size_t>& order, const std::vector<std::string>& catalogueNames,
                                      const std::vector<std::string>& listNames)
{
    // The names of the list as it stands, row by row: a name ticks the first row showing it.
    std::vector<std::string> shown;
    shown.reserve(order.size());
    for (const std::size_t i : order)
        shown.push_back(catalogueNames.at(i));
    const RowsByName rows(shown);

    std::vector<std::size_t> tickedRows; // in the file's line order, each row once
    std::vector<bool> ticked(order.size(), false);
    for (const std::string& name : listNames) {
        // first() rather than take(): a name repeated in the list means the same row again and is
        // ignored, not passed on to the next mod of that name.
        const auto row = rows.first(name);
        if (row && !ticked[*row]) {
            ticked[*row] = true;
            tickedRows.push_back(*row);
        }
    }
    // The ticked mods share out only the places they already hold, and the others stay put. If A,
    // B, C, D is shown and the list says D, B, tickedRows is 3, 1 and slots is 1, 3, which gives
    // A, D, C, B. The loop reads from order because result is being overwritten.
    std::vector<std::size_t> slots = tickedRows;
    std::sort(slots.begin(), slots.end());
    std::vector<std::size_t> result = order;
    for (std::size_t k = 0; k < slots.size(); ++k)
        result[slots[k]] = order[tickedRows[k]];
    return result;
}

std::string formatModOrder(const std::vector<std::size_t>& order, const std::vector<std::string>& catalogueNames)
{
    // Catalogue order is written as empty text; listOrder() given no stored names yields that same
    // order again.
    if (isIdentity(order))
        return {};
    std::string text;
    for (const std::size_t i : order)
        text += catalogueNames.at(i) + '\r';
    return text;
}

} // namespace vk2l
