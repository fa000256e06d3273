/*
 * Moves the game's two archives among the three names in GameSlots purely by renaming. One routine
 * trades the two names and rolls back on a failed rename; the other starts from wherever the files
 * are now and steps them to their targets. Both end by flushing the folder that holds the language
 * slot, so both slots' renames are expected to happen there.
 */
#include "launch/archive_swap.h"

#include "platform/errors/launcher_error.h"
#include "platform/fs/file_ops.h"

namespace vk2l {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void cannotSwap(const std::string& reason)
{
    throw LauncherError("The game's archives could not be swapped. " + reason);
}

fs::path gameFolderOf(const GameSlots& slotPaths) { return slotPaths.language.parent_path(); }

} // namespace

void swapGameArchives(const GameSlots& slotPaths)
{
    const fs::path& language = slotPaths.language;
    const fs::path& sound = slotPaths.sound;
    const fs::path& parked = slotPaths.parked;
    if (!fileExists(language))
        cannotSwap(fileErrorText("Cannot find file", language, "No such file"));
    if (!fileExists(sound))
        cannotSwap(fileErrorText("Cannot find file", sound, "No such file"));
    if (fileExists(parked))
        cannotSwap(fileErrorText("Cannot rename file", language, "\"lang.pod\" is in the way"));

    if (const FileOpResult first = renameFile(language, parked); !first)
        cannotSwap(first.message);
    // From here a failure must put the parked archive back, since the language name now stands
    // empty.
    if (const FileOpResult second = renameFile(sound, language); !second) {
        renameFile(parked, language);
        cannotSwap(second.message);
    }
    // Undoing runs in reverse: the sound archive has to leave the language name before the parked
    // one can return to it.
    if (const FileOpResult third = renameFile(parked, sound); !third) {
        renameFile(language, sound);
        renameFile(parked, language);
        cannotSwap(third.message);
    }
    flushFolder(gameFolderOf(slotPaths)).orThrow();
}

void arrangeGameArchives(const GameSlots& slotPaths, fs::path languageFile, fs::path otherFile, const fs::path& languageTarget)
{
    const fs::path otherTarget = languageTarget == slotPaths.language ? slotPaths.sound : slotPaths.language;
    const auto isFree = [&](const fs::path& name) { return name != languageFile && name != otherFile; };
    // The path is updated only after its rename succeeds, and isFree reads the same variables, so
    // each step judges the current places.
    const auto move = [](fs::path& file, const fs::path& to) {
        renameFile(file, to).orThrow();
        file = to;
    };
    // Two files among three names: there is always a free name to step through.
    for (int step = 0; step < 3 && (languageFile != languageTarget || otherFile != otherTarget); ++step) {
        // With the two files in each other's slots, neither target is free: the language archive
        // parks, the other takes its target, then the language archive takes its own, three
        // renames.
        if (languageFile != languageTarget && isFree(languageTarget))
            move(languageFile, languageTarget);
        else if (otherFile != otherTarget && isFree(otherTarget))
            move(otherFile, otherTarget);
        else if (languageFile != slotPaths.parked && isFree(slotPaths.parked))
            move(languageFile, slotPaths.parked);
        else
            move(otherFile, slotPaths.parked);
    }
    flushFolder(gameFolderOf(slotPaths)).orThrow();
}

} // namespace vk2l
