// "Add mod..." and archives dropped on the list: downloaded archives installed as mods.

#include "app/launcher_window.h"
#include "app/mod_launcher_page.h"
#include "app/text_conversion.h"
#include "mods/install_layout.h"
#include "platform/paths/native_path.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QStringList>

#include <optional>

namespace vk2l {

namespace {

std::string archiveFilter()
{
    std::string patterns;
    for (const std::string& pattern : modArchivePatterns())
        patterns += (patterns.empty() ? "" : ";") + pattern;
    return "Mod archives|" + patterns;
}

} // namespace

void TLauncher::onAddModClicked()
{
    if (busy())
        return;
    // The player's downloads first, then wherever he last took an archive from.
    if (addModFolder_.empty())
        addModFolder_ = toPath(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
    const std::vector<std::filesystem::path> archives =
        player_.chooseFiles("Downloaded mod archives to install", archiveFilter(), addModFolder_);
    if (archives.empty())
        return;
    addModFolder_ = archives.front().parent_path();
    installArchives(archives);
}

void TLauncher::installArchives(const std::vector<std::filesystem::path>& archives)
{
    if (busy())
        return;
    QStringList notes;
    std::optional<std::filesystem::path> lastNew;
    {
        const BusyScope installing(*this);
        for (const std::filesystem::path& archive : archives) {
            bool cancelled = false;
            const auto attempt = [&](bool replace) {
                ModInstallOutcome outcome;
                const TaskEnd end = player_.runTask("Installing " + pathText(archive.filename()), [&](Progress& progress) {
                    // Where the layout rule cannot tell, the player says whether the one top folder stays.
                    const auto askKeep = [&](const std::string& top) {
                        return player_.showMessage(Player::Kind::Question, topFolderQuestion(pathText(archive.filename()), top),
                                                   Player::Buttons::YesNo)
                            != Player::Answer::No;
                    };
                    outcome = session_.installMod(archive, {}, replace, progress,
                                                  [&progress] { return progress.stopRequested(); }, std::nullopt, askKeep);
                });
                cancelled = end == TaskEnd::Cancelled || outcome.install.status == InstallStatus::Cancelled;
                return outcome;
            };
            ModInstallOutcome outcome = attempt(false);
            if (!cancelled && outcome.install.status == InstallStatus::Exists && outcome.available && !outcome.busy) {
                if (player_.showMessage(Player::Kind::Question, replaceQuestion(outcome.install),
                                        Player::Buttons::YesNoDefaultNo)
                    != Player::Answer::Yes) {
                    notes << toQt("\"" + outcome.install.name + "\" was kept as it is: " + pathText(archive.filename())
                                  + " was not installed.");
                    continue;
                }
                outcome = attempt(true);
            }
            if (cancelled)
                break; // the player pressed Cancel: nothing of this archive stays, and no other starts
            const Message message = installMessage(outcome, archive, session_.lock().heldBy());
            if (outcome.available && !outcome.busy && outcome.install.status == InstallStatus::Installed) {
                notes << toQt(message.text);
                lastNew = outcome.install.folder;
                continue;
            }
            showMessage(message);
            if (!outcome.available || outcome.busy)
                break; // the same for every other archive
        }
    }
    if (!lastNew) {
        for (const QString& note : notes)
            modPage->readmePanel->appendPlainText(note);
        return;
    }
    onRefreshList();
    QListWidget& list = *modPage->modList;
    for (int row = 0; row < state().ModCount() && row < list.count(); ++row) {
        if (state().Mods[static_cast<std::size_t>(row)].Folder.filename() != lastNew->filename())
            continue;
        if (list.isRowHidden(row))
            modPage->filterEdit->clear(); // the player sees the mod he installed
        list.setCurrentRow(row);
        list.scrollToItem(list.item(row));
    }
    for (const QString& note : notes)
        modPage->readmePanel->appendPlainText(note);
}

} // namespace vk2l
