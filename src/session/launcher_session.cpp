#include "session/launcher_session.h"

#include "launch/archive_for_launch.h"
#include "launch/backup_restore.h"
#include "launch/conflict_check.h"
#include "launch/game_files.h"
#include "launch/game_folders.h"
#include "launch/launch_fingerprint.h"
#include "launch/launch_sequence.h"
#include "launch/launcher_folders.h"
#include "mods/recent_lists.h"
#include "mods/selection.h"
#include "platform/process/shell_start.h"
#include "session/leftovers.h"
#include "session/texts.h"

namespace vk2l {

LauncherSession::LauncherSession(const std::filesystem::path& executablePath, const std::string& holder, Player& thePlayer)
    : player(thePlayer), folders(launcherFolders(executablePath)), lock_(holder)
{
    state.LauncherDir = folders.data;
    manual = folders.manual;
    // Every writer of the launcher holds the lock, so whatever temporaries its holder finds in
    // the folders it writes belong to writers that are gone (each is checked all the same).
    lock_.whenTaken([this] { removeLeftovers(state, folders.otherData); });
}

void LauncherSession::readStoredChoices()
{
    // Used on both ways out, so that state agrees with stored even when reading stops halfway.
    const auto take = [this] {
        state.LanguageCode = stored.languageCode;
        state.ModDir = stored.modDir;
        state.SelectedMods = stored.selectedMods;
        state.GameDir = stored.gameDir;
    };
    try {
        readStoredSettings(stored);
    } catch (...) {
        take(); // what was read before the value that failed
        throw;
    }
    take();
}

GamePaths LauncherSession::gamePaths() const
{
    GamePaths paths{state.GameDir, state.LanguageCode, state.LauncherDir, {}};
    if (!folders.otherData.empty())
        paths.otherLauncherDirs.push_back(folders.otherData);
    return locateBackup(paths);
}

std::vector<std::string> LauncherSession::modNames() const
{
    std::vector<std::string> names;
    for (const ModINFO& mod : state.Mods)
        names.push_back(mod.Name);
    return names;
}

// One tick per row of state.Mods in its present order; ticks taken before a new scan or a move may
// not fit the rows any more.
std::vector<bool> LauncherSession::storedTicks() const { return ApplySelection(state.SelectedMods, modNames()); }

// The action does not run at all when the lock is taken; the outcome then names the holder as its
// reason.
GameOutcome LauncherSession::underLock(const std::function<GameOutcome()>& action)
{
    const auto hold = lock_.take();
    if (!hold) {
        GameOutcome busy;
        busy.result = GameResult::Busy;
        busy.reason = lock_.heldBy();
        return busy;
    }
    return action();
}

GameOutcome LauncherSession::taskUnderLock(const std::string& title, const std::function<GameOutcome(Progress&)>& action)
{
    GameOutcome outcome;
    const TaskEnd end = player.runTask(title, [&](Progress& progress) {
        // The lock is taken inside the task and released before the task ends. The outcome leaves
        // through the captured variable, as runTask itself only tells how the task ended.
        outcome = underLock([&] { return action(progress); });
    });
    // Only the result is replaced; whatever else the action reported stays in the outcome.
    if (end == TaskEnd::Cancelled)
        outcome.result = GameResult::Cancelled;
    return outcome;
}

// Backup and Restore change what a launch is built from and where it goes: once they have touched
// the game's files, the last launch's record goes, so that no launch after them keeps an archive
// on its word. A refusal changes nothing, the record included.
GameOutcome LauncherSession::forgettingLastLaunch(GameOutcome outcome) const
{
    if (outcome.done() || outcome.result == GameResult::Failed)
        forgetLastLaunch(outcome.report.paths.launcherDir.empty() ? state.LauncherDir : outcome.report.paths.launcherDir);
    return outcome;
}

GameOutcome LauncherSession::backup()
{
    return taskUnderLock("Backup", [&](Progress& progress) {
        // The place this installation's backups go is settled by its first one, for good.
        if (!folders.recorded) {
            recordLauncherFolder(folders);
            folders.recorded = true;
        }
        return forgettingLastLaunch(Backup(gamePaths(), progress));
    });
}

GameOutcome LauncherSession::restore()
{
    // Asked before the lock is taken: the player may take his time. Under the lock the files are
    // read again, and only a game that still fits the backup's record is taken for its own.
    const GameReport found = readGame();
    if (found.state == GameState::MovedGame
        && !player.askYesNo(Player::Kind::Question, movedGameQuestion(found), Player::Answer::No)) {
        GameOutcome declined;
        declined.report = found;
        declined.result = GameResult::MovedGame;
        return declined;
    }
    const bool moved = found.state == GameState::MovedGame;
    return taskUnderLock("Restore", [&](Progress& progress) {
        return forgettingLastLaunch(moved ? RestoreMovedGame(gamePaths(), progress) : Restore(gamePaths(), progress));
    });
}

GameOutcome LauncherSession::recover()
{
    return underLock([&] { return startGameAction(gamePaths()); });
}

GameOutcome LauncherSession::restoreBackupsOwnGame()
{
    return underLock([&] {
        const GameReport report = readGame();
        if (report.state != GameState::ForeignBackup || !report.record)
            return forgettingLastLaunch(Restore(gamePaths()));
        return forgettingLastLaunch(Restore({report.record->gameDir, report.record->languageCode, report.paths.launcherDir, {}}));
    });
}

LauncherSession::ScanOutcome LauncherSession::scan(bool untagged, bool prepareArchives)
{
    ScanOutcome outcome;
    // Taken only when there is an archive to unpack: a scan that prepares nothing changes nothing.
    std::optional<SessionLock::Hold> hold;
    // Handed to ScanMods as a callback. The hold is moved to the outer variable, so the lock
    // outlives the callback and stays until scan returns. A hold gained by an earlier call still
    // counts if a later take fails.
    const auto mayPrepare = [&] {
        if (std::optional<SessionLock::Hold> taken = lock_.take())
            hold.emplace(std::move(*taken));
        outcome.busy = !hold;
        return hold.has_value();
    };
    // Read into a list of its own: a cancelled scan leaves the catalogue as it was, while an error
    // leaves the mods found before it, as the scan always has.
    std::vector<ModINFO> found;
    TaskEnd end = TaskEnd::Finished;
    try {
        end = player.runTask("Reading the mods", [&](Progress& progress) {
            outcome.result = ScanMods({state.ModDir, untagged, prepareArchives, mayPrepare, &progress}, found,
                                      state.CurrentPod, player);
        });
    } catch (...) {
        state.Mods = std::move(found);
        throw;
    }
    outcome.cancelled = end == TaskEnd::Cancelled;
    if (!outcome.cancelled) {
        state.Mods = std::move(found);
        // Names are noted before arranging, while state.Mods is still in the order the scan read.
        catalogueNames_ = modNames();
        // The old row mapping belongs to the previous catalogue and must not be applied to the new
        // list when arrange puts it back into catalogue order.
        order_.clear();
        arrange(listOrder(catalogueNames_, selectionNames(stored.modOrder)));
    }
    return outcome;
}

LaunchOutcome LauncherSession::launch(const std::vector<bool>& ticks, const LaunchOptions& options)
{
    LaunchOutcome outcome;
    // No question about the mods when the game's files refuse the launch anyway (read again
    // under the lock below, where the refusal is made).
    const GameState before = readGame().state;
    const bool mayLaunch = before == GameState::Swapped || before == GameState::Interrupted;
    if (mayLaunch && CheckConflicts(state.Mods, ticks, player))
        return outcome;
    std::vector<const ModINFO*> ticked;
    for (std::size_t r = 0; r < state.Mods.size() && r < ticks.size(); ++r) {
        if (ticks[r])
            ticked.push_back(&state.Mods[r]);
    }
    // Kept from the rebuild to the game's start: a Restore waiting for the lock would otherwise
    // swap the archives back in between, and the game would start without the mods just built.
    std::optional<SessionLock::Hold> hold;
    const TaskEnd end = player.runTask("Launch!", [&](Progress& progress) {
        if (std::optional<SessionLock::Hold> taken = lock_.take())
            hold.emplace(std::move(*taken));
        if (!hold) {
            outcome.rebuild.result = GameResult::Busy;
            outcome.rebuild.reason = lock_.heldBy();
            return;
        }
        ArchiveForLaunch archive = PrepareLaunchArchive(gamePaths(), ticked, progress, options.rebuild);
        outcome.archiveUpToDate = archive.upToDate;
        outcome.rebuild = std::move(archive.outcome);
    });
    if (end != TaskEnd::Finished) {
        outcome.result = LaunchOutcome::Result::Cancelled;
        if (end == TaskEnd::Cancelled)
            outcome.rebuild.result = GameResult::Cancelled;
        return outcome;
    }
    if (!outcome.rebuild.done()) {
        outcome.result = LaunchOutcome::Result::Refused;
        return outcome;
    }
    outcome.result = LaunchOutcome::Result::ArchiveWritten;
    outcome.modCount = ticked.size();
    std::error_code unknown;
    const std::uintmax_t bytes = std::filesystem::file_size(outcome.rebuild.file, unknown);
    outcome.archiveBytes = unknown ? 0 : bytes; // only words depend on it
    if (options.startInstead) {
        options.startInstead(outcome, [&] { hold.reset(); });
        return outcome;
    }
    if (!options.startGame)
        return outcome;
    while (!hasGameExecutable(state.GameDir)) {
        if (!options.chooseGameFolder || !options.chooseGameFolder()) {
            outcome.result = LaunchOutcome::Result::NoGameProgram;
            return outcome;
        }
    }
    // The game has no working folder of its own: it starts in the launcher's, as it always has.
    // shellOpen returns once the runner's program is running.
    outcome.program = gameProgram(state.GameDir);
    shellOpen(outcome.program, state.LauncherDir);
    outcome.result = LaunchOutcome::Result::Started;
    return outcome;
}

GameFolderOutcome LauncherSession::chooseGameFolder(const std::filesystem::path& folder)
{
    GameFolderOutcome outcome;
    // The folder is examined before the lock is taken, so an unsuitable one is turned down even
    // while another launcher is busy.
    const GameFolderCheck check = examineGameFolder(folder);
    if (!check.executableFound)
        return outcome;
    const auto hold = lock_.take();
    if (!hold) {
        outcome.result = GameFolderOutcome::Result::Busy;
        return outcome;
    }
    // Must come before state.GameDir changes, because readGame looks at the folder set there. A
    // first choice or the same folder again leaves nothing behind to report.
    if (!state.GameDir.empty() && !sameFolder(state.GameDir, folder)) {
        const GameReport previous = readGame();
        switch (previous.state) {
        case GameState::Swapped:
        case GameState::SwappedWithoutBackup:
        case GameState::DamagedBackup:
        case GameState::Interrupted:
            outcome.leftSwapped = state.GameDir;
            break;
        default:
            break;
        }
    }
    // Stored first: if storing raises an error, state still names the old folder.
    storeGameDir(folder);
    state.GameDir = folder;
    outcome.result = GameFolderOutcome::Result::Set;
    // The language code found is taken into state only; saveLanguageCode or saveOnClose stores it.
    outcome.soundArchiveFound = check.languageCode.has_value();
    if (check.languageCode)
        state.LanguageCode = *check.languageCode;
    return outcome;
}

// The store function may also update state, which then stays untouched when the answer is false.
// Errors from it pass through to the caller, with the lock released.
bool LauncherSession::storeUnderLock(const std::function<void()>& store)
{
    const auto hold = lock_.take();
    if (!hold)
        return false;
    store();
    return true;
}

bool LauncherSession::chooseModFolder(const std::filesystem::path& folder)
{
    return storeUnderLock([&] {
        storeModDir(folder);
        state.ModDir = folder;
    });
}

bool LauncherSession::saveSimpleDirs(bool ticked)
{
    return storeUnderLock([&] {
        storeSimpleDirs(ticked);
        stored.simpleDirs = ticked;
    });
}

bool LauncherSession::saveLanguageCode()
{
    return storeUnderLock([&] { storeLanguageCode(state.LanguageCode); });
}

bool LauncherSession::updateSelection(const std::function<std::string(const std::string& stored)>& change)
{
    return storeUnderLock([&] {
        // change gets the selection as it is stored now, not the copy in state, which may be
        // older.
        state.SelectedMods = change(readStoredSettings().selectedMods);
        storeSelectedMods(state.SelectedMods);
    });
}

bool LauncherSession::saveOnClose(bool simpleDirs, bool loadManual, const std::string& selectedMods,
                                  const std::optional<WindowPlacement>& placement)
{
    // One hold covers all the values, so no other launcher's store can fall between them. The
    // language code comes from state, the rest from the caller; without a placement the stored one
    // is left alone.
    return storeUnderLock([&] {
        state.SelectedMods = selectedMods;
        storeLanguageCode(state.LanguageCode);
        storeSimpleDirs(simpleDirs);
        storeLoadManual(loadManual);
        storeSelectedMods(selectedMods);
        if (placement)
            storeWindowPlacement(*placement);
    });
}

bool LauncherSession::boxSilenced(const std::string& name) const
{
    return ("\r" + stored.silencedBoxes).find("\r" + name + "\r") != std::string::npos;
}

bool LauncherSession::silenceBox(const std::string& name)
{
    return storeUnderLock([&] {
        stored.silencedBoxes = readStoredSettings().silencedBoxes;
        if (!boxSilenced(name))
            stored.silencedBoxes += name + "\r";
        storeSilencedBoxes(stored.silencedBoxes);
    });
}

bool LauncherSession::saveGameSettings(const GameSettingsValues& values)
{
    return storeUnderLock([&] { writeGameSettings(gameSettingsFile(state.GameDir), values); });
}

} // namespace vk2l

namespace vk2l {

std::vector<std::filesystem::path> LauncherSession::recentLists() const { return recentListsFromText(stored.recentLists); }

bool LauncherSession::rememberListFile(const std::filesystem::path& file)
{
    return storeUnderLock([&] {
        stored.recentLists = recentListsText(withRecentList(recentListsFromText(readStoredSettings().recentLists), file));
        storeRecentLists(stored.recentLists);
    });
}

bool LauncherSession::forgetListFiles(const std::vector<std::filesystem::path>& files)
{
    return storeUnderLock([&] {
        std::vector<std::filesystem::path> recent = recentListsFromText(readStoredSettings().recentLists);
        for (const std::filesystem::path& file : files)
            recent = withoutRecentList(recent, file);
        stored.recentLists = recentListsText(recent);
        storeRecentLists(stored.recentLists);
    });
}

} // namespace vk2l
