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

// The name less a leading "[VK2L]" tag (letter case ignored), as a mod's name never holds it.
std::string untaggedName(std::string_view name);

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
// "..", and only names that the launcher reads back and Windows (and so the game) can store: each
// component at most 255 bytes, none of < > : " | ? * nor a control character, no trailing dot
// or blank, no device name. Only plain files and folders.
std::optional<std::string> entryRefusal(std::string_view name, ArchiveEntryKind kind);

// The longest path, in bytes, that the mod scan can open on this system.
std::size_t longestOpenablePath();

// What the layout rule makes of an archive's one top folder.
enum class TopFolderRule {
    None, // the entries do not all lie in one folder: installed as they are
    Keep, // the mod's own folder (one of the game's, or holding nothing that marks a wrapper)
    Drop, // a wrapper: tagged, or holding the mod's readme or screenshot, or the game's top names
    Ask,  // the rule cannot tell: the player decides (kept unless told otherwise)
};

// Follows the entries as they come and tells, at the end, whether everything lies in one folder at
// the top that is a wrapper to drop, the mod's name, and what the mod would change in the game.
class ArchiveLayout {
public:
    // gameEntryNames: the entry names of the game's untouched language archive, whose top names
    // an archive of a mod has at its top too; nothing when they are not known.
    ArchiveLayout(std::string archiveName, std::optional<std::vector<std::string>> gameEntryNames);

    void add(std::string_view name, ArchiveEntryKind kind);

    std::uint64_t fileCount() const { return files_.size(); }

    // The one folder at the top when every entry lies in it, as the archive first spells it.
    std::optional<std::string> topFolder() const;
    TopFolderRule rule() const;

    // The top folder dropped, given the player's choice where the rule cannot tell (or where the
    // player overrides it: keep true keeps it, false drops it); nothing when it stays.
    std::optional<std::string> wrapper(std::optional<bool> keep = std::nullopt) const;

    // The mod's name: a dropped wrapper's, less its tag ("[VK2L]X" names the mod X), unless it is
    // one of the game's top names; otherwise the archive's.
    std::string modName(std::optional<bool> keep = std::nullopt) const;

    // With that wrapper dropped: how many files replace a file of the game, and the names at the
    // top of the mod, in the archive's order.
    std::uint64_t replacingFiles(std::optional<bool> keep = std::nullopt) const;
    std::vector<std::string> installedTopNames(std::optional<bool> keep = std::nullopt) const;

    // The most bytes any entry's path has below the mod's folder, the wrapper dropped.
    std::size_t longestPath(std::optional<bool> keep = std::nullopt) const;
    std::string longestEntry() const { return longestEntry_; }

private:
    bool isGameTopName(std::string_view name) const;
    std::size_t cut(std::optional<bool> keep) const;

    std::string archiveName_;
    std::optional<std::vector<std::string>> gameEntries_;
    std::vector<std::string> gameTops_;
    std::optional<std::string> top_; // the one top name so far
    bool severalTops_ = false;
    bool fileAtTop_ = false;
    bool topHoldsModFiles_ = false;  // a readme or a screenshot right below the one top folder
    bool topHoldsGameNames_ = false; // one of the game's top names right below it
    std::vector<std::string> files_; // the files' names, joined by backslashes
    std::size_t longest_ = 0;
    std::string longestEntry_;
};

} // namespace vk2l
