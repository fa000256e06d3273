// The session's operations on the mod folder and the list's order: moving a mod, taking a list
// file, which mod wins each file, installing a downloaded archive and removing a mod.

#include "session/launcher_session.h"

#include "launch/game_files.h"
#include "mods/mod_removal.h"
#include "mods/selection.h"
#include "pod/tpod.h"

#include <algorithm>

namespace vk2l {

namespace {

// The entry names of the language backup; nothing when there is none or it cannot be read.
std::optional<std::vector<std::string>> backupEntryNames(const std::filesystem::path& launcherDir)
{
    const std::filesystem::path backup = languageBackupPath(launcherDir);
    std::error_code error;
    if (!std::filesystem::is_regular_file(backup, error))
        return std::nullopt;
    TPOD pod;
    try {
        if (!pod.Open(backup))
            return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt; // unreadable now: what it holds is not known
    }
    std::vector<std::string> names;
    names.reserve(pod.entries.size());
    for (const pod_directory2& entry : pod.entries)
        names.push_back(entry.name.text());
    return names;
}

std::vector<std::size_t> identityOrder(std::size_t count)
{
    std::vector<std::size_t> order(count);
    for (std::size_t i = 0; i < count; ++i)
        order[i] = i;
    return order;
}

} // namespace

void LauncherSession::arrange(const std::vector<std::size_t>& order)
{
    if (order_.size() != state.Mods.size())
        order_ = identityOrder(state.Mods.size());
    std::vector<ModINFO> byCatalogue(state.Mods.size());
    for (std::size_t row = 0; row < order_.size(); ++row)
        byCatalogue[order_[row]] = std::move(state.Mods[row]);
    state.Mods = std::move(byCatalogue);
    arrangeMods(state.Mods, order);
    order_ = order;
}

bool LauncherSession::moveMod(std::size_t row, ModMove move, std::size_t other)
{
    if (row >= order_.size() || other >= order_.size())
        return true; // nothing to move, as moveMod leaves rows out of range
    const std::size_t moved = order_[row];
    const std::size_t beside = order_[other];
    return storeUnderLock([&] {
        // The order as stored now: another front end may have moved mods since this one's scan.
        std::vector<std::size_t> order = listOrder(catalogueNames_, selectionNames(readStoredSettings().modOrder));
        const auto rowOf = [&](std::size_t index) {
            return static_cast<std::size_t>(std::find(order.begin(), order.end(), index) - order.begin());
        };
        order = vk2l::moveMod(order, rowOf(moved), move, rowOf(beside));
        stored.modOrder = formatModOrder(order, catalogueNames_);
        storeModOrder(stored.modOrder);
        arrange(order);
    });
}

std::vector<std::string> LauncherSession::takeModList(const std::string& selectedMods)
{
    const std::vector<std::string> names = modNames();
    arrange(orderForList(order_, catalogueNames_, selectionNames(selectedMods)));
    stored.modOrder = formatModOrder(order_, catalogueNames_);
    // Collected again in the new order, as the window collects its ticks.
    state.SelectedMods = CollectSelection(modNames(), ApplySelection(selectedMods, modNames()));
    return namesNotInList(selectedMods, names);
}

bool LauncherSession::storeSelectionAndOrder()
{
    return storeUnderLock([&] {
        storeSelectedMods(state.SelectedMods);
        storeModOrder(stored.modOrder);
    });
}

FileWinners LauncherSession::fileWinners(const std::vector<bool>& ticks, std::string_view pattern) const
{
    std::vector<const ModINFO*> ticked;
    for (std::size_t row = 0; row < state.Mods.size() && row < ticks.size(); ++row) {
        if (ticks[row])
            ticked.push_back(&state.Mods[row]);
    }
    const std::optional<std::vector<std::string>> gameEntries = backupEntryNames(gamePaths().launcherDir);
    return findFileWinners(ticked, gameEntries ? &*gameEntries : nullptr, pattern);
}

ModInstallOutcome LauncherSession::installMod(const std::filesystem::path& archive, const std::string& name, bool replace,
                                              Progress& progress, const std::function<bool()>& stopRequested)
{
    ModInstallOutcome outcome;
#ifdef VK2L_MOD_INSTALL
    const auto hold = lock_.take();
    if (!hold) {
        outcome.busy = true;
        return outcome;
    }
    if (state.ModDir.empty()) { // a relative folder would be the current one
        outcome.install.reason = "no mod folder is set.";
        return outcome;
    }
    ModInstall install{archive, state.ModDir, name, replace, std::nullopt};
    if (const auto entries = backupEntryNames(gamePaths().launcherDir))
        install.gameTopNames = topLevelNames(*entries);
    outcome.install = installModArchive(install, progress, stopRequested);
#else
    (void)archive, (void)name, (void)replace, (void)progress, (void)stopRequested;
    outcome.available = false;
#endif
    return outcome;
}

bool LauncherSession::removeMod(std::size_t row)
{
    if (row >= state.Mods.size())
        throw std::out_of_range("no mod in row " + std::to_string(row));
    return storeUnderLock([&] { vk2l::removeMod(state.Mods[row]); });
}

} // namespace vk2l
