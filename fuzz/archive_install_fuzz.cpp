// Any bytes as a mod archive that the player downloaded, installed into a mod folder as "Add
// mod..." and `vk2l-cli install` do. Whatever the archive holds:
// - the install writes nothing outside the mod folder (a canary folder beside it and the folder
//   above stay as they were, the archive itself included), and leaves no install folder behind;
// - it never makes a link or a special file below the mod folder;
// - it adds one whole mod or nothing: on success exactly one new mod folder, holding exactly the
//   archive's plain file entries (with or without the one top folder they may all share), each
//   with its contents; on any other outcome the mod folder is exactly as before;
// - the same bytes installed again over the mod give the same mod, and a replace stopped halfway
//   keeps the old one.
// What the mod must hold is read here from the archive with libarchive itself, not through the
// install code.

#include "fuzz_support.h"
#include "mods/mod_install.h"
#include "platform/paths/launcher_path.h"
#include "platform/paths/native_path.h"
#include "platform/text/ascii_case.h"
#include "platform/text/utf8_text.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using namespace vk2l;
using namespace vk2l::fuzz;

// A few kilobytes that claim, or inflate to, gigabytes are not installed here: the sandbox lies in
// memory, and the install's own free-space checks have unit tests of their own.
constexpr std::uint64_t unpackedLimit = 4 << 20;
constexpr std::size_t entryLimit = 2000;

const std::string modTagText = "[VK2L]";

// A name as the game's file system sees where it lands: its components, letter case folded.
std::string landing(std::string_view name)
{
    std::string key;
    const LauncherPath path{std::string(name)};
    for (const std::string_view part : path.components()) {
        if (!key.empty())
            key += '/';
        key += asciiUpper(part);
    }
    return key;
}

// The part of a landing place below its top folder ("" for one at the top).
std::string belowTop(const std::string& key)
{
    const std::size_t slash = key.find('/');
    return slash == std::string::npos ? std::string() : key.substr(slash + 1);
}

std::string topOf(const std::string& key) { return key.substr(0, key.find('/')); }

// Whether a name reaches out of the folder it is unpacked into, on Linux or on Windows.
bool leavesFolder(std::string_view name)
{
    if (!name.empty() && (name.front() == '/' || name.front() == '\\'))
        return true;
    if (name.find(':') != std::string_view::npos)
        return true;
    const LauncherPath path{std::string(name)};
    for (const std::string_view part : path.components()) {
        if (part == "..")
            return true;
    }
    return false;
}

// The archive as libarchive reads it, with the readers the launcher enables for downloads.
struct Listing {
    bool tooBig = false;       // beyond the limits above: not installed
    bool whole = false;        // read to its end
    bool forbidden = false;    // an entry that no install may make: a link, a special file, a name
                               // that leaves the folder
    std::map<std::string, std::string> files; // landing place -> contents of the last entry there
    std::set<std::string> folders;            // landing places of folder entries
};

Listing listArchive(const fs::path& file)
{
    Listing listing;
    const std::unique_ptr<archive, int (*)(archive*)> owned(archive_read_new(), archive_read_free);
    archive* reader = owned.get();
    archive_read_support_format_zip(reader);
    archive_read_support_format_7zip(reader);
    archive_read_support_format_rar(reader);
    archive_read_support_format_rar5(reader);
    archive_read_support_format_tar(reader);
    archive_read_support_filter_gzip(reader);
    archive_read_support_filter_bzip2(reader);
    archive_read_support_filter_xz(reader);
    archive_read_support_filter_lzma(reader);
    archive_read_support_filter_zstd(reader);
    if (archive_read_open_filename(reader, file.c_str(), 1 << 16) != ARCHIVE_OK)
        return listing;

    std::uint64_t unpacked = 0;
    std::size_t entries = 0;
    archive_entry* entry = nullptr;
    std::string buffer(1 << 16, '\0');
    for (;;) {
        const int status = archive_read_next_header(reader, &entry);
        if (status == ARCHIVE_EOF)
            break;
        if (status < ARCHIVE_WARN)
            return listing;
        if (++entries > entryLimit) {
            listing.tooBig = true;
            return listing;
        }
        const char* utf8 = archive_entry_pathname_utf8(entry);
        const char* raw = archive_entry_pathname(entry);
        std::string name = utf8 != nullptr ? utf8 : raw != nullptr ? raw : "";
        // A zip's unflagged names that are not UTF-8 are in code page 437, as the packers of old
        // wrote them; the launcher reads them so (a name of other bytes it refuses).
        if (!isUtf8(name) && (archive_format(reader) & ARCHIVE_FORMAT_BASE_MASK) == ARCHIVE_FORMAT_ZIP)
            name = utf8FromCodePage437(name);
        const bool linked = archive_entry_hardlink(entry) != nullptr;
        const auto type = archive_entry_filetype(entry);
        if (linked || (type != AE_IFREG && type != AE_IFDIR) || leavesFolder(name))
            listing.forbidden = true;
        if (type == AE_IFDIR && !linked) {
            listing.folders.insert(landing(name));
            continue;
        }
        if (type != AE_IFREG || linked)
            continue;

        const bool sized = archive_entry_size_is_set(entry) != 0;
        const auto headerSize = static_cast<std::uint64_t>(archive_entry_size(entry));
        if (sized && headerSize > unpackedLimit) {
            listing.tooBig = true;
            return listing;
        }
        std::string content;
        for (;;) {
            const la_ssize_t got = archive_read_data(reader, buffer.data(), buffer.size());
            if (got < 0)
                return listing;
            if (got == 0)
                break;
            content.append(buffer.data(), static_cast<std::size_t>(got));
            if (content.size() > unpackedLimit) {
                listing.tooBig = true;
                return listing;
            }
        }
        // A sparse entry may end in a hole, which the reader does not hand out: the file still has
        // its header's size.
        if (sized && content.size() < headerSize)
            content.resize(headerSize, '\0');
        unpacked += content.size();
        if (unpacked > unpackedLimit) {
            listing.tooBig = true;
            return listing;
        }
        listing.files[landing(name)] = std::move(content);
    }
    listing.whole = true;
    return listing;
}

// What lies below a folder: each path (joined by "/") with its kind, its number of names for a
// file (more than one: a hard link) and a file's contents.
struct Item {
    TreeItem::Kind kind = TreeItem::Other;
    nlink_t names = 1;
    std::string content;
    friend bool operator==(const Item&, const Item&) = default;
};
using Tree = std::map<std::string, Item>;

Tree snapshot(const fs::path& folder)
{
    Tree tree;
    for (const TreeItem& found : treeBelow(folder)) {
        Item& item = tree[found.path];
        item.kind = found.kind;
        if (found.kind != TreeItem::File)
            continue;
        const fs::path file = folder / found.path;
        struct stat info {};
        if (::lstat(file.c_str(), &info) != 0)
            broken("the fuzz target can read its own folders", file.string());
        item.names = info.st_nlink;
        item.content = readFile(file);
    }
    return tree;
}

std::string describe(const Tree& tree)
{
    std::string text;
    for (const auto& [path, item] : tree)
        text += "\n    " + path + (item.kind == TreeItem::Folder ? "/" : "") + " (" + std::to_string(item.content.size()) + " bytes)";
    return text;
}

// The items of a tree at prefix and below it, less that prefix, taken out of the tree.
Tree takeBelow(Tree& tree, const std::string& prefix)
{
    Tree taken;
    for (auto it = tree.begin(); it != tree.end();) {
        if (it->first == prefix || it->first.starts_with(prefix + "/")) {
            taken[it->first.substr(std::min(it->first.size(), prefix.size() + 1))] = std::move(it->second);
            it = tree.erase(it);
        } else {
            ++it;
        }
    }
    return taken;
}

// A mod folder with one mod in it, a canary folder beside it, and one above them both. All but
// the mod folder must look the same after every install, whatever it installed.
class Sandbox {
public:
    Sandbox()
    {
        fs::create_directories(modDir / (modTagText + "Kept") / "art");
        writeFile(modDir / (modTagText + "Kept") / "art" / "kept.tex", "kept");
        fs::create_directories(box / "canary");
        writeFile(box / "canary" / "kept.txt", "beside the mod folder");
        writeFile(sandbox() / "above.txt", "above the mod folder");
        writeFile(archive, "");
        outside_ = snapshot(sandbox());
        before_ = takeBelow(outside_, "box/Mods");
        before_.erase("");
    }

    const fs::path box = sandbox() / "box";
    const fs::path modDir = box / "Mods";
    const fs::path archive = box / "Fuzz Mod.zip";

    void take(std::string_view bytes)
    {
        writeFile(archive, bytes);
        outside_["box/Fuzz Mod.zip"].content = bytes;
    }

    InstallOutcome install(bool replace, const std::function<bool()>& stopRequested) const
    {
        // The game's language archive has these at its top, so a top folder of another name is a
        // wrapper to drop.
        const ModInstall request{archive, modDir, {}, replace, std::vector<std::string>{"art", "world", "data", "EN"}, std::nullopt, {}};
        return installModArchive(request, noProgress(), stopRequested);
    }

    // The mod folder's items after an install, once everything else is checked as it was.
    Tree modFolderAfter(const char* install) const
    {
        Tree now = snapshot(sandbox());
        Tree mods = takeBelow(now, "box/Mods");
        FUZZ_REQUIRE(now == outside_, std::string(install) + ": nothing changes outside the mod folder; there now:" + describe(now));
        mods.erase("");
        for (const auto& [path, item] : mods) {
            FUZZ_REQUIRE(item.kind == TreeItem::File || item.kind == TreeItem::Folder,
                         std::string(install) + ": no link and no special file below the mod folder: " + path);
            FUZZ_REQUIRE(item.names == 1, std::string(install) + ": no file below the mod folder is a hard link: " + path);
        }
        return mods;
    }

    void requireUnchanged(const char* install, const InstallOutcome& outcome) const
    {
        const Tree mods = modFolderAfter(install);
        FUZZ_REQUIRE(mods == before_, std::string(install) + " (status " + std::to_string(static_cast<int>(outcome.status)) + ", "
                                          + outcome.entry + " " + outcome.reason + ") leaves the mod folder as it was; there now:"
                                          + describe(mods));
    }

    // The one new mod folder; the mods that were there before stay as they were.
    Tree newMod(const char* install, const InstallOutcome& outcome) const
    {
        Tree mods = modFolderAfter(install);
        const std::string folderName = modTagText + outcome.name;
        FUZZ_REQUIRE(outcome.folder == modDir / folderName, std::string(install) + ": the mod's folder is its tag and name: "
                                                                + outcome.folder.string() + " for " + outcome.name);
        Tree mod = takeBelow(mods, folderName);
        FUZZ_REQUIRE(mod.erase("") == 1, std::string(install) + ": the mod folder is there: " + folderName + describe(mods));
        FUZZ_REQUIRE(mods == before_, std::string(install) + ": the one new thing is the mod; beside it now:" + describe(mods));
        return mod;
    }

private:
    Tree outside_; // below the sandbox, but for the mod folder
    Tree before_;  // below the mod folder
};

// Where the files and folders of an archive land in the mod.
struct Layout {
    std::map<std::string, std::string> files; // landing place -> contents
    std::set<std::string> folders;            // the folder entries, and the folders on the way to any entry
};

void addFoldersOnTheWay(std::set<std::string>& folders, const std::string& key)
{
    for (std::size_t slash = key.find('/'); slash != std::string::npos; slash = key.find('/', slash + 1))
        folders.insert(key.substr(0, slash));
}

Layout asListed(const Listing& listing)
{
    Layout layout{listing.files, listing.folders};
    for (const auto& [key, content] : listing.files)
        addFoldersOnTheWay(layout.folders, key);
    for (const std::string& key : listing.folders)
        addFoldersOnTheWay(layout.folders, key);
    return layout;
}

// Without the one top folder that holds every file, when there is one.
std::optional<Layout> unwrapped(const Listing& listing)
{
    std::set<std::string> tops;
    for (const auto& [key, content] : listing.files)
        tops.insert(topOf(key));
    if (tops.size() != 1 || listing.files.contains(*tops.begin()))
        return std::nullopt;
    Listing inside;
    for (const auto& [key, content] : listing.files)
        inside.files[belowTop(key)] = content;
    for (const std::string& key : listing.folders) {
        if (topOf(key) == *tops.begin() && !belowTop(key).empty())
            inside.folders.insert(belowTop(key));
    }
    return asListed(inside);
}

// The mod holds exactly the archive's files, each with its contents, laid out as listed or without
// the top folder around them all; and no folder that does not come from the archive.
void requireHoldsTheArchive(const Tree& mod, const Listing& listing)
{
    Layout found;
    for (const auto& [path, item] : mod) {
        if (item.kind == TreeItem::File)
            found.files[landing(path)] = item.content;
        else
            found.folders.insert(landing(path));
    }
    std::optional<Layout> expected = asListed(listing);
    if (found.files != expected->files)
        expected = unwrapped(listing);
    FUZZ_REQUIRE(expected && found.files == expected->files,
                 "the mod holds the archive's files, each with its contents, and no other file; it holds:" + describe(mod));
    for (const std::string& folder : found.folders)
        FUZZ_REQUIRE(expected->folders.contains(folder), "every folder of the mod comes from the archive: " + folder);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Sandbox box;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    box.take(bytes);
    const Listing listing = listArchive(box.archive);
    if (listing.tooBig)
        return -1; // not worth keeping: every mutation of it is as slow

    const InstallOutcome first = box.install(false, {});
    if (first.status != InstallStatus::Installed) {
        box.requireUnchanged("an install that did not go through", first);
        if (first.status == InstallStatus::Exists)
            FUZZ_REQUIRE(equalsIgnoringCase(pathText(first.folder.filename()), modTagText + "Kept"),
                         "only a mod that is there is in the way: " + first.folder.string());
        return 0;
    }
    FUZZ_REQUIRE(!listing.forbidden, "an archive with a link, a special file or a name that leaves its folder is not installed");
    FUZZ_REQUIRE(listing.whole, "an archive that libarchive cannot read to its end is not installed");
    const Tree mod = box.newMod("the install", first);
    requireHoldsTheArchive(mod, listing);

    int asked = 0;
    const InstallOutcome again = box.install(true, [&] { return ++asked < 0; });
    FUZZ_REQUIRE(again.status == InstallStatus::Installed && again.replaced && again.folder == first.folder,
                 "the same archive installs again over its mod: status " + std::to_string(static_cast<int>(again.status)) + " "
                     + again.reason + " " + again.folder.string());
    FUZZ_REQUIRE(box.newMod("the install over it", again) == mod, "the same archive gives the same mod again");

    // Stopped at one of the questions that the last install asked: the old mod stays whole.
    if (asked > 0) {
        const int stopAt = static_cast<int>(std::hash<std::string_view>{}(bytes) % static_cast<std::size_t>(asked)) + 1;
        int asking = 0;
        const InstallOutcome stopped = box.install(true, [&] { return ++asking == stopAt; });
        FUZZ_REQUIRE(stopped.status == InstallStatus::Cancelled,
                     "a stop at question " + std::to_string(stopAt) + " of " + std::to_string(asked) + " cancels");
        FUZZ_REQUIRE(box.newMod("a cancelled install over it", first) == mod,
                     "a cancelled install leaves the old mod as it was");
    }

    fs::remove_all(first.folder);
    return 0;
}
