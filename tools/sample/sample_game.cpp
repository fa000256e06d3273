/*
 * Builds on disk a small game folder, a folder of mods and a shell script that plays the game's
 * part. Archives are made by writing their files to a hidden source folder, packing that with
 * BuildPod and removing it again. The pieces depend on each other through names: one mod replaces
 * an entry that languageEntries generates, and two mods share a file so that they conflict. File
 * contents are fixed or computed from an index, so repeated runs give the same text for the same
 * arguments.
 */
#include "sample_game.h"

#include "platform/fs/file_ops.h"
#include "platform/errors/launcher_error.h"
#include "pod/pod_builder.h"
#include "platform/fs/remove_tree.h"

#include <cctype>
#include <fstream>
#include <string_view>

namespace vk2l::sample {

namespace fs = std::filesystem;

namespace {

// Makes the parent folders as needed, so callers can name nested files directly. Binary mode keeps
// the "\r\n" in readmes and settings as written. A file that can't be opened is caught by the
// check at the end too, since writing to an unopened stream sets its fail state.
void writeText(const fs::path& file, const std::string& contents)
{
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << contents;
    if (!out)
        throw LauncherError("Cannot write file \"" + file.string() + "\"");
}

// The game's own language and dialogue files, as names the game would have.
constexpr const char* languageFolders[] = {"EN", "dialogue", "dialogue\\town", "ui", "ui\\fonts", "world\\names"};

// A mod's folder name as the list shows it: without its tag, in whichever letter case.
std::string listedName(const std::string& folder)
{
    // Has to stay in capitals, because the loop below raises only the folder's letters before
    // comparing. "[vk2l]Lowercase Tag" gives "Lowercase Tag", while "Untagged Music" differs at
    // its first character and comes back whole.
    constexpr std::string_view tag = "[VK2L]";
    if (folder.size() < tag.size())
        return folder;
    for (std::size_t i = 0; i < tag.size(); ++i) {
        // The cast matters for names with non-ASCII bytes: toupper is undefined for negative
        // values other than EOF, and char may be signed.
        if (std::toupper(static_cast<unsigned char>(folder[i])) != tag[i])
            return folder;
    }
    return folder.substr(tag.size());
}

} // namespace

// Everything follows from the index, so the same count gives the same entries, and a larger count
// only adds to the end. The index in each file name keeps names unique although the folders
// repeat.
std::vector<std::pair<std::string, std::string>> languageEntries(std::size_t count)
{
    std::vector<std::pair<std::string, std::string>> entries;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string folder = languageFolders[i % std::size(languageFolders)];
        std::string name = folder + "\\text" + std::to_string(i) + (i % 3 == 0 ? ".dlg" : ".txt");
        std::string contents = "line " + std::to_string(i) + ": ";
        // Adds 0 to 49 copies of one letter, so that contents differ in length as well as in text;
        // entries 0, 50, 100 and so on add none.
        contents.append(i % 50, static_cast<char>('a' + i % 26));
        entries.emplace_back(std::move(name), std::move(contents));
    }
    return entries;
}

std::string sampleSettings()
{
    // The entries under the names the settings page reads, with values a player would have set,
    // most of them other than the page's defaults, so that the page shows them loaded.
    return "[Graphics]\r\n"
           "gamePIXX=1024\r\n"
           "gamePIXY=768\r\n"
           "gameBPP=16\r\n"
           "bumpMapFlag=1\r\n"
           "gameRenderShadows=1\r\n"
           "textureDetail=0\r\n"
           "reflectionFlag=1\r\n"
           "GameBrightness=0.65\r\n"
           "showVideoOptionsAtStartup=0\r\n"
           "firstTimeFlag=0\r\n"
           "showTutorials=1\r\n"
           "subtitleMode=1\r\n"
           "useAGPFlag=1\r\n"
           "autoLockOnAttacker=1\r\n"
           "bloodFlag=1\r\n"
           "quimbyFlag=0\r\n"
           "[HDR]\r\n"
           "FilmGrain=1\r\n"
           "[Sound]\r\n"
           "Channels=2\r\n"
           "Bits=16\r\n"
           "Hz=22050\r\n"
           "AccelEnabled=1\r\n"
           "Mute=0\r\n"
           "MaxSwLatency=0.3\r\n"
           "[Cheats]\r\n"
           "DisplayHudCheat=1\r\n"
           "GodModeCheat=0\r\n"
           "UnlimitedAmmoCheat=0\r\n"
           "TimeFactor=1.5\r\n";
}

// Files already in the folder under these names are overwritten. The system folder is made first
// and whatever the options say, so a game without a settings file still has it.
void makeGame(const fs::path& folder, const GameOptions& options)
{
    fs::create_directories(folder / "system");
    if (options.executable != nullptr)
        writeText(folder / options.executable, "MZ stand-in for the game's program\n");
    if (options.settingsFile)
        writeText(folder / "system" / "morva.ini", sampleSettings());

    // The language archive, packed by the launcher's own builder from a tree of its entries.
    const fs::path tree = folder / ".language-source";
    for (const auto& [name, contents] : languageEntries(options.languageEntries)) {
        std::string native = name;
        // Entry names use backslashes, which are ordinary characters in a POSIX file name. Without
        // this step "ui\fonts\text4.txt" would become one oddly named file at the top of the tree
        // instead of a file two folders down.
        for (char& c : native) {
            if (c == '\\')
                c = '/';
        }
        writeText(tree / native, contents);
    }
    // The archive is written beside the source tree, not inside it, so it can't become one of its
    // own entries. The tree may go only after BuildPod has returned.
    BuildPod(tree, folder / "language.pod");
    RemoveTree(tree);

    if (options.soundArchive) {
        // The game checks this size; a sparse file has it without taking the space.
        const fs::path sound = folder / ("W32" + options.languageCode + "SND.POD");
        // The temporary stream closes at the end of this statement, so the four bytes are on file
        // before resize_file extends it. With a named stream still open, they could be written
        // after the resize. The code "EN" gives the name W32ENSND.POD.
        std::ofstream(sound, std::ios::binary) << "POD3";
        fs::resize_file(sound, 306'502'071);
    }
}

void makeMods(const fs::path& folder, const JpegEncoder& jpeg, const fs::path& demoRecord)
{
    // Stays empty when there is no encoder, and the other overload then leaves out the
    // screenshots. Wrapping an empty encoder regardless would give a painter that looks usable and
    // throws std::bad_function_call when called.
    ScreenshotPainter paint;
    // Capturing by reference is enough: the painter is used only during the call below, and jpeg
    // outlives it. The mod's name is dropped, so these pictures are plain colour.
    if (jpeg)
        paint = [&jpeg](const Screenshot& shot) { return jpeg(shot.width, shot.height, shot.colour); };
    makeMods(folder, paint, demoRecord);
}

void makeMods(const fs::path& folder, const ScreenshotPainter& paint, const fs::path& demoRecord)
{
    // One row of the table below. The folder name includes its tag, and file paths are relative to
    // the mod's folder with forward slashes.
    struct Mod {
        const char* folder;
        const char* readme; // nullptr: none
        int width, height;  // screenshot; 0: none
        std::uint32_t colour;
        std::vector<std::pair<const char*, const char*>> files;
    };
    // One paragraph a line: the launcher's memo wraps them at its width.
    const std::string recordNote = demoRecord.empty()
        ? std::string("In this demo the game is a script that writes what it was asked to start.\r\n")
        : "The game here is a script. After Launch! it writes what it was asked to start, and every entry of "
          "the archive the game would load, to:\r\n" + demoRecord.string() + "\r\n"
          "\r\n"
          "Try it: press Backup, tick Blue Skies and Night Sky (both replace the day sky), then press Launch! and "
          "answer Yes to the conflict warning. Restore puts the game back.\r\n"
          "\r\n"
          "This demo plays on a sample game and sample mods in a folder of their own: your own game, mods and "
          "settings are not touched.\r\n";
    // Some rows rely on others: Blue Skies and Night Sky both bring art/sky/day.tex, which makes
    // the conflict the demo's readme describes. Rows with an empty file list still get a folder,
    // and the Skin Pack Archive row gets its archive after the loop.
    const Mod mods[] = {
        {"[VK2L]Demo notes", nullptr, 640, 360, 0x2A4A6A, {}},
        {"[VK2L]Crimson Armour", "Crimson Armour 1.2\r\nRed armour for the town guard.\r\n", 640, 480, 0xB0202A,
         {{"art/textures/guard_armour.tex", "crimson armour"}, {"art/textures/guard_helm.tex", "crimson helm"}}},
        {"[VK2L]Blue Skies", "Blue Skies\r\nA clearer sky over the valley.\r\n", 800, 600, 0x3070D0,
         {{"art/sky/day.tex", "blue sky"}, {"art/sky/dusk.tex", "dusk sky"}}},
        {"[VK2L]Night Sky", "Night Sky\r\nStars instead of the day sky. Clashes with Blue Skies.\r\n", 480, 640, 0x101840,
         {{"art/sky/day.tex", "starry sky"}, {"art/sky/moon.tex", "moon"}}},
        {"[VK2L]Portrait Pack", "New faces for the dialogue windows.\r\n", 400, 400, 0xC08040,
         {{"ui/portraits/elder.tex", "elder"}, {"ui/portraits/smith.tex", "smith"}, {"ui/portraits/guard.tex", "guard"}}},
        {"[VK2L]Louder Birds", "Birdsong in the morning.\r\n", 1280, 720, 0x40A040,
         {{"sound/ambient/birds.wav", "tweet"}}},
        {"[vk2l]Lowercase Tag", "A tag in small letters is a tag too.\r\n", 0, 0, 0, {{"ui/fonts/readable.fnt", "font"}}},
        {"[VK2L]Town Names", "Better names for the towns (replaces a language file).\r\n", 0, 0, 0,
         {{"world/names/text5.txt", "Northwatch\r\nSouthmere\r\n"}}},
        {"[VK2L]Skin Pack Archive", "A mod that comes as an archive: the launcher unpacks it and asks about "
                                    "its world folder.\r\n", 640, 480, 0x806020, {}},
        {"[VK2L]Quiet Mod", nullptr, 0, 0, 0, {{"sound/music/theme.ogg", "hush"}}},
        {"Untagged Textures", "Shows only with \"No VK2L tags\" ticked.\r\n", 640, 480, 0x707070,
         {{"art/textures/stone.tex", "stone"}}},
        {"Untagged Music", nullptr, 0, 0, 0, {{"sound/music/battle.ogg", "drums"}}},
    };
    // Each mod's folder is made explicitly, because a row without readme, picture or files would
    // otherwise leave none.
    for (const Mod& mod : mods) {
        const fs::path modFolder = folder / mod.folder;
        fs::create_directories(modFolder);
        const std::string name = mod.folder;
        // Demo notes has nullptr as its readme in the table, since its text depends on demoRecord
        // and is put together above. Renaming that row without changing this comparison would lose
        // its readme without an error.
        if (name == "[VK2L]Demo notes")
            writeText(modFolder / "readme.txt", "Demo notes\r\n" + recordNote);
        else if (mod.readme != nullptr)
            writeText(modFolder / "readme.txt", mod.readme);
        // Needs both a size in the table and a painter. listedName removes the tag, so the painter
        // for "[VK2L]Night Sky" is given "Night Sky".
        if (mod.width > 0 && paint)
            writeText(modFolder / "screenshot.jpg", paint({listedName(name), mod.width, mod.height, mod.colour}));
        for (const auto& [file, contents] : mod.files)
            writeText(modFolder / file, contents);
    }
    // The archive mod: its files come packed, with a "world" folder the scan asks about.
    const fs::path packed = folder / ".skin-pack-source";
    writeText(packed / "art" / "textures" / "cloak.tex", "patterned cloak");
    writeText(packed / "world" / "town" / "banner.tex", "banner");
    // Runs after the loop, which has made the target folder. The source folder lies among the mods
    // while packing, so it is removed right afterwards and doesn't stay behind as another folder
    // beside them.
    BuildPod(packed, folder / "[VK2L]Skin Pack Archive" / "skinpack.pod");
    RemoveTree(packed);
}

void writeRunner(const fs::path& script, const fs::path& record, const fs::path& vk2lPod, const fs::path& gameArchive)
{
    // Makes a path one literal word for the shell: nothing is special inside single quotes except
    // the quote itself, which closes the string, adds an escaped quote and opens it again. A
    // folder named it's becomes 'it'\''s', and spaces or dollar signs need no care.
    const auto quoted = [](const fs::path& path) {
        std::string text = "'";
        for (const char c : path.string())
            text += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return text + "'";
    };
    // Looked up at each start: the launcher's swap renames the archive, in another letter case.
    writeText(script, "#!/bin/sh\n"
                      "# Stands in for Wine and the game in the launcher's demo.\n"
                      "archive=$(find " + quoted(gameArchive.parent_path()) + " -maxdepth 1 -type f -iname "
                          + quoted(gameArchive.filename()) + " | sort | head -n 1)\n"
                      "{\n"
                      "    echo \"Started: $(date)\"\n"
                      "    echo \"Asked to start: $*\"\n"
                      "    echo \"In the folder: $(pwd)\"\n"
                      "    echo \"The game's archive $archive holds:\"\n"
                      "    " + quoted(vk2lPod) + " list \"$archive\"\n"
                      "} > " + quoted(record) + " 2>&1\n");
    // A file made by ofstream has no execute bit, so the script couldn't be started directly
    // without this. The flags add up to mode 0755 and replace the former mode. In the script, ">"
    // starts the record afresh at each run, and "2>&1" puts errors from the listing there too.
    fs::permissions(script, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
                                | fs::perms::others_read | fs::perms::others_exec);
}

} // namespace vk2l::sample
