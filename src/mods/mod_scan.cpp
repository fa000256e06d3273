#include "mods/mod_scan.h"

#include "platform/fs/remove_tree.h"
#include "mods/text_lines.h"
#include "platform/text/ascii_case.h"
#include "platform/fs/file_ops.h"
#include "platform/fs/file_search.h"
#include "platform/fs/folder_listing.h"
#include "platform/fs/folder_walk.h"
#include "platform/errors/launcher_error.h"
#include "platform/paths/native_path.h"

#include <string_view>
#include <unordered_map>

namespace vk2l {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view tag = "[VK2L]";

// The skin-mod questions, asked after each archive a mod brings along. The first one's wording
// differs from the others, and each stays exactly as players know it.
struct SkinQuestion {
    const char* folder;
    const char* detected;
    const char* question;
};
constexpr SkinQuestion skinQuestions[] = {
    {"world", "\\WORLD directory detected! ", "Is this a simple skin mod, no changes to the world or dialogue?"},
    {"data", "\\DATA directory detected! ", "Is this a simple skin mod (no changes to the world or dialogue)?"},
    {"en", "\\EN directory detected! ", "Is this a simple skin mod (no changes to the world or dialogue)?"},
};

// Gives the walks of the file lists their steps (where a stop is taken) without moving the
// scan's own count.
class StepsOnly : public Progress {
public:
    StepsOnly(Progress& inner, std::uint64_t done) : inner_(inner), done_(done) {}
    void stage(const std::string&, std::uint64_t) override {}
    void advance(std::uint64_t) override { inner_.advance(done_); }

private:
    Progress& inner_;
    std::uint64_t done_;
};

std::string displayName(const std::string& folderName)
{
    return asciiUpper(folderName).starts_with(tag) ? folderName.substr(tag.size()) : folderName;
}

void askSkinQuestions(const ModINFO& mod, Player& player)
{
    for (const SkinQuestion& skin : skinQuestions) {
        const FileSearch found(mod.Folder / skin.folder, faDirectory);
        if (!found.found())
            continue;
        const std::string text = "Mod : " + mod.Name + "\r\n" + skin.detected + "\r\n" + skin.question + "\r\n"
                               + "(Selecting yes will remove the directory from the mod)";
        // Yes removes the folder for good: a player pressing Enter through the boxes keeps it.
        if (player.askYesNo(Player::Kind::Warning, text, Player::Answer::No))
            RemoveTree(mod.Folder / pathFromText(found.rec().Name));
    }
}

// Each archive lying in the mod's folder (listed as listing), in listing order.
std::vector<fs::path> archivesOf(const ModINFO& mod, const std::vector<FolderEntry>& listing)
{
    std::vector<fs::path> archives;
    for (FileSearch search(listing, "*.pod", 47); search.found(); search.next())
        archives.push_back(mod.Folder / pathFromText(search.rec().Name));
    return archives;
}

void noteRefused(const ModINFO& mod, const fs::path& archive, const TPOD& pod, std::vector<ScanNote>& notes)
{
    notes.push_back({ScanNote::Kind::ArchiveNotUnpacked, mod.Name, pathText(archive.filename()),
                     std::string(refusalText(pod.refusal()))});
}

// Unpacks and deletes each archive lying in the mod's folder.
void prepareArchives(const ModINFO& mod, const std::vector<fs::path>& archives, std::unique_ptr<TPOD>& currentPod,
                     Player& player, Progress& progress, std::vector<ScanNote>& notes)
{
    for (const fs::path& archive : archives) {
        currentPod = std::make_unique<TPOD>();
        if (!currentPod->Open(archive)) {
            // Never unpacked, so never deleted, and no question follows it.
            noteRefused(mod, archive, *currentPod, notes);
            continue;
        }
        // Half an archive unpacked over the mod's folder could not be taken back: no stop in here.
        const StopsHeld wholeArchive(progress);
        currentPod->ExtractAll(progress);
        currentPod->Close();
        deleteFile(archive); // a failure leaves it to be unpacked, and asked about, again next time
        askSkinQuestions(mod, player);
    }
}

// Without preparing: whether an archive waits to be unpacked. One the reader refuses never will
// be, so it does not wait (and does not hold up the mod).
bool hasWaitingArchives(const ModINFO& mod, const std::vector<fs::path>& archives, std::vector<ScanNote>& notes)
{
    bool waiting = false;
    for (const fs::path& archive : archives) {
        TPOD pod;
        if (pod.Open(archive))
            waiting = true;
        else
            noteRefused(mod, archive, pod, notes);
    }
    return waiting;
}

std::vector<LauncherPath> filesOf(FolderWalk& walk, std::vector<WalkedFolder> folders, std::vector<std::string>& skipped)
{
    // The mod folder's own files are never part of the list: the folder found last takes its
    // place at the front, as the launcher has always ordered it.
    folders.front() = std::move(folders.back());
    folders.pop_back();

    std::vector<LauncherPath> files;
    for (WalkedFolder& folder : folders) {
        for (const std::string& name : walk.files(folder)) {
            const std::string upper = asciiUpper(name);
            if (upper.ends_with("JPG") || upper.find("README") != std::string::npos)
                continue;
            files.push_back(folder.relative / name);
        }
    }
    skipped.insert(skipped.end(), walk.skipped().begin(), walk.skipped().end());
    return files;
}

// The scan has listed each mod's folder, and the folder of mods around it, already: the walk
// starts from that listing instead of listing and opening the folder again.
std::vector<LauncherPath> listedModFiles(const fs::path& modFolder, std::vector<FolderEntry> listing,
                                         const std::optional<FileIdentity>& identity, Progress& progress,
                                         std::vector<std::string>& skipped)
{
    FolderWalk walk("scan", WalkFaults::Skip, progress);
    return filesOf(walk, walk.folders(modFolder, std::move(listing), identity), skipped);
}

} // namespace

std::vector<LauncherPath> modFiles(const fs::path& modFolder, Progress& progress, std::vector<std::string>& skipped)
{
    FolderWalk walk("scan", WalkFaults::Skip, progress);
    std::vector<WalkedFolder> folders;
    try {
        folders = walk.folders(modFolder);
    } catch (const LauncherError& unlisted) {
        skipped.push_back(pathText(modFolder) + ": " + systemErrorText(unlisted.cause()));
        return {};
    }
    return filesOf(walk, std::move(folders), skipped);
}

ModScanResult ScanMods(const ModScan& scan, std::vector<ModINFO>& mods, std::unique_ptr<TPOD>& currentPod,
                       Player& player)
{
    mods.clear();
    ModScanResult result;
    // An empty mod folder, or one that is not there, has no mods: nothing is searched, unpacked
    // or deleted anywhere else instead.
    if (scan.modDir.empty())
        return result;
    const fs::path root = resolveCase(scan.modDir);
    // The listing also says why a chosen folder gives no mods: not there, or not readable.
    std::error_code unreadable;
    const std::vector<FolderEntry> entries = listFolder(root.empty() ? scan.modDir : root, ListDetail::Kinds, unreadable);
    if (unreadable)
        result.folderUnreadable = systemErrorText(unreadable);
    if (unreadable || root.empty())
        return result;
    if (!scan.untagged) {
        for (const FolderEntry& entry : entries) {
            if (entry.kind == EntryKind::Folder && !hiddenByName(entry.name)
                && !asciiUpper(entry.name).starts_with(tag))
                ++result.untaggedFolders;
        }
    }
    // Each mod's folder, with what the listing tells of it.
    std::vector<const FolderEntry*> modEntries;
    {
        std::unordered_map<std::string_view, const FolderEntry*> byName;
        for (const FolderEntry& entry : entries)
            byName.emplace(entry.name, &entry);
        for (FileSearch search(entries, scan.untagged ? "*" : "[VK2L]*", faDirectory); search.found(); search.next()) {
            if ((search.rec().Attr & faDirectory) != 0)
                modEntries.push_back(byName.at(search.rec().Name));
        }
    }
    const std::optional<FileIdentity> rootIdentity = fileIdentity(root);

    std::optional<bool> allowed;
    const auto preparing = [&] {
        if (!allowed)
            allowed = scan.prepareArchives && (!scan.mayPrepare || scan.mayPrepare());
        return *allowed;
    };
    Progress* const progress = scan.progress != nullptr ? scan.progress : &noProgress();
    for (std::size_t k = 0; k < modEntries.size(); ++k) {
        progress->stage("Reading the mods", modEntries.size());
        progress->advance(k);
        const std::string& folderName = modEntries[k]->name;
        ModINFO& mod = mods.emplace_back();
        mod.Name = displayName(folderName);
        mod.Folder = root / pathFromText(folderName);
        // One listing for the screenshot's, the readme's and the archives' searches.
        std::error_code unlisted;
        std::vector<FolderEntry> listing = listFolder(mod.Folder, ListDetail::Full, unlisted);
        if (unlisted) {
            mod.Readme.emplace();
            result.notes.push_back({ScanNote::Kind::FolderNotEntered, mod.Name, pathText(mod.Folder),
                                    systemErrorText(unlisted)});
            continue;
        }
        if (FileSearch screenshot(listing, "*.jpg", 47); screenshot.found()) {
            mod.HasScreenshot = true;
            mod.Screenshot = mod.Folder / pathFromText(screenshot.rec().Name);
        }
        mod.Readme.emplace();
        if (FileSearch readme(listing, "readme*.txt", 47); readme.found())
            mod.Readme = readTextLines(mod.Folder / pathFromText(readme.rec().Name));
        bool unpacked = false;
        if (const std::vector<fs::path> archives = archivesOf(mod, listing); !archives.empty()) {
            if (preparing()) {
                prepareArchives(mod, archives, currentPod, player, *progress, result.notes);
                unpacked = true;
            } else if (hasWaitingArchives(mod, archives, result.notes)) {
                result.waitingArchives.push_back(mod.Name);
            }
        }
        StepsOnly steps(*progress, k);
        std::vector<std::string> skipped;
        // What an archive unpacked (and a skin question removed) is not in the listing taken before.
        mod.Files = unpacked ? modFiles(mod.Folder, steps, skipped)
                             : listedModFiles(mod.Folder, std::move(listing),
                                              listedFolderIdentity(mod.Folder, *modEntries[k], rootIdentity), steps,
                                              skipped);
        for (const std::string& left : skipped)
            result.notes.push_back({ScanNote::Kind::LeftOut, mod.Name, left, {}});
    }
    return result;
}

} // namespace vk2l
