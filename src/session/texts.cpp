/*
 * Turns the outcomes and reports of the launcher's operations into the sentences shown to the
 * player: boxes, memo lines and questions. Nothing here acts on files; the functions read their
 * arguments and return new text. gameOutcomeMessage is the main path: it picks a refusal or a done
 * text, then puts what a recovery finished in front of it. Front ends differ through ActionWords,
 * whose phrases are spliced into the sentences as instructions, so one set of texts serves them.
 * refusal falls back on stateText where the game's state already explains why nothing happened.
 */
#include "session/texts.h"

#include "platform/paths/native_path.h"
#include "platform/text/ascii_case.h"

#include <cstdio>
#include <iterator>

namespace vk2l {

namespace fs = std::filesystem;

namespace {

std::string quoted(const fs::path& path) { return "\"" + pathText(path) + "\""; }

// An action that opens a sentence: "Press ..." in the window, "Run ..." on the terminal.
std::string sentenceStart(std::string action)
{
    // front() on an empty string is undefined, so an empty phrase passes through as it is. Only
    // the first letter changes: press "Restore" becomes Press "Restore".
    if (!action.empty())
        action.front() = asciiUpper(action.front());
    return action;
}

// The name is built from the report's language code: a code of XX gives W32XXsnd.pod. The name is
// the same whichever archive lies under it at the moment.
std::string soundName(const GameReport& report) { return "W32" + report.paths.languageCode + "snd.pod"; }

std::string tooBig()
{
    return "Language.pod is too big to be an original language.pod!\r\n"
           "Please either rename the files to their original names,\r\n"
           "or reinstall Velkaranth 2 from scratch.";
}

std::string backupDone(const GameOutcome& outcome)
{
    std::string text = "Language.pod backup completed.\r\nW32" + outcome.report.paths.languageCode
                     + "SND.POD and LANGUAGE.POD swapped.";
    // The extra line appears only when an older backup was moved out of the way, so that the
    // player learns where it went.
    if (!outcome.keptAside.empty())
        text += "\r\nThe older language backup, of another language.pod, is kept as " + quoted(outcome.keptAside) + ".";
    return text;
}

std::string restoreDone(const GameOutcome& outcome)
{
    const std::string swapped = "W32" + outcome.report.paths.languageCode + "snd.pod and language.pod swapped.\r\n";
    // The kind of restore decides how much the text may promise: Full and DamagedKeptAside can say
    // the original is back, NamesOnly cannot.
    switch (outcome.restored) {
    case RestoreKind::Full:
        return swapped + "Original language.pod restored.";
    // Without a backup there was nothing to compare or copy, so the text names both archives this
    // may be and what to do if it turns out to hold mods.
    case RestoreKind::NamesOnly:
        return swapped + "There was no language backup, so language.pod is the archive that was under "
             + soundName(outcome.report) + ": the untouched one, or the one the last launch rebuilt. If the game "
               "shows mods you did not tick, let your store client check the game's files, or reinstall Velkaranth 2.";
    case RestoreKind::DamagedKeptAside:
        return swapped + "Original language.pod restored: it was still in the game's folder. The language backup was "
               "damaged (" + outcome.report.backupProblem + "); it is kept as " + quoted(outcome.keptAside) + ".";
    }
    return swapped;
}

// consequence: what the backup's owner means here; refused: said in answer to an action.
std::string foreignText(const GameReport& report, const ActionWords& words, const std::string& consequence, bool refused)
{
    // The record is optional. An empty path takes its place when there is none, so the sentence
    // can still be built without reading an empty optional.
    const fs::path other = report.record ? report.record->gameDir : fs::path();
    // Asked first, and consequence is not used here: sending the player back to the recorded
    // folder would be pointless once it is gone. The "..." stands for the folder the player has to
    // fill in.
    if (report.recordedGameGone)
        return "The language backup " + quoted(report.backupFile) + " was taken from " + quoted(other)
             + ", which is gone, and the archives in " + quoted(report.paths.gameDir) + " are not the ones it recorded: "
             + "it is never restored into this game folder, nor launched from." + (refused ? " Nothing was changed." : "")
             + "\r\nIf you moved or renamed that game, " + words.setGameFolder("...") + " and " + words.restore
             + "; it asks before it takes the backup for that game.";
    // Here the recorded game still exists, so the advice can name its folder outright.
    return "The language backup " + quoted(report.backupFile) + " belongs to " + quoted(other) + ", not to "
         + quoted(report.paths.gameDir) + ": " + consequence + (refused ? " Nothing was changed." : "")
         + "\r\nTo put that game back, " + words.setGameFolder(other) + " and " + words.restore + ".";
}

// Lists the three file names the swap moves archives between, with what lies under each. It serves
// the states in which no single sentence can say what happened, interrupted and unrecognised.
std::string whatIsWhere(const GameReport& report)
{
    return "language.pod: " + slotText(report.language) + "\r\n" + soundName(report) + ": " + slotText(report.sound)
         + "\r\nlang.pod: " + slotText(report.parked);
}

// Expects an outcome that is not done. The action matters because one result can mean different
// things: what stops a launch may just leave a restore with nothing to do.
Message refusal(const GameOutcome& outcome, GameAction action, const ActionWords& words)
{
    const GameReport& report = outcome.report;
    using Kind = Player::Kind;
    // There is no default, so a compiler that checks switches over enumerations can point out a
    // result added later without a text.
    switch (outcome.result) {
    case GameResult::Done:
        break;
    case GameResult::NoGameFolder:
        return {Kind::Warning, "Velkaranth 2 dir not set!"};
    case GameResult::LanguageTooBig:
        return {Kind::Error, tooBig()};
    case GameResult::LanguageNotAnArchive:
        return {Kind::Error, "Language.pod is not an original language.pod: it is " + outcome.reason
                                 + ".\r\nNothing was swapped. Please reinstall Velkaranth 2, or let your store client "
                                   "check the game's files, to get the original back."};
    case GameResult::CannotWrite:
        // The sentence follows the direction of the swap: a restore swaps back, a backup or launch
        // does not.
        return {Kind::Error, std::string(action == GameAction::Restore ? "Nothing was swapped back" : "Nothing was swapped")
                                 + ": the launcher could not write there later.\r\n" + outcome.reason
                                 + "\r\nMake it writable for yourself, then try again."};
    case GameResult::AlreadySwapped:
        // A warning and not an error: the state the player asked for is there already, and the
        // text names the way out of it.
        return {Kind::Warning, "The game's archives are swapped already, and the language backup "
                                   + quoted(report.backupFile) + " holds the untouched language.pod: there is "
                                   "nothing to back up. To put the game back, " + words.restore + "."};
    case GameResult::NotSwapped:
        // For a launch this is an error, since it needs the swapped state. For the other actions
        // it only means there is nothing to do, hence the warning below.
        if (action == GameAction::Launch)
            return {Kind::Error, "The game's archives are not swapped, so there is nothing for a launch to rebuild: "
                                     + words.backup + " first."};
        return {Kind::Warning, "The game's archives are under their own names and there is no language backup: there "
                               "is nothing to restore."};
    case GameResult::SwappedWithoutBackup:
        // In both texts the restore comes before the backup. While the archives are swapped,
        // language.pod holds the sound archive, so the names must be back before a backup can copy
        // the language archive.
        if (action == GameAction::Launch)
            return {Kind::Error, "There is no language backup (" + quoted(report.backupFile)
                                     + "), so the game's archive cannot be rebuilt.\r\nThe game's archives are swapped: "
                                     + words.restore + " to swap them back, then " + words.backup + "."};
        return {Kind::Error, "The game's archives are swapped, but there is no language backup ("
                                 + quoted(report.backupFile) + "): language.pod holds the sound archive.\r\nTo swap them "
                                 "back, " + words.restore + "; then " + words.backup + "."};
    case GameResult::OriginalsBack:
        // A restore is told that the game has a different archive from the backup's, which copying
        // the backup over it would lose. Other actions share stateText, which also tells apart the
        // case where the two archives are the same.
        if (action == GameAction::Restore)
            return {Kind::Warning, "language.pod is not the archive the language backup " + quoted(report.backupFile)
                                       + " holds: the game has a newer or a changed one. Nothing was changed.\r\nTo "
                                       "take a new backup of it, " + words.backup
                                       + " (the old backup is kept as language.backup.superseded)."};
        return {Kind::Error, stateText(report, words)};
    case GameResult::ForeignBackup:
        // The consequence shows only while the recorded game's folder still exists; foreignText
        // has its own sentence for a folder that is gone. The last argument adds "Nothing was
        // changed."
        return {Kind::Error, foreignText(report, words,
                                         action == GameAction::Backup
                                             ? "a new backup here would take its place."
                                             : "it is never restored into this game folder, nor launched from.",
                                         true)};
    case GameResult::MovedGame:
        // stateText describes without claiming anything about an action, so the assurance that the
        // refusal left the files alone is added here.
        return {Kind::Warning, stateText(report, words) + "\r\nNothing was changed."};
    case GameResult::GameFolderGone:
        return {Kind::Error, stateText(report, words)};
    case GameResult::LanguageIsLaunchArchive:
        // In this case files did change: the names were swapped back before the archive turned out
        // to be one a launch built. The text must say so and cannot end in "Nothing was changed."
        // like the one below.
        if (outcome.namesSwappedBack)
            return {Kind::Error, "W32" + report.paths.languageCode + "snd.pod and language.pod swapped.\r\nBut there was "
                                 "no language backup, and language.pod is now the archive the last launch built, with "
                                 "mods: the untouched language.pod is not in the launcher's care any more. Let your "
                                 "store client check the game's files, or reinstall Velkaranth 2."};
        return {Kind::Error, stateText(report, words) + "\r\nNothing was changed."};
    case GameResult::DamagedBackup:
        // A restore has already looked for another copy of the untouched archive and found none,
        // so the advice goes outside the launcher. Other actions are sent to Restore, which may
        // still find that copy in the game's folder.
        if (action == GameAction::Restore)
            return {Kind::Error, "The language backup " + quoted(report.backupFile) + " is damaged (" + outcome.reason
                                     + "), and the archive under " + soundName(report) + " is not the untouched "
                                     "language.pod either: a launch rebuilt it. Nothing was changed: a damaged backup is "
                                     "never copied over anything.\r\nThe untouched language.pod is not in the "
                                     "launcher's care any more. Let your store client check the game's files, or "
                                     "reinstall Velkaranth 2."};
        // The restore phrase opens a new line of the box here, so it needs its capital; elsewhere
        // the phrases stand inside a sentence.
        return {Kind::Error, "The language backup " + quoted(report.backupFile) + " is damaged (" + outcome.reason
                                 + "), so the game's archive cannot be rebuilt from it.\r\n" + sentenceStart(words.restore)
                                 + ": it puts the game back where it can, and says what is left where it cannot."};
    case GameResult::Unrecognised:
        return {Kind::Error, stateText(report, words)};
    case GameResult::Failed:
        // The prefix claims that nothing was swapped, which holds only if the failure came before
        // the swap. With swapFailed set, and for a launch, the reason is shown alone.
        if (action == GameAction::Backup && !outcome.swapFailed)
            return {Kind::Error, "The language backup could not be made, so nothing was swapped.\r\n" + outcome.reason};
        if (action == GameAction::Restore && !outcome.swapFailed)
            return {Kind::Error, "The original language.pod could not be restored; the language backup is kept.\r\n"
                                     + outcome.reason};
        return {Kind::Error, outcome.reason};
    case GameResult::FileInUse: {
        // All three choices are strings inside words, so the reference binds to the chosen member
        // and lives as long as words does.
        const std::string& again = action == GameAction::Backup  ? words.backup
                                 : action == GameAction::Restore ? words.restore
                                                                 : words.launch;
        // The fallback brings its own closing comma so that it fits the sentence: "Another
        // program, perhaps the game, is using ...".
        const std::string holder = outcome.reason.empty() ? "Another program, perhaps the game," : outcome.reason;
        return {Kind::Error, holder + " is using " + quoted(outcome.file) + ": close it, then " + again
                                 + ".\r\nNothing was changed."};
    }
    case GameResult::Busy:
        // For Busy the reason field carries the name of the lock's holder, not a sentence, so it
        // goes to busyText as the holder.
        return {Kind::Error, busyText(outcome.reason)};
    case GameResult::Cancelled:
        return {Kind::Information, cancelledText()};
    case GameResult::ArchiveTooLarge: {
        std::string largest;
        // Joins the mods in the order the outcome lists them, for example "A" (1.0 GiB), "B" (700
        // MiB). No sorting happens here.
        for (const ModBytes& mod : outcome.largestMods)
            largest += (largest.empty() ? "" : ", ") + ("\"" + mod.name + "\" (" + sizeText(mod.bytes) + ")");
        // The rounded size alone could not show which side of the limit the archive is on:
        // 2,147,483,647 bytes and one byte more both read "2.0 GiB". The exact count beside it
        // does.
        return {Kind::Error, "The game's archive would be " + sizeText(outcome.archiveBytes) + " ("
                                 + byteCount(outcome.archiveBytes) + " bytes), and the game cannot read an archive of "
                                 "2 GiB or more. Nothing was written.\r\nThe ticked mods that bring the most: " + largest
                                 + ".\r\nLeave some of them out, then " + words.launch + " again."};
    }
    }
    // Reached for Done, which breaks out of the switch, or for a value without a case.
    return {Kind::Error, outcome.reason};
}

std::string withRecovery(const GameOutcome& outcome, const std::string& text)
{
    const std::string recovered = recoveryText(outcome.recovery, outcome.report.paths.languageCode);
    // The recovery ran before the action, so its lines come first. If either part is empty the
    // other stands alone, without a stray line break; the text is empty when the recovery itself
    // finished what the player asked for.
    return recovered.empty() ? text : text.empty() ? recovered : recovered + "\r\n" + text;
}

} // namespace

const ActionWords& windowWords()
{
    // Built once, on the first call, and handed out by reference after that. The strings fill the
    // members by position: two in the wrong order would still compile and send the player to the
    // wrong button. They start in lower case because they usually stand inside a sentence.
    static const ActionWords words{"press \"Backup\"", "press \"Restore\"", "press \"Launch!\"",
                                   [](const fs::path& folder) { return "set the VK2 dir to " + quoted(folder); }};
    return words;
}

Message gameOutcomeMessage(const GameOutcome& outcome, GameAction action, const ActionWords& words)
{
    Message message;
    // The order of the tests matters. finishedByRecovery is asked before the action, since
    // otherwise a backup or restore would be reported a second time beside the recovery's line. A
    // done launch matches no branch and keeps an empty text, leaving just the recovery's lines, if
    // there are any.
    if (!outcome.done())
        message = refusal(outcome, action, words);
    else if (outcome.finishedByRecovery)
        message = {Player::Kind::Warning, ""}; // the recovery's line says it
    else if (action == GameAction::Backup)
        message = {Player::Kind::Information, backupDone(outcome)};
    else if (action == GameAction::Restore)
        message = {Player::Kind::Information, restoreDone(outcome)};
    // A success is news, not an alarm; what a recovery had to finish first is worth a warning.
    const std::string text = withRecovery(outcome, message.text);
    // withRecovery returns its text unchanged when there was no recovery, so a difference means
    // that one had something to say. Only Information is raised to Warning; an Error stays an
    // Error.
    if (text != message.text && message.kind == Player::Kind::Information)
        message.kind = Player::Kind::Warning;
    message.text = text;
    return message;
}

std::string actionMemo(const GameOutcome& outcome, GameAction action)
{
    // An empty string is the sign for "no memo", which callers test before they log; a failed or
    // cancelled action must therefore not produce text here.
    if (!outcome.done())
        return {};
    const GameReport& report = outcome.report;
    switch (action) {
    case GameAction::Backup:
        return "Backup made: language.pod kept as " + quoted(report.backupFile) + ", " + soundName(report)
             + " and language.pod swapped.";
    case GameAction::Restore:
        // Mirrors the cases of restoreDone in one line without line breaks, and claims the
        // untouched archive only where that one does.
        switch (outcome.restored) {
        case RestoreKind::Full:
            return "Restored: the untouched language.pod and " + soundName(report) + " are under their own names.";
        case RestoreKind::NamesOnly:
            return "Restored: " + soundName(report) + " and language.pod are under their own names (there was no "
                   "language backup to put in place).";
        case RestoreKind::DamagedKeptAside:
            return "Restored: the untouched language.pod and " + soundName(report)
                 + " are under their own names; the damaged backup is kept as " + quoted(outcome.keptAside) + ".";
        }
        break;
    // A launch has no line here; launchMemo words it from its own kind of outcome, which knows the
    // mods and the archive's size.
    case GameAction::Launch:
        break;
    }
    return {};
}

std::string launchMemo(const LaunchOutcome& outcome)
{
    // Shared by the results below. Three mods and 1,610,612,736 bytes give "3 mods, archive 1.5
    // GiB", with the note added when the launch could reuse the archive.
    const std::string mods = countOf(outcome.modCount, "mod") + ", archive " + sizeText(outcome.archiveBytes)
                           + (outcome.archiveUpToDate ? " (archive up to date)" : "");
    switch (outcome.result) {
    case LaunchOutcome::Result::Started:
        return "Game started: " + pathText(outcome.program.filename()) + ", " + mods;
    case LaunchOutcome::Result::ArchiveWritten:
    // A missing game program reads the same as a launch that was to write the archive only: in
    // both the archive is ready and no game runs.
    case LaunchOutcome::Result::NoGameProgram:
        return "Archive ready, game not started: " + mods;
    default:
        return {};
    }
}

std::string rescanMemo(std::size_t modCount) { return "Mods read again: " + countOf(modCount, "mod"); }

std::string countOf(std::size_t count, const std::string& thing)
{
    // Only a count of exactly 1 is singular, so 0 gives "0 mods". The plural is made by adding an
    // s, so thing must be a word that forms it that way.
    return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

std::string sizeText(std::uint64_t bytes)
{
    static constexpr const char* units[] = {"KiB", "MiB", "GiB"};
    // Small sizes are shown exactly. The value is below 1024 here, so the cast to size_t loses
    // nothing on a 32-bit system either.
    if (bytes < 1024)
        return countOf(static_cast<std::size_t>(bytes), "byte");
    // The first division is done up front, so unit 0 is KiB and the array needs no entry for
    // bytes.
    double size = static_cast<double>(bytes) / 1024;
    std::size_t unit = 0;
    // The second condition stops at the last unit and keeps the index inside the array: 5 TiB is
    // shown as "5120 GiB".
    while (size >= 1024 && unit + 1 < std::size(units)) {
        size /= 1024;
        ++unit;
    }
    // Large enough for every input: the biggest 64-bit count gives "17179869184 GiB", 15
    // characters.
    char text[32];
    // One decimal below 10, none from there on: 1536 bytes give "1.5 KiB" and 10240 give "10 KiB".
    std::snprintf(text, sizeof text, size < 10 ? "%.1f %s" : "%.0f %s", size, units[unit]);
    return text;
}

std::string recoveryText(const Recovery& recovery, const std::string& languageCode)
{
    std::string text;
    // Puts the line break between lines, not before the first, so a single line comes out bare and
    // no recovery at all gives an empty string.
    const auto add = [&](const std::string& line) { text += (text.empty() ? "" : "\r\n") + line; };
    // The chain gives at most one line about interrupted work, the more specific first: a finished
    // restore or a refilled archive is told in place of the plain swap. Within the swap cases the
    // arrangement decides whether the text says swapped or back under their own names.
    if (recovery.restoreFinished)
        add("A Restore was interrupted; it is finished now: original language.pod restored.");
    else if (recovery.languageRefilled)
        add("A launch was interrupted while it wrote the game's archive under W32" + languageCode
            + "SND.POD; the untouched language.pod from the language backup is there again, and the game's archives "
              "are swapped.");
    else if ((recovery.namesArranged || recovery.intentCleared) && recovery.arrangement == SwapGoal::Swapped)
        add("A swap of the game's archives was interrupted; it is finished now: W32" + languageCode
            + "SND.POD and LANGUAGE.POD swapped.");
    else if (recovery.namesArranged || recovery.intentCleared)
        add("A swap of the game's archives was interrupted; they are back under their own names now.");
    // Not part of the chain above, like the record below: either can be true alongside an
    // interrupted action, so up to three lines can come together.
    if (recovery.redundantBackupDropped)
        add("The game's own archives were back under their names, and the language backup was the same as "
            "language.pod: it is removed.");
    if (recovery.recordWritten)
        add("The language backup, made by an earlier version of the launcher, is intact and now known as this game's.");
    return text;
}

std::string slotText(const SlotContents& contents)
{
    switch (contents.kind) {
    case SlotKind::Missing:
        return "not there";
    case SlotKind::LanguageArchive:
        return "a language archive (" + byteCount(contents.size) + " bytes, " + std::to_string(contents.entries)
             + " entries)";
    case SlotKind::Other:
        // Asked first because the size and the refusal describe a file only if it could be read.
        if (!contents.unreadable.empty())
            return "a file that cannot be read (" + contents.unreadable + ")";
        // The sound archive is recognised by its size alone, so the wording depends on that
        // constant matching the file the game ships.
        if (contents.size == shippedSoundArchiveSize)
            return "the sound archive (" + byteCount(contents.size) + " bytes)";
        // A refusal of None under this kind means the reader accepted the file as an archive but
        // it brought no entries, so there is no refusal text to quote.
        return "not a language archive (" + byteCount(contents.size) + " bytes; "
             + (contents.refusal == PodRefusal::None ? std::string("an archive without entries")
                                                      : std::string(refusalText(contents.refusal)))
             + ")";
    }
    return {};
}

bool needsTelling(const GameReport& report)
{
    switch (report.state) {
    case GameState::NoGameFolder:
    case GameState::Unswapped:
    case GameState::Swapped:
        return false;
    // States not named above are told by default, so one added later is shown to the player and
    // not passed over in silence. The three that stay quiet are a game not chosen yet and the two
    // normal arrangements.
    default:
        return true;
    }
}

// Describes the state and the next step, but does not say whether an action changed anything, so
// it can be shown on its own or be extended by refusal.
std::string stateText(const GameReport& report, const ActionWords& words)
{
    const std::string backup = quoted(report.backupFile);
    switch (report.state) {
    case GameState::NoGameFolder:
        return "The game's folder (or its language code) is not set: " + words.setGameFolder("...") + ".";
    case GameState::Unswapped:
        return "The game's archives are under their own names: " + words.backup + " before the first launch.";
    case GameState::Swapped: {
        std::string text = "The game's archives are swapped, and the language backup " + backup
                         + " holds the untouched language.pod: ready to launch. To put the game back, " + words.restore + ".";
        // Only a note: the state stays ready to launch, because a launch rebuilds from the
        // language backup and not from the sound archive.
        if (!report.soundAsRecorded)
            text += "\r\nThe file under language.pod is not the sound archive the backup recorded: an update of the "
                    "game may have changed it.";
        return text;
    }
    case GameState::SwappedWithoutBackup:
        return "The game's archives are swapped (language.pod holds the sound archive), but there is no language "
               "backup " + backup + ", and a launch cannot rebuild the game's archive without it.\r\nTo swap them "
               "back, " + words.restore + "; then " + words.backup + ".";
    case GameState::OriginalsBack:
        // If the backup equals language.pod it is redundant, and the player is told that the next
        // action drops it; recoveryText reports that when it happens. If they differ, the backup
        // may be the only copy of the older archive, so the text says where it is kept when a new
        // one is taken.
        if (report.languageMatchesBackup)
            return "The game's own archives are back under their names (a file check of your store client or an "
                   "update put them back, or a Backup was stopped), beside the language backup " + backup
                 + ", which is the same as language.pod and keeps nothing the game's folder does not.\r\nThe next "
                   "action on the game removes it; " + words.backup + " to launch with mods again.";
        return "The game's own archives are back under their names, but language.pod is not the archive the language "
               "backup " + backup + " holds: an update brought a newer one, or an earlier version of the launcher "
               "left a changed one.\r\nTo take a new backup of it, " + words.backup
             + " (the old backup is kept as language.backup.superseded).";
    case GameState::ForeignBackup:
        // The last argument is false because no action was refused here: "Nothing was changed."
        // would answer a question nobody asked.
        return foreignText(report, words, "that game is swapped, and the backup is its untouched language.pod.", false);
    case GameState::MovedGame:
        // Reads the record without a test, so a report in this state must carry one. The state
        // itself rests on it: the folder that is gone and the archives that match are both the
        // record's.
        return "The language backup " + backup + " was taken from " + quoted(report.record->gameDir)
             + ", which is gone, and the game's archives in " + quoted(report.paths.gameDir)
             + " are the ones it recorded: the game was moved or renamed.\r\nTo put it back, " + words.restore
             + " and confirm that this is that game.";
    case GameState::ModdedLanguage:
        // Both conditions are needed. An intact backup of another game, or a damaged one of this
        // game, cannot give the untouched archive back, so the text then points to a file check or
        // a reinstall.
        if (report.backup == BackupStatus::Intact && report.backupOfThisGame)
            return "The game's archives are under their own names, but language.pod is the archive a launch built, "
                   "with mods, not the game's own. The language backup " + backup + " holds the untouched one.\r\nTo "
                   "put it back, " + words.restore + ".";
        return "The game's archives are under their own names, but language.pod is the archive a launch built, with "
               "mods, not the game's own, and there is no intact language backup of this game to put the untouched "
               "one back from.\r\nLet your store client check the game's files, or reinstall Velkaranth 2.";
    case GameState::GameFolderGone: {
        std::string text = "The game's folder " + quoted(report.paths.gameDir) + " is not there.";
        // The record is tested before it is read in the line below. The sentence is left out when
        // there is no backup, or when the recorded game still exists somewhere, since the missing
        // folder is then not the backup's.
        if (report.backup != BackupStatus::Missing && report.record && report.recordedGameGone)
            text += " The language backup " + backup + " was taken from " + quoted(report.record->gameDir)
                  + ", which is gone.";
        return text + "\r\nIf you moved or renamed the game, " + words.setGameFolder("...") + " and "
             + words.restore + "; it asks before it takes the backup for that game.";
    }
    case GameState::DamagedBackup:
        // Promises no more than a restore can do: with a damaged backup the outcome depends on
        // whether the untouched archive is still in the game's folder.
        return "The game's archives are swapped, but the language backup " + backup + " is damaged ("
             + report.backupProblem + ").\r\nTo put the game back, " + words.restore
             + ": it does where the untouched language.pod is still in the game's folder, and says what is left where "
               "it is not.";
    case GameState::Interrupted:
        // Shows the raw arrangement as well as the advice, because an interrupted swap can have
        // stopped at more than one point. The next action finishes it; the player need not move
        // files by hand.
        return "A swap of the game's archives was interrupted:\r\n" + whatIsWhere(report)
             + "\r\nThe launcher finishes it the next time it acts on the game, for example when you " + words.restore
             + ".";
    case GameState::Unrecognised:
        return "The game's archives are in a state the launcher does not know, so it changes nothing:\r\n"
             + whatIsWhere(report)
             + "\r\nLet your store client check the game's files, or reinstall Velkaranth 2; the launcher then finds "
               "the game's own archives again.";
    }
    return {};
}

std::string movedGameQuestion(const GameReport& report)
{
    return "The language backup " + quoted(report.backupFile) + " was taken from "
         + quoted(report.record ? report.record->gameDir : fs::path()) + ", which is gone. The game's archives in "
         + quoted(report.paths.gameDir) + " are the ones it recorded.\r\nIs this the same game, moved or renamed? "
           "Yes restores it here.";
}

std::string archiveSizeWarning(const GameReport& report)
{
    const auto warning = [](const std::string& what) {
        return "Your dialogue file (" + what + ") does NOT \r\nhave the correct size. Please reinstall VK2 if you tried "
               "installing \r\nnon-VK2L skins yourself.";
    };
    // The archive is looked for where the state puts it: under its own name before the swap, where
    // its size must match exactly, and under language.pod after it, where only a larger file draws
    // the warning. Other states give an empty string, as it is not certain there which file is
    // which.
    if (report.state == GameState::Unswapped && report.sound.size != shippedSoundArchiveSize)
        return warning("w32" + report.paths.languageCode + "snd.pod");
    if (report.state == GameState::Swapped && report.language.size > shippedSoundArchiveSize)
        return warning("language.pod after the swap");
    return {};
}

std::string busyText(const std::string& holder)
{
    // The holder stands in the middle of the sentence, so it must be a name or a phrase such as
    // "another launcher", without a full stop.
    return "The launcher's files are in use by " + holder
         + ". Nothing was changed: try again once it has finished.";
}

std::string cancelledText() { return "Cancelled: nothing was changed."; }

std::vector<std::string> scanMemo(const ModScanResult& result, std::size_t modCount, const fs::path& modDir)
{
    std::vector<std::string> memo{"Welcome to the Velkaranth 2 MOD Launcher.",
                                  "You have " + std::to_string(modCount) + " mods in your mod dir."};
    // With an empty list the memo gives the first cause that fits, from the most basic on: no
    // folder chosen, a folder that cannot be read, then folders without the tag. A readable folder
    // with nothing in it adds no line.
    if (modCount == 0) {
        if (modDir.empty())
            memo.push_back("No mod dir is set yet: choose the folder your mods are in.");
        else if (!result.folderUnreadable.empty())
            memo.push_back("The mod dir " + quoted(modDir) + " cannot be read: " + result.folderUnreadable + ".");
        else if (result.untaggedFolders > 0)
            memo.push_back("The mod dir holds " + countOf(result.untaggedFolders, "folder")
                           + " without the [VK2L] tag: \"No VK2L tags\" lists them as mods.");
    }
    // Notes follow in the order of the scan, also when the list is empty. What subject and reason
    // hold depends on the kind, and each case uses just the fields it needs.
    for (const ScanNote& note : result.notes) {
        switch (note.kind) {
        case ScanNote::Kind::ArchiveNotUnpacked:
            memo.push_back("Mod " + note.mod + ": the archive \"" + note.subject + "\" was not unpacked: " + note.reason + ".");
            break;
        case ScanNote::Kind::FolderNotEntered:
            memo.push_back("Mod " + note.mod + ": its folder cannot be entered; it brings no files.");
            break;
        case ScanNote::Kind::LeftOut:
            memo.push_back("Mod " + note.mod + ": left out " + note.subject + ".");
            break;
        }
    }
    return memo;
}

std::vector<Message> gameFolderMessages(const GameFolderOutcome& outcome, const std::string& holder,
                                        const ActionWords& words)
{
    // The two failures return one message and end here. Only a folder that was set goes on to the
    // remarks below, and holder is used for Busy alone.
    switch (outcome.result) {
    case GameFolderOutcome::Result::NoExecutable:
        return {{Player::Kind::Error, "Could not find Velkaranth 2 executable!"}};
    case GameFolderOutcome::Result::Busy:
        return {{Player::Kind::Error, busyText(holder)}};
    case GameFolderOutcome::Result::Set:
        break;
    }
    // Both remarks can apply at once, the old game first and then the new folder. An empty result
    // means the folder was set with nothing to say about it.
    std::vector<Message> messages;
    // Changing folders does not swap the old game back, so the player has to be told which folder
    // to return to while its backup is still there.
    if (!outcome.leftSwapped.empty())
        messages.push_back({Player::Kind::Warning,
                            "The game in " + quoted(outcome.leftSwapped) + " stays swapped: its language backup belongs "
                            "to it, and the launcher now uses the new folder. To put that game back, "
                                + words.setGameFolder(outcome.leftSwapped) + " and " + words.restore + "."});
    if (!outcome.soundArchiveFound)
        messages.push_back({Player::Kind::Error, "Could not find any W32??SND.pod!"});
    return messages;
}

std::string archiveUpToDateText(const std::string& forceRebuild)
{
    // forceRebuild is the subject of "rebuilds it", so a front end has to pass the name of its
    // switch or button, not an instruction like those in ActionWords.
    return "archive up to date: neither the mods nor the backup changed since the last launch wrote it, so nothing "
           "was rebuilt (" + forceRebuild + " rebuilds it).";
}

std::string noGameProgramText(const fs::path& gameDir)
{
    return "Velkaranth 2 directory not set correctly? \r\nI remember it being : \"" + pathText(gameDir) + "\"";
}

std::string byteCount(std::uint64_t bytes)
{
    // Commas go in from the right, so the positions still to come, further left, are not shifted:
    // 1234567 becomes 1234,567 at 4 and then 1,234,567 at 1.
    std::string digits = std::to_string(bytes);
    // The index is signed on purpose: two digits start it at -1, which an unsigned type would turn
    // into a huge position. Stopping at 0 keeps 123 from becoming ,123.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}

Message installMessage(const ModInstallOutcome& outcome, const fs::path& archive, const std::string& holder)
{
    using Kind = Player::Kind;
    // This and busy are tested before the install's own result, because installMod returns in both
    // cases without having filled it in.
    if (!outcome.available)
        return {Kind::Error, "This build of the launcher cannot install mods from archives: unpack " + quoted(archive)
                                 + " into a folder of the mod folder instead."};
    if (outcome.busy)
        return {Kind::Error, busyText(holder)};
    const InstallOutcome& install = outcome.install;
    // Starts with a space because it is appended to a finished sentence. The cases that end
    // without an installed mod add it.
    const std::string nothing = " Nothing was installed.";
    switch (install.status) {
    case InstallStatus::Installed: {
        std::string text = std::string(install.replaced ? "Replaced" : "Installed") + " the mod \"" + install.name
                         + "\" in " + quoted(install.folder) + ".";
        // Without the game's names a count of 0 would read as a finding, so the text says that it
        // is not known. installMod takes those names from the language backup, so a missing or
        // unreadable one leads here.
        if (install.gameNamesKnown)
            text += " Files that replace one of the game's: " + std::to_string(install.replacingFiles) + " of "
                  + std::to_string(install.fileCount) + ".";
        else
            text += " Which of its files replace one of the game's is not known: there is no untouched language archive "
                    "to compare with.";
        text += " Top folders: " + (install.topFolders.empty() ? std::string("none") : quotedNames(install.topFolders)) + ".";
        // Told only if a folder was really dropped. A top folder that was kept already appears in
        // the list of top folders.
        if (!install.topFolder.empty() && install.topFolderDropped)
            text += " The archive's top folder \"" + install.topFolder + "\" was dropped as a wrapper.";
        return {Kind::Information, text};
    }
    case InstallStatus::Exists:
        return {Kind::Error, "A mod named \"" + install.name + "\" is there already: " + quoted(install.folder) + "."
                                 + nothing};
    case InstallStatus::Refused:
        // An empty entry means that the archive as a whole was refused. Otherwise the entry is
        // named and the reason follows "is", so reasons given with an entry must read on from
        // there.
        if (install.entry.empty())
            return {Kind::Error, quoted(archive) + " cannot be installed: " + install.reason + "." + nothing};
        return {Kind::Error, quoted(archive) + " cannot be installed: its entry \"" + install.entry + "\" is "
                                 + install.reason + "." + nothing};
    case InstallStatus::NoRoom:
        // Exact byte counts and not rounded sizes: two amounts close together could round to the
        // same text and make the refusal look wrong.
        return {Kind::Error, quoted(archive) + " needs " + byteCount(install.needed) + " bytes unpacked, but only "
                                 + byteCount(install.available) + " bytes are free there." + nothing};
    case InstallStatus::Unreadable:
        return {Kind::Error, quoted(archive) + " is not an archive the launcher can read (" + install.reason + ")."
                                 + nothing};
    case InstallStatus::BadName:
        return {Kind::Error, "\"" + install.name + "\" cannot be the name of a mod folder." + nothing};
    case InstallStatus::Cancelled:
        return {Kind::Warning, "The install of " + quoted(archive) + " was cancelled." + nothing};
    case InstallStatus::Failed:
        // Leaves the switch for the text at the end, which a status without a case would get as
        // well.
        break;
    }
    std::string reason = install.reason;
    // A reason may bring its own full stop, as "no mod folder is set." does, or lack one. Adding
    // it only where it is missing avoids both a doubled stop and a sentence running into the next.
    // back() needs the test for empty before it.
    if (!reason.empty() && reason.back() != '.')
        reason += '.';
    return {Kind::Error, quoted(archive) + " could not be installed: " + reason + nothing};
}

std::string replaceQuestion(const InstallOutcome& exists)
{
    // Takes the name and folder from the outcome that found the mod there, so the question shows
    // the folder that would really be replaced.
    return "A mod named \"" + exists.name + "\" is there already: " + quoted(exists.folder)
         + ".\r\nReplace it with the new one? The old folder is removed once the new one is complete.";
}

std::string quotedNames(const std::vector<std::string>& names)
{
    std::string text;
    // The opening quote brings the separator with it, so two names give "a", "b" and an empty list
    // gives an empty string. Callers for which an empty list is possible word that themselves, as
    // installMessage does with "none".
    for (const std::string& name : names)
        text += (text.empty() ? "\"" : ", \"") + name + "\"";
    return text;
}

std::string namesNotInListText(const fs::path& listFile, const std::vector<std::string>& names)
{
    return "The list file " + quoted(listFile) + " names mods that the list does not show: " + quotedNames(names) + ".";
}

std::string selectedModsGoneText(const std::vector<std::string>& names)
{
    // Only the words before the colon change with the number. The list should hold at least one
    // name, as an empty one would end the sentence with nothing after the colon.
    return "The selection names " + std::string(names.size() == 1 ? "a mod that is" : "mods that are")
         + " gone from the mod folder: " + quotedNames(names) + ".";
}

std::string removeQuestion(const ModINFO& mod, bool permanently)
{
    // permanently only chooses the wording and deletes nothing. It has to match what the caller
    // then does, since this question is the player's one notice here that the files cannot be
    // fetched back.
    if (permanently)
        return "Remove the mod \"" + mod.Name + "\"? Its folder " + quoted(mod.Folder)
             + " is deleted with every file in it, for good.";
    return "Remove the mod \"" + mod.Name + "\"? Its folder " + quoted(mod.Folder) + " goes to the trash.";
}

std::string removedText(const ModINFO& mod, bool permanently)
{
    // Pass the same flag as to removeQuestion, so that the report agrees with what the player
    // confirmed. The mod's name and folder are read here, so mod must still be filled in after the
    // removal.
    return "Removed the mod \"" + mod.Name + "\" (" + quoted(mod.Folder) + ")"
         + (permanently ? "." : ": its folder is in the trash.");
}

std::string topFolderQuestion(const std::string& archiveName, const std::string& topFolder)
{
    // Yes keeps the folder and No drops it, so a caller must not treat No as a cancel. The text
    // spells out what No does because the installed files end up one level higher with it.
    return "Everything in \"" + archiveName + "\" lies in the folder \"" + topFolder
         + "\", and the launcher cannot tell whether it belongs to the mod.\r\nKeep it as the mod's own folder? "
           "No drops it, and its contents become the mod.";
}

} // namespace vk2l
