#include "mods/mod_scan.h"

#include "platform/fs/remove_tree.h"
#include "mods/text_lines.h"
#include "platform/text/ascii_case.h"
#include "platform/fs/file_ops.h"
#include "platform/fs/file_search.h"
#include "platform/fs/folder_walk.h"
#include "platform/errors/launcher_error.h"
#include "platform/paths/native_path.h"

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

// Lets the walks of the file lists keep the window alive without moving the scan's own count.
class PumpOnly : public Progress {
public:
    PumpOnly(Progress& inner, std::uint64_t done) : inner_(inner), done_(done) {}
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
        if (!FileSearch(skin.folder, faDirectory).found())
            continue;
        const std::string text = "Mod : " + mod.Name + "\r\n" + skin.detected + "\r\n" + skin.question + "\r\n"
                               + "(Selecting yes will remove the directory from the mod)";
        if (player.askYesNo(Player::Kind::Warning, text))
            RemoveTree(fs::path(".") / skin.folder);
    }
}

// Unpacks and deletes each archive lying in the mod folder, which is the current folder.
void prepareArchives(const ModINFO& mod, std::unique_ptr<TPOD>& currentPod, Player& player, Progress& progress,
                     std::vector<std::string>& memo)
{
    for (FileSearch archives("*.pod", 47); archives.found(); archives.next()) {
        const fs::path archive = pathFromText(archives.rec().Name);
        currentPod = std::make_unique<TPOD>();
        if (!currentPod->Open(archive)) {
            // Never unpacked, so never deleted, and no question follows it.
            memo.push_back("Mod " + mod.Name + ": the archive \"" + archives.rec().Name + "\" was not unpacked: "
                           + std::string(refusalText(currentPod->refusal())) + ".");
            continue;
        }
        currentPod->ExtractAll(progress);
        currentPod->Close();
        deleteFile(archive); // a failure leaves it to be unpacked, and asked about, again next time
        askSkinQuestions(mod, player);
    }
}

bool hasArchives() { return FileSearch("*.pod", 47).found(); }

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

ModScanResult ScanMods(const ModScan& scan, std::vector<ModINFO>& mods, std::unique_ptr<TPOD>& currentPod,
                       Player& player)
{
    mods.clear();
    ModScanResult result;
    std::vector<std::string> notes;
    // An empty mod folder, or one that cannot be entered, has no mods: nothing is searched,
    // unpacked or deleted in whatever folder is current instead.
    if (!scan.modDir.empty() && setCurrentDir(scan.modDir)) {
        const fs::path root = getCurrentDir();
        std::vector<std::string> folderNames;
        for (FileSearch search(root / (scan.untagged ? "*" : "[VK2L]*"), faDirectory); search.found(); search.next()) {
            if ((search.rec().Attr & faDirectory) != 0)
                folderNames.push_back(search.rec().Name);
        }

        const std::unique_ptr<Progress> progress = player.startProgress("Reading the mods");
        for (std::size_t k = 0; k < folderNames.size(); ++k) {
            progress->stage("Reading the mods", folderNames.size());
            progress->advance(k);
            ModINFO& mod = mods.emplace_back();
            mod.Name = displayName(folderNames[k]);
            mod.Folder = root / pathFromText(folderNames[k]);
            if (!setCurrentDir(mod.Folder)) {
                mod.Readme.emplace();
                notes.push_back("Mod " + mod.Name + ": its folder cannot be entered; it brings no files.");
                continue;
            }
            if (FileSearch screenshot("*.jpg", 47); screenshot.found()) {
                mod.HasScreenshot = true;
                mod.Screenshot = mod.Folder / pathFromText(screenshot.rec().Name);
            }
            mod.Readme.emplace();
            if (FileSearch readme("readme*.txt", 47); readme.found())
                mod.Readme = readTextLines(pathFromText(readme.rec().Name));
            if (scan.prepareArchives)
                prepareArchives(mod, currentPod, player, *progress, notes);
            else if (hasArchives())
                result.waitingArchives.push_back(mod.Name);
            PumpOnly pump(*progress, k);
            std::vector<std::string> skipped;
            mod.Files = modFiles(mod.Folder, pump, skipped);
            for (const std::string& left : skipped)
                notes.push_back("Mod " + mod.Name + ": left out " + left + ".");
        }
    }
    result.memo = {"Welcome to the Velkaranth 2 MOD Launcher.",
                   "You have " + std::to_string(mods.size()) + " mods in your mod dir."};
    result.memo.insert(result.memo.end(), notes.begin(), notes.end());
    return result;
}

} // namespace vk2l
