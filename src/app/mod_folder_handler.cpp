// "Open folder": the current mod's folder in the desktop's file manager.

#include "app/launcher_window.h"
#include "app/mod_launcher_page.h"
#include "platform/errors/launcher_error.h"
#include "platform/process/folder_opener.h"
#include "views/game_actions.h"

#include <QElapsedTimer>
#include <QListWidget>
#include <QTimer>

#include <memory>

namespace vk2l {

namespace {

// How long the opener is watched: a desktop without a program for folders makes it fail within
// a moment; one still running after this has started something (perhaps the file manager itself).
constexpr qint64 watchedFor = 10000;

} // namespace

void TLauncher::onOpenModFolder()
{
    // While a scan runs on its worker thread the catalogue is being rebuilt: nothing to read.
    if (busy())
        return;
    const int row = modPage->modList->currentRow();
    if (row < 0 || row >= state().ModCount())
        return;
    const std::filesystem::path folder = folderToOpen(state(), static_cast<std::size_t>(row));
    auto opener = std::make_shared<FolderOpener>();
    if (const std::string reason = opener->start(folder); !reason.empty())
        throw LauncherError(cannotOpenFolderText(folder, reason));
    // Watched without holding up the window; a failure is said in a box when it comes.
    auto* watch = new QTimer(this);
    watch->setInterval(50);
    auto since = std::make_shared<QElapsedTimer>();
    since->start();
    connect(watch, &QTimer::timeout, this, [this, watch, opener, since, folder] {
        const std::optional<std::string> ended = opener->ended();
        if (!ended && since->elapsed() < watchedFor)
            return;
        watch->stop();
        watch->deleteLater();
        if (ended && !ended->empty())
            guarded([&] { player_.error(cannotOpenFolderText(folder, *ended)); });
    });
    watch->start();
}

} // namespace vk2l
