/*
 * Turns an archive's file name and entry names into the decisions an install needs: what the mod
 * is called, which entries are turned away and which top folder is dropped. The free functions
 * judge one name at a time and keep no state. ArchiveLayout gathers state: add() takes the entries
 * one by one, and wrapper() and modName() read what it has noted, so their answers are final only
 * after the last entry. modName() builds on wrapper(), so a tag names the mod only when its folder
 * is really dropped.
 */
#include "mods/install_layout.h"

#include "platform/paths/launcher_path.h"
#include "platform/paths/native_path.h"
#include "platform/text/ascii_case.h"
#include "pod/entry_name.h"

#include <algorithm>
#include <array>

namespace vk2l {

namespace {

// Longest first, so that ".tar.gz" goes as a whole before ".gz" alone could be taken.
constexpr std::array archiveExtensions = {".tar.gz", ".tar.bz2", ".tar.xz", ".tar.zst", ".tar.lzma", ".tgz", ".tbz",
                                          ".tbz2", ".txz", ".tzst", ".tar", ".zip", ".7z", ".rar", ".gz",
                                          ".bz2", ".xz", ".zst", ".lzma"};

// The ones an install reads: the archive formats, plain or compressed (a compressed file alone is
// no archive of a mod's folders).
constexpr std::array installedExtensions = {".zip", ".7z", ".rar", ".tar", ".tar.gz", ".tgz", ".tar.bz2", ".tbz",
                                            ".tbz2", ".tar.xz", ".txz", ".tar.zst", ".tzst", ".tar.lzma"};

// The strict ">" keeps a name that is nothing but the extension: ".zip" does not match, so cutting
// never leaves an empty name. It also keeps the subtraction from wrapping on shorter names.
bool endsWithIgnoringCase(std::string_view name, std::string_view extension)
{
    return name.size() > extension.size()
        && equalsIgnoringCase(name.substr(name.size() - extension.size()), extension);
}

// substr stops at the end of a short name, which then simply compares unequal. The tag counts in
// any letter case: "[vk2l]Sky" is tagged too.
bool isTagged(std::string_view name) { return asciiUpper(name.substr(0, modTag.size())) == modTag; }

} // namespace

std::string modNameFromArchive(const std::filesystem::path& archive)
{
    std::string name = pathText(archive.filename());
    // Each cut starts the search over, so stacked endings all go: "Sky.zip.gz" loses ".gz", then
    // ".zip", and "Sky" is left. The loop ends because every cut shortens the name.
    for (bool cut = true; cut;) {
        cut = false;
        for (const std::string_view extension : archiveExtensions) {
            if (endsWithIgnoringCase(name, extension)) {
                name.resize(name.size() - extension.size());
                cut = true;
                break;
            }
        }
    }
    return name;
}

bool isModArchiveName(const std::filesystem::path& file)
{
    const std::string name = pathText(file.filename());
    return std::any_of(installedExtensions.begin(), installedExtensions.end(),
                       [&](std::string_view extension) { return endsWithIgnoringCase(name, extension); });
}

std::vector<std::string> modArchivePatterns()
{
    std::vector<std::string> patterns;
    for (const std::string_view extension : installedExtensions)
        patterns.push_back("*" + std::string(extension));
    return patterns;
}

bool isModName(std::string_view name)
{
    // front() is undefined on an empty string, so its tests stay behind the two calls, which have
    // to turn an empty name away first.
    return isLauncherName(name) && isExtractableName(LauncherPath(std::string(name))) && name.front() != '.'
        && name.front() != ' ';
}

std::optional<std::string> entryRefusal(std::string_view name, ArchiveEntryKind kind)
{
    // The kind is judged before the name, so a link or a device is refused however harmless its
    // name looks.
    switch (kind) {
    case ArchiveEntryKind::File:
    case ArchiveEntryKind::Folder: break;
    case ArchiveEntryKind::SymbolicLink: return "a symbolic link";
    case ArchiveEntryKind::HardLink: return "a hard link";
    case ArchiveEntryKind::Device: return "a device";
    case ArchiveEntryKind::Pipe: return "a named pipe";
    case ArchiveEntryKind::Socket: return "a socket";
    case ArchiveEntryKind::Other: return "neither a file nor a folder";
    }
    if (name.empty())
        return "an empty name";
    if (name.front() == '/' || name.front() == '\\')
        return "an absolute name";
    if (name.find(':') != std::string_view::npos)
        return "a name with a colon (a drive or a stream)";
    const LauncherPath path{std::string(name)};
    const std::vector<std::string_view> parts = path.components();
    if (parts.empty() && kind == ArchiveEntryKind::Folder)
        return std::nullopt; // "./", the archive's own top, as tar writes it for "tar cf x.tar ."
    // Whole components are compared, so a file called "a..b" passes this test.
    if (std::find(parts.begin(), parts.end(), "..") != parts.end())
        return "a name that climbs out of its folder (\"..\")";
    // A folder without components has returned above; a file without any is refused here.
    const bool storable = !parts.empty() && isExtractableName(path)
                       && std::all_of(parts.begin(), parts.end(), [](std::string_view part) { return isLauncherName(part); });
    if (!storable)
        return "a name that Windows, and so the game, cannot store";
    return std::nullopt;
}

ArchiveLayout::ArchiveLayout(std::string archiveName, std::optional<std::vector<std::string>> gameTopNames)
    : archiveName_(std::move(archiveName)), gameTopNames_(std::move(gameTopNames))
{
}

void ArchiveLayout::add(std::string_view name, ArchiveEntryKind kind)
{
    const LauncherPath path{std::string(name)};
    const std::vector<std::string_view> parts = path.components();
    if (parts.empty())
        return;
    // A file with a single component lies beside any folder at the top, which rules out a wrapper.
    if (kind == ArchiveEntryKind::File) {
        ++files_;
        if (parts.size() == 1)
            fileAtTop_ = true;
    }
    // The first spelling is kept and later ones are compared with case ignored: "Art/x" and
    // "art/y" share one top. Once severalTops_ is set it stays set.
    if (!top_)
        top_ = std::string(parts.front());
    else if (!equalsIgnoringCase(*top_, parts.front()))
        severalTops_ = true;
}

std::optional<std::string> ArchiveLayout::wrapper() const
{
    // fileAtTop_ is needed although there is only one top name: an archive holding just "sky.pod"
    // would otherwise pass that file off as a wrapper folder.
    if (!top_ || severalTops_ || fileAtTop_)
        return std::nullopt;
    const std::string& top = *top_;
    // The tag wins over the game's names. With gameTopNames_ {"art"}, a lone "art" stays and a
    // lone "Sky" is dropped; a list that is present but empty drops whatever top there is.
    bool drop = false;
    if (isTagged(top))
        drop = true;
    else if (gameTopNames_)
        drop = std::none_of(gameTopNames_->begin(), gameTopNames_->end(),
                            [&](const std::string& game) { return equalsIgnoringCase(game, top); });
    else
        drop = equalsIgnoringCase(top, archiveName_);
    return drop ? top_ : std::nullopt;
}

std::string ArchiveLayout::modName() const
{
    const std::optional<std::string> dropped = wrapper();
    // A folder named just "[VK2L]" is dropped but leaves no name, so the archive's name serves.
    // The same goes for an untagged wrapper.
    if (dropped && isTagged(*dropped) && dropped->size() > modTag.size())
        return dropped->substr(modTag.size());
    return archiveName_;
}

} // namespace vk2l
