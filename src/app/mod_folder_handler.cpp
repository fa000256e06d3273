// "Open folder": the current mod's folder in the desktop's file manager.

#include "app/launcher_window.h"
#include "app/mod_launcher_page.h"
#include "app/text_conversion.h"
#include "platform/errors/launcher_error.h"
#include "platform/fs/file_ops.h"

#include <QDesktopServices>
#include <QListWidget>
#include <QUrl>

#include <system_error>

namespace vk2l {

void TLauncher::onOpenModFolder()
{
    // While a scan runs on its worker thread the catalogue is being rebuilt: nothing to read.
    if (busy())
        return;
    const int row = modPage->modList->currentRow();
    if (row < 0 || row >= state().ModCount())
        return;
    const std::filesystem::path& folder = state().Mods[static_cast<std::size_t>(row)].Folder;
    // Gone since the scan: the file manager would show an error of its own, or nothing.
    if (!directoryExists(folder)) {
        throw LauncherError(fileErrorText("Cannot open folder", folder,
                                          systemErrorText(std::make_error_code(std::errc::no_such_file_or_directory))));
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(toQt(folder))))
        throw LauncherError(fileErrorText("Cannot open folder", folder, "The desktop has no program that opens folders"));
}

} // namespace vk2l
