// "Open folder": the current mod's folder in the desktop's file manager.

#include "app/launcher_window.h"
#include "app/mod_launcher_page.h"
#include "app/text_conversion.h"
#include "platform/errors/launcher_error.h"
#include "views/game_actions.h"

#include <QDesktopServices>
#include <QListWidget>
#include <QUrl>

namespace vk2l {

void TLauncher::onOpenModFolder()
{
    // While a scan runs on its worker thread the catalogue is being rebuilt: nothing to read.
    if (busy())
        return;
    const int row = modPage->modList->currentRow();
    if (row < 0 || row >= state().ModCount())
        return;
    const std::filesystem::path& folder = folderToOpen(state(), static_cast<std::size_t>(row));
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(toQt(folder))))
        throw LauncherError(cannotOpenFolderText(folder));
}

} // namespace vk2l
