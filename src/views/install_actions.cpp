/*
 * Runs installs and removals of mods through the session and turns each outcome into notes, boxes
 * and ticks for the window to draw. An install holds the busy count from its first archive to its
 * last, while a removal only checks it. Cancelled, busy and unavailable outcomes end the whole
 * run; other refusals let the next archive have its turn. AddModFolder keeps the chooser's folder
 * between uses: start hands it out, chosen replaces it after a pick.
 */
#include "views/install_actions.h"

#include "platform/paths/native_path.h"
#include "session/launcher_session.h"
#include "session/log_texts.h"
#include "session/texts.h"
#include "views/game_actions.h"

namespace vk2l {

InstallView installArchivesClicked(LauncherSession& session, BusyCount& busy, const std::vector<std::filesystem::path>& archives)
{
    InstallView view;
    if (busy.busy())
        return view;
    // Taken after the test above, which would otherwise see this call's own count; it is held
    // until the function returns, by whichever path.
    const BusyCount::Scope installing(busy);
    Player& player = session.player;
    for (const std::filesystem::path& archive : archives) {
        bool cancelled = false;
        // Called at most twice for an archive: without replacing, then with it once the player
        // agreed. Each call sets cancelled afresh.
        const auto attempt = [&](bool replace) {
            ModInstallOutcome outcome;
            const TaskEnd end = player.runTask("Installing " + pathText(archive.filename()), [&](Progress& progress) {
                // Where the layout rule cannot tell, the player says whether the one top folder stays.
                const auto askKeep = [&](const std::string& top) {
                    // Compared with No, so an answer that is neither Yes nor No keeps the folder
                    // too.
                    return player.showMessage(Player::Kind::Question, topFolderQuestion(pathText(archive.filename()), top),
                                              Player::Buttons::YesNo)
                        != Player::Answer::No;
                };
                outcome = session.installMod(archive, {}, replace, progress, [&progress] { return progress.stopRequested(); },
                                             std::nullopt, askKeep);
            });
            // A Cancel can show in the task's end or in the install's own status; either one
            // counts.
            cancelled = end == TaskEnd::Cancelled || outcome.install.status == InstallStatus::Cancelled;
            return outcome;
        };
        ModInstallOutcome outcome = attempt(false);
        if (!cancelled && outcome.install.status == InstallStatus::Exists && outcome.available && !outcome.busy) {
            if (!player.askYesNo(Player::Kind::Question, replaceQuestion(outcome.install), Player::Answer::No)) {
                view.notes.push_back(keptModLine(outcome.install.name, archive));
                continue;
            }
            // A Cancel during this second attempt reaches the check below just as one in the first
            // does.
            outcome = attempt(true);
        }
        if (cancelled) {
            // The player pressed Cancel: nothing of this archive stays, and no other starts.
            view.notes.push_back(installCancelledLine(archive));
            break;
        }
        const Message message = installMessage(outcome, archive, session.lock().heldBy());
        // When the first of three archives installs, the second is refused and the third installs,
        // there are three notes and one box, and lastNew is the third's folder.
        if (outcome.available && !outcome.busy && outcome.install.status == InstallStatus::Installed) {
            view.notes.push_back(message.text);
            view.lastNew = outcome.install.folder;
            continue;
        }
        showMessage(player, message);
        view.notes.push_back(logLineOf(message.text));
        if (!outcome.available || outcome.busy)
            break; // the same for every other archive
    }
    return view;
}

RemoveView removeModClicked(LauncherSession& session, const BusyCount& busy, std::vector<bool> ticks, std::size_t row)
{
    RemoveView view;
    if (busy.busy() || row >= session.state.Mods.size())
        return view;
    // A copy, not a reference, because the log line below still needs the mod after the session
    // has removed it.
    const ModINFO mod = session.state.Mods[row];
    if (!session.player.askYesNo(Player::Kind::Question, removeQuestion(mod), Player::Answer::No))
        return view;
    if (!session.removeMod(row)) {
        session.player.error(busyText(session.lock().heldBy()));
        return view;
    }
    // The flag is cleared, not erased, so the other ticks still match the rows as they were before
    // the removal.
    if (row < ticks.size())
        ticks[row] = false;
    view.removed = true;
    view.ticks = std::move(ticks);
    view.log = removedText(mod);
    return view;
}

const std::filesystem::path& AddModFolder::start(const std::filesystem::path& downloads)
{
    if (last_.empty())
        last_ = downloads;
    return last_;
}

void AddModFolder::chosen(const std::vector<std::filesystem::path>& archives)
{
    // An empty pick keeps the folder. Of several archives the first decides.
    if (!archives.empty())
        last_ = archives.front().parent_path();
}

} // namespace vk2l
