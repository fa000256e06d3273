#include "launch/archive_swap.h"

#include "launch/game_files.h"
#include "platform/fs/file_ops.h"
#include "platform/errors/launcher_error.h"
#include "platform/paths/native_path.h"

namespace vk2l {

namespace fs = std::filesystem;

fs::path languageSlot(const LauncherState& state) { return state.GameDir / "language.pod"; }

fs::path soundSlot(const LauncherState& state) { return state.GameDir / pathFromText("w32" + state.LanguageCode + "snd.pod"); }

namespace {

fs::path swapName(const LauncherState& state) { return state.GameDir / "lang.pod"; }

[[noreturn]] void cannotSwap(const std::string& reason)
{
    throw LauncherError("The game's archives could not be swapped. " + reason);
}

// A copy that the launcher's own backup depends on: complete, the same size as its source, and
// on the disk before anything relies on it. A failed copy leaves no part of itself behind.
FileOpResult checkedCopy(const fs::path& source, const fs::path& target)
{
    FileOpResult copied = copyFile(source, target);
    if (!copied)
        return copied;
    const std::uint64_t expected = fileSize(source);
    if (fileSize(target) != expected) {
        deleteFile(target);
        return {std::make_error_code(std::errc::io_error),
                fileErrorText("Cannot copy file", target, "The copy is not the size of the original")};
    }
    return copied;
}

std::string fileSizeWarning(const std::string& what)
{
    return "Your dialogue file (" + what + ") does NOT \r\nhave the correct size. Please reinstall VK2 if you tried "
           "installing \r\nnon-VK2L skins yourself.";
}

} // namespace

void swapGameArchives(const LauncherState& state)
{
    const fs::path language = languageSlot(state);
    const fs::path sound = soundSlot(state);
    const fs::path parked = swapName(state);
    if (!fileExists(language))
        cannotSwap(fileErrorText("Cannot find file", language, "No such file"));
    if (!fileExists(sound))
        cannotSwap(fileErrorText("Cannot find file", sound, "No such file"));
    if (fileExists(parked))
        cannotSwap(fileErrorText("Cannot rename file", language, "\"lang.pod\" is in the way"));

    if (const FileOpResult first = renameFile(language, parked); !first)
        cannotSwap(first.message);
    if (const FileOpResult second = renameFile(sound, language); !second) {
        renameFile(parked, language);
        cannotSwap(second.message);
    }
    if (const FileOpResult third = renameFile(parked, sound); !third) {
        renameFile(language, sound);
        renameFile(parked, language);
        cannotSwap(third.message);
    }
}

bool Backup(const LauncherState& state, Player& player)
{
    if (state.GameDir.empty()) {
        player.warning("Velkaranth 2 dir not set!");
        return false;
    }
    if (fileSize(languageSlot(state)) > largestLanguageArchive) {
        player.error("Language.pod is too big to be an original language.pod!\r\n"
                     "Please either rename the files to their original names,\r\n"
                     "or reinstall Velkaranth 2 from scratch.");
        return false;
    }
    const fs::path backup = languageBackupPath(state.LauncherDir);
    if (const FileOpResult copied = checkedCopy(languageSlot(state), backup); !copied) {
        player.error("The language backup could not be made, so nothing was swapped.\r\n" + copied.message);
        return false;
    }
    try {
        swapGameArchives(state);
    } catch (const LauncherError&) {
        // Without the swap, a backup would make the buttons claim the swapped state.
        deleteFile(backup);
        throw;
    }
    player.warning("Language.pod backup completed.\r\nW32" + state.LanguageCode + "SND.POD and LANGUAGE.POD swapped.");
    return true;
}

bool Restore(const LauncherState& state, Player& player)
{
    // Without a game folder the swap would rename files of whatever folder is current.
    if (state.GameDir.empty()) {
        player.warning("Velkaranth 2 dir not set!");
        return false;
    }
    swapGameArchives(state);
    const fs::path backup = languageBackupPath(state.LauncherDir);
    if (const FileOpResult copied = checkedCopy(backup, languageSlot(state)); !copied) {
        // The backup is the only untouched language archive: it stays, and so does the swapped
        // state that the buttons show.
        swapGameArchives(state);
        player.error("The original language.pod could not be restored; the language backup is kept.\r\n"
                     + copied.message);
        return false;
    }
    deleteFile(backup);
    player.warning("W32" + state.LanguageCode + "snd.pod and language.pod swapped.\r\nOriginal language.pod restored.");
    return true;
}

void CheckGameArchives(const LauncherState& state, bool backupEnabled, Player& player)
{
    if (state.GameDir.empty())
        return;
    if (backupEnabled) {
        if (fileSize(soundSlot(state)) != shippedSoundArchiveSize)
            player.warning(fileSizeWarning("w32" + state.LanguageCode + "snd.pod"));
    } else if (fileSize(languageSlot(state)) > shippedSoundArchiveSize) {
        player.warning(fileSizeWarning("language.pod after the swap"));
    }
}

} // namespace vk2l
