/*
 * Gathers what can be said about one mod, partly copied from its catalogue entry and partly looked
 * up on disk during the call.
 */
#include "mods/mod_details.h"

#include "platform/errors/launcher_error.h"
#include "platform/fs/file_search.h"
#include "platform/paths/native_path.h"

namespace vk2l {

ModDetails modDetails(const ModINFO& mod)
{
    ModDetails details;
    details.name = mod.Name;
    details.folder = mod.Folder;
    if (mod.Readme)
        details.readme = *mod.Readme;
    if (mod.HasScreenshot)
        details.screenshot = mod.Screenshot;
    details.fileCount = mod.Files.size();
    for (const LauncherPath& file : mod.Files) {
        std::error_code error;
        // The error_code form keeps one missing file from ending the whole call: it is listed in
        // unreadable and adds nothing to totalSize, though fileCount still includes it.
        const std::uintmax_t size = std::filesystem::file_size(below(mod.Folder, file), error);
        if (error)
            details.unreadable.push_back(file.text() + ": " + systemErrorText(error));
        else
            details.totalSize += size;
    }
    // The same archives the scan would unpack: "*.pod" files directly in the folder.
    for (FileSearch archives(mod.Folder / "*.pod", 47); archives.found(); archives.next())
        details.waitingArchives.push_back(archives.rec().Name);
    return details;
}

} // namespace vk2l
