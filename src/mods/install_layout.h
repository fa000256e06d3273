#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vk2l {

// How the entries of a downloaded archive become one mod folder: its name, the wrapper folder that
// many archives put around everything, and which entries a mod may not bring.

inline constexpr std::string_view modTag = "[VK2L]";

// The archive's file name less its archive extensions, as players name the mod after the download:
// "Blue Skies.tar.xz" -> "Blue Skies", "Armour 1.2.zip" -> "Armour 1.2". Other dots stay.
std::string modNameFromArchive(const std::filesystem::path& archive);

// Whether name can be a mod's name: one folder name that the game's file system can store, that
// is not hidden, and that does not begin or end with a blank.
bool isModName(std::string_view name);

// Whether the file's name ends in an extension of the archives an install reads (".zip", ".7z",
// ".rar", ".tar" plain or compressed, ".tgz" and the like), letter case ignored.
bool isModArchiveName(const std::filesystem::path& file);
// Those extensions as file patterns ("*.zip"), for a file chooser's filter.
std::vector<std::string> modArchivePatterns();

enum class ArchiveEntryKind { File, Folder, SymbolicLink, HardLink, Device, Pipe, Socket, Other };

// Why an entry may not be installed ("an absolute name", "a symbolic link", ...), or nothing.
// Names are checked as extraction checks every archive entry: nothing absolute, no drive colon, no
// "..", nothing that Windows (and so the game) cannot store; only plain files and folders.
std::optional<std::string> entryRefusal(std::string_view name, ArchiveEntryKind kind);

// Follows the entries as they come and tells, at the end, whether everything lies in one folder at
// the top that is a wrapper to drop, and the mod's name.
class ArchiveLayout {
public:
    // gameTopNames: the names at the top of the game's language archive (its backup), which an
    // archive of a mod has at its top too; nothing when they are not known.
    ArchiveLayout(std::string archiveName, std::optional<std::vector<std::string>> gameTopNames);

    void add(std::string_view name, ArchiveEntryKind kind);

    std::uint64_t fileCount() const { return files_; }

    // The top folder to drop, as the archive first spells it: when every entry lies in one folder
    // that is tagged "[VK2L]", or that the game's archive does not have at its top (when that is
    // unknown: one named like the archive, letter case ignored).
    std::optional<std::string> wrapper() const;

    // The mod's name: a dropped wrapper "[VK2L]X" names the mod X; otherwise the archive's name.
    std::string modName() const;

private:
    std::string archiveName_;
    std::optional<std::vector<std::string>> gameTopNames_;
    std::optional<std::string> top_; // the one top name so far
    bool severalTops_ = false;
    bool fileAtTop_ = false;
    std::uint64_t files_ = 0;
};

} // namespace vk2l
