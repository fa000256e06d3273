#include "launch/game_outcome.h"

#include "platform/fs/file_ops.h"
#include "platform/fs/held_file.h"

namespace vk2l {

GameOutcome startGameAction(const GamePaths& paths)
{
    GameOutcome outcome;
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
    outcome.file = file;
    outcome.reason = reason;
    outcome.result = result;
    return std::move(outcome);
}

GameOutcome refusedByState(GameOutcome&& outcome)
{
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

std::optional<GameOutcome> refuseUnwritable(GameOutcome& outcome, std::initializer_list<std::filesystem::path> paths)
{
    for (const std::filesystem::path& path : paths) {
        if (const FileOpResult writable = checkWritable(path); !writable)
            return refused(GameResult::CannotWrite, std::move(outcome), path, writable.message);
    }
    return std::nullopt;
}

} // namespace vk2l

namespace vk2l {

namespace {

GameOutcome heldRefusal(GameOutcome&& outcome, const std::filesystem::path& file)
{
    std::string holders;
    for (const std::string& name : programsHolding(file))
        holders += (holders.empty() ? "" : ", ") + name;
    return refused(GameResult::FileInUse, std::move(outcome), file, holders);
}

} // namespace

std::optional<GameOutcome> refuseHeld(GameOutcome& outcome, std::initializer_list<std::filesystem::path> files)
{
    for (const std::filesystem::path& file : files) {
        if (!file.empty() && !checkNotHeld(file))
            return heldRefusal(std::move(outcome), file);
    }
    return std::nullopt;
}

GameOutcome failedOrHeld(GameOutcome&& outcome, const std::string& reason, std::initializer_list<std::filesystem::path> files)
{
    for (const std::filesystem::path& file : files) {
        if (!file.empty() && !checkNotHeld(file))
            return heldRefusal(std::move(outcome), file);
    }
    return failed(std::move(outcome), reason);
}

} // namespace vk2l
