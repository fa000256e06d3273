/*
 * Works out how a downloaded archive turns into one mod folder: which entries are refused, whether
 * a single top folder is a wrapper to drop, and what the mod is called. The caller passes each
 * entry through entryRefusal first and then to ArchiveLayout::add, which gathers joined names and
 * a few flags. Once the last entry is in, rule() judges the top folder from those flags, and
 * wrapper() combines that with the player's choice. The name, counts and lengths are built on
 * wrapper(), so callers must hand the same keep value to each of them to get answers that agree.
 */
#include "mods/install_layout.h"

#include "platform/paths/launcher_path.h"
#include "platform/paths/native_path.h"
#include "platform/text/ascii_case.h"
#include "platform/text/folded_hash.h"
#include "pod/entry_name.h"

#include <algorithm>
#include <array>
#include <unordered_set>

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

// The size must be strictly greater, so a file called just ".zip" does not match and
// modNameFromArchive cannot cut a name down to nothing.
bool endsWithIgnoringCase(std::string_view name, std::string_view extension)
{
    return name.size() > extension.size()
        && equalsIgnoringCase(name.substr(name.size() - extension.size()), extension);
}

// A name shorter than the tag gives a shorter piece, which simply compares unequal. Only the name
// is upper-cased, so modTag itself must stay in capitals.
bool isTagged(std::string_view name) { return asciiUpper(name.substr(0, modTag.size())) == modTag; }

std::string hexByte(unsigned char byte)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    return std::string("\\x") + hex[byte >> 4] + hex[byte & 0x0F];
}

// Why one component of a name cannot be stored by Windows or read back by the scan, or nothing.
std::optional<std::string> componentRefusal(std::string_view part)
{
    // The part must not be empty, because back() is read below. The limit counts bytes, not
    // characters, so a name in a non-Latin script reaches it sooner.
    if (part.size() > 255)
        return "a name of " + std::to_string(part.size()) + " bytes, longer than the 255 a file system stores";
    for (const char c : part) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            return "a name with the control character " + hexByte(byte) + ", which Windows, and so the game, cannot store";
        if (std::string_view("<>\"|?*").find(c) != std::string_view::npos)
            return std::string("a name with the character \"") + c + "\", which Windows, and so the game, cannot store";
    }
    // Only the last character matters here: "a.b" passes, "a." does not.
    if (part.back() == '.' || part.back() == ' ')
        return "a name that ends in a dot or a blank, which Windows drops";
    // The message shows the part up to its first dot, so "NUL.txt" is reported as "NUL".
    if (isWindowsDeviceName(part))
        return "a name that Windows keeps for a device (\"" + std::string(part.substr(0, part.find('.'))) + "\")";
    return std::nullopt;
}

} // namespace

std::string modNameFromArchive(const std::filesystem::path& archive)
{
    std::string name = pathText(archive.filename());
    // Cuts until no extension matches, restarting from the longest after each cut:
    // "Sky.tar.gz.zip" becomes "Sky.tar.gz" and then "Sky". Each round shortens the name, so the
    // loop ends.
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
    // Checked against the shorter list, so "Sky.tar.gz" is accepted and "Sky.gz" is not, although
    // modNameFromArchive would cut both.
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

std::string untaggedName(std::string_view name)
{
    // Takes off one tag only: "[vk2l]Sky" gives "Sky", and a bare "[VK2L]" gives an empty name,
    // which callers have to expect.
    return std::string(isTagged(name) ? name.substr(modTag.size()) : name);
}

bool isModName(std::string_view name)
{
    // A leading dot or blank is turned down here, a trailing one by componentRefusal. The tag is
    // not looked for, so callers remove it first with untaggedName.
    return isLauncherName(name) && isExtractableName(LauncherPath(std::string(name))) && name.front() != '.'
        && name.front() != ' ' && !componentRefusal(name);
}

std::size_t longestOpenablePath()
{
#ifdef _WIN32
    return 32767 - 8; // the "\\?\" form's limit, less its prefix and room for the mod's own file
#else
    return 4095; // PATH_MAX less its terminating NUL
#endif
}

std::optional<std::string> entryRefusal(std::string_view name, ArchiveEntryKind kind)
{
    // The kind is judged before the name, so a link is reported as a link whatever it is called. A
    // new ArchiveEntryKind needs its own case, or it would go on to the name checks like a plain
    // file.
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
    // Looks at the whole name, since a colon is wrong in any position: "C:x" names a drive,
    // "a.txt:b" a stream.
    if (name.find(':') != std::string_view::npos)
        return "a name with a colon (a drive or a stream)";
    const LauncherPath path{std::string(name)};
    const std::vector<std::string_view> parts = path.components();
    if (parts.empty() && kind == ArchiveEntryKind::Folder)
        return std::nullopt; // "./", the archive's own top, as tar writes it for "tar cf x.tar ."
    // Has to come before componentRefusal, which would also refuse ".." but only as a name that
    // ends in a dot.
    if (std::find(parts.begin(), parts.end(), "..") != parts.end())
        return "a name that climbs out of its folder (\"..\")";
    if (parts.empty())
        return "an empty name";
    for (const std::string_view part : parts) {
        if (std::optional<std::string> why = componentRefusal(part))
            return why;
    }
    return std::nullopt;
}

ArchiveLayout::ArchiveLayout(std::string archiveName, std::optional<std::vector<std::string>> gameEntryNames)
    : archiveName_(std::move(archiveName)), gameEntries_(std::move(gameEntryNames))
{
    // Without the game's names gameTops_ stays empty, so isGameTopName answers false for any name,
    // and rule() takes its separate branch for that case.
    if (!gameEntries_)
        return;
    std::unordered_set<std::string, FoldedHash, FoldedEqual> seen;
    // Keeps the first spelling of each top name: "Data/a" and "data/b" leave just "Data".
    for (const std::string& entry : *gameEntries_) {
        const LauncherPath path(entry);
        const std::vector<std::string_view> parts = path.components();
        if (!parts.empty() && seen.emplace(parts.front()).second)
            gameTops_.emplace_back(parts.front());
    }
}

bool ArchiveLayout::isGameTopName(std::string_view name) const
{
    return std::any_of(gameTops_.begin(), gameTops_.end(), [&](const std::string& game) { return equalsIgnoringCase(game, name); });
}

void ArchiveLayout::add(std::string_view name, ArchiveEntryKind kind)
{
    // The name is expected to have passed entryRefusal; nothing is refused here. An entry for the
    // archive's own top has no parts and leaves the layout unchanged.
    const LauncherPath path{std::string(name)};
    const std::vector<std::string_view> parts = path.components();
    if (parts.empty())
        return;
    // Joining the parts anew gives one separator whatever the archive used: "Blue/data/x.txt"
    // becomes "Blue\data\x.txt". cut() and replacingFiles rely on this form.
    std::string joined;
    for (const std::string_view part : parts)
        joined += (joined.empty() ? "" : "\\") + std::string(part);
    // Folders count as well as files, and the wrapper is still included; longestPath takes it off
    // later. Of equally long entries the first is kept.
    if (joined.size() > longest_) {
        longest_ = joined.size();
        longestEntry_ = std::string(name);
    }
    if (kind == ArchiveEntryKind::File) {
        if (parts.size() == 1)
            fileAtTop_ = true;
        files_.push_back(joined);
    }
    // Later entries are compared without letter case, so "Blue/a" and "BLUE/b" still share one
    // top, spelled "Blue".
    if (!top_)
        top_ = std::string(parts.front());
    else if (!equalsIgnoringCase(*top_, parts.front()))
        severalTops_ = true;
    if (parts.size() >= 2) {
        const std::string_view below = parts[1];
        // Only a file directly below the top counts: "Blue/00_readme.txt" marks a wrapper,
        // "Blue/docs/readme.txt" does not.
        if (parts.size() == 2 && kind == ArchiveEntryKind::File) {
            const std::string upper = asciiUpper(below);
            if (upper.find("README") != std::string::npos || upper.ends_with(".JPG"))
                topHoldsModFiles_ = true;
        }
        // Tested at any depth of entry, because an archive may list "Blue/data/x.txt" without an
        // entry for "Blue/data" itself.
        if (isGameTopName(below))
            topHoldsGameNames_ = true;
    }
}

std::optional<std::string> ArchiveLayout::topFolder() const
{
    // An archive without entries, with two different tops or with a file beside the folder has no
    // single top folder.
    if (!top_ || severalTops_ || fileAtTop_)
        return std::nullopt;
    return top_;
}

TopFolderRule ArchiveLayout::rule() const
{
    if (!topFolder())
        return TopFolderRule::None;
    // A tag settles it before any other sign. The dereference holds because topFolder() has just
    // returned a value.
    if (isTagged(*top_))
        return TopFolderRule::Drop;
    const bool wrapperSigns = topHoldsModFiles_ || topHoldsGameNames_;
    if (!gameEntries_)
        return topHoldsModFiles_ ? TopFolderRule::Drop : TopFolderRule::Ask;
    // With "data" among the game's top names, "data/x.txt" alone gives Keep, "data/readme.txt"
    // gives Ask, "Blue/data/x.txt" gives Drop and "Blue/x.bin" gives Keep.
    if (isGameTopName(*top_))
        return wrapperSigns ? TopFolderRule::Ask : TopFolderRule::Keep;
    return wrapperSigns ? TopFolderRule::Drop : TopFolderRule::Keep;
}

std::optional<std::string> ArchiveLayout::wrapper(std::optional<bool> keep) const
{
    const TopFolderRule decided = rule();
    if (decided == TopFolderRule::None)
        return std::nullopt;
    // A given choice overrides even a clear Keep or Drop. Without one, Ask counts as keeping.
    const bool drop = keep ? !*keep : decided == TopFolderRule::Drop;
    return drop ? top_ : std::nullopt;
}

std::string ArchiveLayout::modName(std::optional<bool> keep) const
{
    // One of the game's own folder names, dropped by the player's choice, names no mod.
    if (const std::optional<std::string> dropped = wrapper(keep); dropped && !isGameTopName(*dropped)) {
        std::string name = untaggedName(*dropped);
        // A wrapper called only "[VK2L]" leaves nothing after its tag, so the archive's name is
        // used instead.
        if (!name.empty())
            return name;
    }
    return archiveName_;
}

std::size_t ArchiveLayout::cut(std::optional<bool> keep) const
{
    const std::optional<std::string> dropped = wrapper(keep);
    // The bytes to skip at the front of a joined name: the wrapper "Blue" gives 5, its four
    // letters and the backslash. One number fits all the files, because spellings that differ only
    // in ASCII case are equally long.
    return dropped ? dropped->size() + 1 : 0;
}

std::uint64_t ArchiveLayout::replacingFiles(std::optional<bool> keep) const
{
    if (!gameEntries_)
        return 0;
    // The game's names are joined by backslashes just as add() joins the mod's; otherwise no
    // lookup would match.
    std::unordered_set<std::string, FoldedHash, FoldedEqual> game;
    for (const std::string& entry : *gameEntries_) {
        const LauncherPath path(entry);
        std::string joined;
        for (const std::string_view part : path.components())
            joined += (joined.empty() ? "" : "\\") + std::string(part);
        game.insert(std::move(joined));
    }
    const std::size_t from = cut(keep);
    return static_cast<std::uint64_t>(std::count_if(files_.begin(), files_.end(), [&](const std::string& file) {
        // The size test comes first because substr throws when it starts beyond the end.
        return file.size() > from && game.contains(std::string_view(file).substr(from));
    }));
}

std::vector<std::string> ArchiveLayout::installedTopNames(std::optional<bool> keep) const
{
    const std::size_t from = cut(keep);
    // Holds views into files_, which this method does not change.
    std::unordered_set<std::string_view, FoldedHash, FoldedEqual> seen;
    std::vector<std::string> tops;
    for (const std::string& file : files_) {
        if (file.size() <= from)
            continue;
        // With "Blue" dropped, "Blue\data\x.txt" leaves "data\x.txt" and so the name "data". Since
        // only files are looked at, an empty folder does not appear.
        const std::string_view rest = std::string_view(file).substr(from);
        const std::size_t end = rest.find('\\');
        if (end == std::string_view::npos)
            continue; // a file at the mod's top is no folder
        if (seen.insert(rest.substr(0, end)).second)
            tops.emplace_back(rest.substr(0, end));
    }
    return tops;
}

std::size_t ArchiveLayout::longestPath(std::optional<bool> keep) const
{
    const std::size_t from = cut(keep);
    // If the wrapper's own entry is the longest, 4 bytes for "Blue" against a cut of 5, the
    // unsigned subtraction would wrap around, so the answer is 0.
    return longest_ > from ? longest_ - from : 0;
}

} // namespace vk2l
