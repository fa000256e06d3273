/*
 * Begins an action on the game's files and turns whatever stops it into a result to report. One
 * GameOutcome is moved from step to step: startGameAction fills in recovery and state, and a
 * refusal then adds result, file and reason. The other helpers build their refusals through
 * refused, so what was gathered earlier travels with them.
 */
#include "launch/game_outcome.h"

#include "platform/fs/file_ops.h"

namespace vk2l {

GameOutcome startGameAction(const GamePaths& paths)
{
    GameOutcome outcome;
    // Without a folder or language code recovery is skipped, and readGameState returns after
    // filling in only the paths.
    if (paths.gameDir.empty() || paths.languageCode.empty()) {
        outcome.report = readGameState(paths);
        return outcome;
    }
    GameReport found;
    outcome.recovery = recoverGame(paths, &found);
    // What recovery read is still the game's state unless it changed something.
    outcome.report = outcome.recovery.acted() ? readGameState(paths) : std::move(found);
    return outcome;
}

GameOutcome refused(GameResult result, GameOutcome&& outcome, const std::filesystem::path& file, const std::string& reason)
{
    // Both arguments may refer into outcome.report, so they are copied here, before the return
    // moves the outcome away.
    outcome.file = file;
    outcome.reason = reason;
    outcome.result = result;
    return std::move(outcome);
}

GameOutcome refusedByState(GameOutcome&& outcome)
{
    // An action for which Swapped or Unswapped is the right start must test for it before calling,
    // since here every state ends in a refusal.
    switch (outcome.report.state) {
    case GameState::NoGameFolder: return refused(GameResult::NoGameFolder, std::move(outcome));
    case GameState::Unswapped: return refused(GameResult::NotSwapped, std::move(outcome));
    case GameState::Swapped: return refused(GameResult::AlreadySwapped, std::move(outcome));
    case GameState::SwappedWithoutBackup: return refused(GameResult::SwappedWithoutBackup, std::move(outcome));
    case GameState::OriginalsBack: return refused(GameResult::OriginalsBack, std::move(outcome));
    case GameState::ForeignBackup:
        return refused(GameResult::ForeignBackup, std::move(outcome), outcome.report.backupFile);
    case GameState::MovedGame: return refused(GameResult::MovedGame, std::move(outcome), outcome.report.backupFile);
    case GameState::ModdedLanguage:
        return refused(GameResult::LanguageIsLaunchArchive, std::move(outcome), outcome.report.slotPaths.language);
    case GameState::GameFolderGone: return refused(GameResult::GameFolderGone, std::move(outcome));
    case GameState::DamagedBackup:
        return refused(GameResult::DamagedBackup, std::move(outcome), outcome.report.backupFile, outcome.report.backupProblem);
    case GameState::Interrupted:
    case GameState::Unrecognised: break;
    }
    return refused(GameResult::Unrecognised, std::move(outcome));
}

GameOutcome failed(GameOutcome&& outcome, const std::string& reason)
{
    return refused(GameResult::Failed, std::move(outcome), {}, reason);
}

// The outcome is moved from only when a path is refused; after nullopt the caller's is intact and
// goes on being used.
std::optional<GameOutcome> refuseUnwritable(GameOutcome& outcome, std::initializer_list<std::filesystem::path> paths)
{
    for (const std::filesystem::path& path : paths) {
        if (const FileOpResult writable = checkWritable(path); !writable)
            return refused(GameResult::CannotWrite, std::move(outcome), path, writable.message);
    }
    return std::nullopt;
}

} // namespace vk2l
