// "Add mod..." and archives dropped on the list: downloaded archives installed as mods.

#include "app/launcher_window.h"
#include "app/mod_launcher_page.h"
#include "app/text_conversion.h"
#include "mods/install_layout.h"
#include "platform/paths/native_path.h"
#include "views/install_actions.h"
#include "views/window_texts.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStandardPaths>

namespace vk2l {

namespace {

// Builds one filter entry, a caption, a bar and the patterns joined by semicolons: "*.a" and "*.b"
// would give "Mod archives|*.a;*.b".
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
    const std::filesystem::path& start =
        addModFolder_.start(toPath(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation)));
    const std::vector<std::filesystem::path> archives = player_.chooseFiles(texts::addModTitle, archiveFilter(), start);
    // An empty choice is passed on here too; only the install is skipped for it.
    addModFolder_.chosen(archives);
    if (!archives.empty())
        installArchives(archives);
}

void TLauncher::installArchives(const std::vector<std::filesystem::path>& archives)
{
    // busy_ goes along because dropped archives come here without passing the check in
    // onAddModClicked.
    const InstallView installed = installArchivesClicked(session_, busy_, archives);
    if (installed.lastNew) {
        // The new mod has no row until the list is read again, so this precedes the search.
        onRefreshList();
        QListWidget& list = *modPage->modList;
        // Bounded by both the catalogue and the widget, as the body indexes both with the same
        // row.
        for (int row = 0; row < state().ModCount() && row < list.count(); ++row) {
            if (state().Mods[static_cast<std::size_t>(row)].Folder.filename() != installed.lastNew->filename())
                continue;
            // Clearing runs filterRows at once through textChanged, before the row is made current
            // and scrolled to.
            if (list.isRowHidden(row))
                modPage->filterEdit->clear(); // the player sees the mod he installed
            list.setCurrentRow(row);
            list.scrollToItem(list.item(row));
        }
    }
    // Stands outside the test above, so notes are logged even when no new mod arrived.
    for (const std::string& note : installed.notes)
        addToLog(note);
}

} // namespace vk2l
