/*
 * Runs whole installs on archives made for each test and then looks at the disk. The fixture makes
 * an archive in its download folder, installs it into its mod folder, and lists what is there
 * afterwards, hidden folders included, so the outcome returned can be held against what was really
 * written. Later tests break an install off, by a cancel or by killing a child process, and check
 * that no mod is left and which abandoned folders the next install clears away.
 */
#include "made_archive.h"
#include "mods/install_layout.h"
#include "mods/mod_install.h"
#include "mods/mod_scan.h"
#include "platform/fs/unique_handle.h"
#include "platform/seams/task.h"
#include "support/run_program.h"
#include "support/scripted_player.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <map>
#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace vk2l {
namespace {

namespace fs = std::filesystem;
using test::MadeEntry;
using test::MadeFormat;
using test::TempFolder;

using Kind = MadeEntry::Kind;

// A download folder, a mod folder, and beside them a folder no install may touch.
struct InstallFixture {
    // The folder outside lies beside Mods, so a name that climbs one level out of Mods would land
    // in it. A climb out of a folder within Mods would end in Mods itself, where mods() shows it.
    InstallFixture()
    {
        root.makeFolder("Mods");
        root.write("outside/sentinel.txt", "untouched");
    }

    fs::path make(const std::string& archiveName, MadeFormat format, const std::vector<MadeEntry>& entries) const
    {
        // The file's name matters, since a mod is named after its archive when neither a name is
        // given nor a wrapper dropped.
        const fs::path archive = fs::path(root / "downloads") / archiveName;
        fs::create_directories(archive.parent_path());
        test::makeArchive(archive, format, entries);
        return archive;
    }

    // By default the game is known to have the top names art and world. Passing nullopt, or {},
    // means that the game's names are not known, and an empty name leaves the choice to the
    // install.
    InstallOutcome install(const fs::path& archive, std::optional<std::vector<std::string>> gameTop = std::vector<std::string>{"art", "world"},
                           std::string name = {}, bool replace = false) const
    {
        return installModArchive({archive, modDir(), std::move(name), replace, std::move(gameTop), std::nullopt, {}});
    }

    fs::path modDir() const { return root / "Mods"; }
    std::vector<std::string> mods() const { return test::treeOf(modDir().string()); }
    std::vector<std::string> outside() const { return test::treeOf(root / "outside"); }

    // Every file below folder with its contents.
    std::map<std::string, std::string> filesBelow(const fs::path& folder) const
    {
        // Folders end in a slash in the listing and are left out, so an empty folder does not show
        // here. Tests that care about folders compare mods() instead.
        std::map<std::string, std::string> found;
        for (const std::string& name : test::treeOf(folder.string())) {
            if (!name.ends_with("/"))
                found[name] = test::readFile((folder / name).string());
        }
        return found;
    }

    TempFolder root;
};

// Gives a failed test the word for a status, where the number alone would have to be looked up.
const char* statusName(InstallStatus status)
{
    switch (status) {
    case InstallStatus::Installed: return "Installed";
    case InstallStatus::Exists: return "Exists";
    case InstallStatus::Refused: return "Refused";
    case InstallStatus::NoRoom: return "NoRoom";
    case InstallStatus::Unreadable: return "Unreadable";
    case InstallStatus::BadName: return "BadName";
    case InstallStatus::Cancelled: return "Cancelled";
    case InstallStatus::Failed: return "Failed";
    }
    return "?";
}

// Each case checks the name, the folder and the contents of the files together: a wrapper dropped
// wrongly would show in the paths, and a format read wrongly in the contents.
TEST(ModInstall, EachFormatBecomesOneModFolderWithOrWithoutItsWrapper)
{
    const std::vector<std::string> gameTop = {"art", "world"};
    const struct {
        const char* what;
        const char* archive;
        MadeFormat format;
        std::vector<MadeEntry> entries;
        std::optional<std::vector<std::string>> gameTop;
        // The name without its tag. It is the archive's name, or the wrapper's where one is
        // dropped: green-hills.zip becomes "Green Hills", and the folder "[VK2L]Crimson Armour"
        // loses its tag.
        const char* name;
        // The complete set of files, so one too many fails as well as one missing. For the sparse
        // entry this is "head" followed by 69996 zero bytes, 70000 in all.
        std::map<std::string, std::string> files;
    } cases[] = {
        {"a zip with a wrapper folder", "Blue Skies.zip", MadeFormat::ZipDeflated,
         {{"Blue Skies/", "", Kind::Folder}, {"Blue Skies/art/sky.tex", "blue"}, {"Blue Skies/readme.txt", "read me"}},
         gameTop, "Blue Skies", {{"art/sky.tex", "blue"}, {"readme.txt", "read me"}}},
        {"a rar with a wrapper folder", "Green Fields.rar", MadeFormat::RarStored,
         {{"Green Fields/", "", Kind::Folder}, {"Green Fields/art/grass.tex", "green"}, {"Green Fields/readme.txt", "grass"}},
         gameTop, "Green Fields", {{"art/grass.tex", "green"}, {"readme.txt", "grass"}}},
        {"a 7z without one", "Night Sky.7z", MadeFormat::SevenZip,
         test::files({{"art/sky.tex", "night"}, {"world/moon.tex", "moon"}, {"readme.txt", "dark"}}), gameTop, "Night Sky",
         {{"art/sky.tex", "night"}, {"world/moon.tex", "moon"}, {"readme.txt", "dark"}}},
        {"a tar.xz whose tagged top folder names the mod", "crimson-1.2.tar.xz", MadeFormat::TarXz,
         test::files({{"[VK2L]Crimson Armour/world/armour.tex", "red"}, {"[VK2L]Crimson Armour/shot.jpg", "jpg"}}), std::nullopt,
         "Crimson Armour", {{"world/armour.tex", "red"}, {"shot.jpg", "jpg"}}},
        {"a top folder that the game has too stays, in any case", "Art Fix.zip", MadeFormat::ZipStored,
         test::files({{"ART/fix.tex", "fix"}}), gameTop, "Art Fix", {{"ART/fix.tex", "fix"}}},
        {"without the game's names, a top folder without readme or screenshot stays", "Sky Pack.tar.gz", MadeFormat::TarGz,
         test::files({{"sky pack/art/a.tex", "a"}}), std::nullopt, "Sky Pack", {{"sky pack/art/a.tex", "a"}}},
        {"a wrapper around the game's names goes and names the mod", "green-hills.zip", MadeFormat::ZipDeflated,
         test::files({{"Green Hills/art/grass.tex", "g"}}), gameTop, "Green Hills", {{"art/grass.tex", "g"}}},
        {"without the game's names, a wrapper with the readme goes", "green-hills.7z", MadeFormat::SevenZip,
         test::files({{"Green Hills/readme.txt", "r"}, {"Green Hills/art/grass.tex", "g"}}), std::nullopt, "Green Hills",
         {{"art/grass.tex", "g"}, {"readme.txt", "r"}}},
        {"without the game's names, another top folder stays", "Sky Pack.tar.zst", MadeFormat::TarZstd,
         test::files({{"textures/a.tex", "a"}}), std::nullopt, "Sky Pack", {{"textures/a.tex", "a"}}},
        {"a file beside the top folder keeps it", "Loose.tar", MadeFormat::Tar,
         test::files({{"Loose/art/a.tex", "a"}, {"readme.txt", "r"}}), gameTop, "Loose",
         {{"Loose/art/a.tex", "a"}, {"readme.txt", "r"}}},
        {"a .pod is left as it is, for the scan", "Packed.zip", MadeFormat::ZipDeflated,
         test::files({{"packed.pod", std::string("POD3\0\0", 6)}}), gameTop, "Packed",
         {{"packed.pod", std::string("POD3\0\0", 6)}}},
        {"a tar of a folder's contents (\"./\" first)", "Dot.tar.gz", MadeFormat::TarGz,
         {{"./", "", Kind::Folder}, {"./art/", "", Kind::Folder}, {"./art/a.tex", "a"}}, gameTop, "Dot", {{"art/a.tex", "a"}}},
        {"a sparse entry gets its holes as zeros", "Sparse.tar", MadeFormat::Tar,
         {{"art/big.tex", "head", Kind::File, 70000}}, gameTop, "Sparse",
         {{"art/big.tex", "head" + std::string(70000 - 4, '\0')}}},
    };
    for (const auto& c : cases) {
        // A new mod folder for each case. "Sky Pack" and "Green Hills" come up twice, and in a
        // shared folder the second of each would end as Exists.
        InstallFixture fixture;
        const InstallOutcome outcome = fixture.install(fixture.make(c.archive, c.format, c.entries), c.gameTop);
        // The checks below need the installed folder, so the test stops here if there is none.
        ASSERT_EQ(outcome.status, InstallStatus::Installed) << c.what << ": " << statusName(outcome.status) << " "
                                                           << outcome.entry << " " << outcome.reason;
        EXPECT_EQ(outcome.name, c.name) << c.what;
        // On the disk the folder carries the tag, while the outcome gives the name without it.
        const fs::path folder = fixture.modDir() / (std::string("[VK2L]") + c.name);
        EXPECT_EQ(outcome.folder, folder) << c.what;
        EXPECT_FALSE(outcome.replaced) << c.what;
        EXPECT_EQ(fixture.filesBelow(folder), c.files) << c.what;
        // Nothing else below the mod folder: no install folder left behind.
        EXPECT_EQ(fs::directory_iterator(fixture.modDir())->path(), folder) << c.what;
        // The comparison before this looks at the first entry only; the count shows that there is
        // no second.
        EXPECT_EQ(std::distance(fs::directory_iterator(fixture.modDir()), fs::directory_iterator()), 1) << c.what;
    }
}

// Each case is held to two things: the outcome names the entry and the reason, and the disk is as
// it was before. The second matters most where good files come before the bad one, because they
// may have been written by then and must be gone again.
TEST(ModInstall, HostileArchivesWriteNothingOutsideAndLeaveNoFolder)
{
    InstallFixture names; // only for the absolute names below
    const std::string outsideFile = (fs::path(names.root / "outside") / "evil.tex").string();
    const std::string outsideFolder = (fs::path(names.root / "outside")).string();
#ifdef _WIN32
    // Absolute on the current drive: the same file, without the drive's colon (a case of its own).
    const std::string absoluteOutside = "/" + fs::path(outsideFile).relative_path().generic_string();
#else
    const std::string absoluteOutside = outsideFile;
#endif
    // A compressed tar is unpacked as it is read, so the 40 files of 5000 bytes each come before
    // the name that is refused. That makes the install clean up after itself and not just decline
    // to start.
    std::vector<MadeEntry> manyThenClimb;
    for (int i = 0; i < 40; ++i)
        manyThenClimb.push_back({"art/f" + std::to_string(i) + ".tex", std::string(5000, 'x')});
    manyThenClimb.push_back({"../outside/evil.tex", "evil"});

    const struct {
        const char* what;
        MadeFormat format;
        std::vector<MadeEntry> entries;
        InstallStatus status;
        // The name as the archive has it. It stays empty where no single entry is at fault, as
        // with a lack of room or an archive of folders only.
        std::string entry;
        const char* reason;
    } cases[] = {
        {"\"..\" climbs out", MadeFormat::Tar, test::files({{"art/ok.tex", "ok"}, {"../outside/evil.tex", "evil"}}),
         InstallStatus::Refused, "../outside/evil.tex", "a name that climbs out of its folder (\"..\")"},
        {"\"..\" inside a path", MadeFormat::ZipDeflated, test::files({{"art/../../outside/evil.tex", "evil"}}),
         InstallStatus::Refused, "art/../../outside/evil.tex", "a name that climbs out of its folder (\"..\")"},
        {"an absolute name", MadeFormat::Tar, test::files({{absoluteOutside, "evil"}}), InstallStatus::Refused,
         absoluteOutside, "an absolute name"},
        {"a drive colon", MadeFormat::ZipDeflated, test::files({{"C:evil.tex", "evil"}}), InstallStatus::Refused, "C:evil.tex",
         "a name with a colon (a drive or a stream)"},
        {"a symbolic link out, and a file through it", MadeFormat::Tar,
         {{"art", outsideFolder, Kind::SymbolicLink}, {"art/evil.tex", "evil"}}, InstallStatus::Refused, "art",
         "a symbolic link"},
        {"a symbolic link in a zip", MadeFormat::ZipDeflated, {{"art/sky.tex", "/etc/passwd", Kind::SymbolicLink}},
         InstallStatus::Refused, "art/sky.tex", "a symbolic link"},
        {"a hard link to a file outside", MadeFormat::Tar,
         {{"art/sentinel.txt", (fs::path(names.root / "outside") / "sentinel.txt").string(), Kind::HardLink}},
         InstallStatus::Refused, "art/sentinel.txt", "a hard link"},
        {"a device", MadeFormat::Tar, {{"art/null", "", Kind::CharacterDevice}}, InstallStatus::Refused, "art/null", "a device"},
        {"a named pipe", MadeFormat::TarGz, {{"art/pipe", "", Kind::Pipe}}, InstallStatus::Refused, "art/pipe", "a named pipe"},
        {"a name Windows cannot store", MadeFormat::ZipDeflated, test::files({{"art/aux.tex", "device"}}),
         InstallStatus::Refused, "art/aux.tex", "a name that Windows keeps for a device (\"aux\")"},
        {"a compressed tar, refused after files were written", MadeFormat::TarXz, manyThenClimb, InstallStatus::Refused,
         "../outside/evil.tex", "a name that climbs out of its folder (\"..\")"},
        {"a size bomb", MadeFormat::Tar, {{"art/bomb.tex", "boom", Kind::File, 1ull << 50}}, InstallStatus::NoRoom, "", ""},
        {"a size bomb in a compressed tar", MadeFormat::TarXz,
         {{"art/ok.tex", "ok"}, {"art/bomb.tex", "boom", Kind::File, 1ull << 50}}, InstallStatus::NoRoom, "", ""},
        {"nothing but folders", MadeFormat::ZipDeflated, {{"art/", "", Kind::Folder}}, InstallStatus::Refused, "",
         "the archive holds no files"},
    };
    for (const auto& c : cases) {
        InstallFixture fixture;
        // The archive is called Hostile.tar whatever its format. The zip cases are still read as
        // zips, so the format is told by the contents and not by the ending.
        const InstallOutcome outcome = fixture.install(fixture.make("Hostile.tar", c.format, c.entries));
        EXPECT_EQ(outcome.status, c.status) << c.what << ": " << statusName(outcome.status) << " " << outcome.reason;
        EXPECT_EQ(outcome.entry, c.entry) << c.what;
        EXPECT_EQ(outcome.reason, c.reason) << c.what;
        // The bomb claims 2^50 bytes, about a million GiB, more than a test machine has free. The
        // outcome has to give both figures, and the need has to be the larger.
        if (c.status == InstallStatus::NoRoom) {
            EXPECT_GT(outcome.needed, outcome.available) << c.what;
        }
        // The listing includes hidden folders, so a forgotten install folder would fail here too.
        EXPECT_EQ(fixture.mods(), std::vector<std::string>()) << c.what;
        EXPECT_EQ(fixture.outside(), std::vector<std::string>{"sentinel.txt"}) << c.what;
        EXPECT_EQ(test::readFile(fixture.root / "outside/sentinel.txt"), "untouched") << c.what;
    }
}

// The statuses tell three troubles apart: an archive that opens but cannot be read as one or does
// not match its checksum, a file that is not there at all, and a name that no mod may have.
TEST(ModInstall, DamagedArchivesAndBadNamesLeaveNothing)
{
    // One fixture serves all the cases, since each must leave the mod folder empty for the next.
    InstallFixture fixture;
    std::vector<MadeEntry> many;
    for (int i = 0; i < 30; ++i)
        many.push_back({"art/f" + std::to_string(i) + ".tex", std::string(20000, static_cast<char>('a' + i % 26))});
    // This archive is sound. It is the source of the cut copy, and it also goes into the bad name
    // cases, where nothing but the name can then be at fault.
    const fs::path whole = fixture.make("Whole.tar.xz", MadeFormat::TarXz, many);
    const std::string bytes = test::readFile(whole.string());
    const std::string cut = fixture.root.write("downloads/Cut.tar.xz", bytes.substr(0, bytes.size() / 2));
    const std::string text = fixture.root.write("downloads/Notes.zip", "these are notes, not an archive\n");
    // With nothing before the ending, the archive's name gives the mod the name ".zip", which
    // begins with a dot.
    const fs::path dotted = fixture.make(".zip", MadeFormat::ZipDeflated, test::files({{"art/a.tex", "a"}}));
    // A download damaged in one byte of a stored file: its checksum no longer matches, which
    // libarchive reports only as a warning.
    const std::string sound = test::readFile(
        fixture.make("Sound.zip", MadeFormat::ZipStored, test::files({{"art/a.tex", "sound"}, {"art/b.tex", "checked contents"}})).string());
    std::string flippedBytes = sound;
    // The contents are stored, not deflated, so the text can be found in the archive's bytes. The
    // change from c to C flips one bit and keeps the length, which leaves the checksum as the one
    // thing that can tell.
    flippedBytes[flippedBytes.find("checked contents")] = 'C';
    const std::string flipped = fixture.root.write("downloads/Flipped.zip", flippedBytes);

    const struct {
        const char* what;
        fs::path archive;
        std::string name;
        InstallStatus status;
    } cases[] = {
        {"a compressed tar cut short, after files were written", cut, "", InstallStatus::Unreadable},
        {"not an archive", text, "", InstallStatus::Unreadable},
        {"a zip file whose checksum does not match its bytes", flipped, "", InstallStatus::Unreadable},
        {"a missing archive", fixture.root / "downloads/none.zip", "", InstallStatus::Failed},
        {"a name that is hidden", dotted, "", InstallStatus::BadName},
        {"a name with a slash", whole, "a/b", InstallStatus::BadName},
        {"a name Windows cannot store", whole, "Sky.", InstallStatus::BadName},
    };
    for (const auto& c : cases) {
        const InstallOutcome outcome = fixture.install(c.archive, std::nullopt, c.name);
        EXPECT_EQ(outcome.status, c.status) << c.what << ": " << statusName(outcome.status) << " " << outcome.reason;
        EXPECT_EQ(fixture.mods(), std::vector<std::string>()) << c.what;
    }
}

// Three archives in different formats share the name "Blue Skies", so they all aim at the same
// folder. The first is installed and the others try to take its place.
TEST(ModInstall, AnExistingNameStopsUnlessReplacedAndTheOldFolderGoesOnlyForAWholeNewOne)
{
    InstallFixture fixture;
    const fs::path first = fixture.make("Blue Skies.zip", MadeFormat::ZipDeflated,
                                        test::files({{"art/sky.tex", "old"}, {"art/old-only.tex", "old"}}));
    const fs::path second = fixture.make("Blue Skies.7z", MadeFormat::SevenZip, test::files({{"art/sky.tex", "new"}}));
    // The good file comes first and the climbing name second, so this replacement fails after it
    // has something to install.
    const fs::path broken = fixture.make("Blue Skies.tar", MadeFormat::Tar,
                                         test::files({{"art/sky.tex", "broken"}, {"../evil.tex", "evil"}}));
    const fs::path folder = fixture.modDir() / "[VK2L]Blue Skies";
    ASSERT_EQ(fixture.install(first).status, InstallStatus::Installed);

    // Nothing is replaced without being asked for. The outcome still carries the name and folder
    // of the mod that is in the way.
    const InstallOutcome again = fixture.install(second);
    EXPECT_EQ(again.status, InstallStatus::Exists);
    EXPECT_EQ(again.name, "Blue Skies");
    EXPECT_EQ(again.folder, folder);
    // Replacing is allowed here, yet the refused archive must not cost the player the old mod.
    // Both old files are still there below.
    EXPECT_EQ(fixture.install(broken, {}, {}, true).status, InstallStatus::Refused);
    const std::map<std::string, std::string> oldFiles = {{"art/old-only.tex", "old"}, {"art/sky.tex", "old"}};
    EXPECT_EQ(fixture.filesBelow(folder), oldFiles);

    // Replacing is not merging: old-only.tex belonged to the first archive and is gone afterwards.
    const InstallOutcome replaced = fixture.install(second, {}, {}, true);
    EXPECT_EQ(replaced.status, InstallStatus::Installed);
    EXPECT_TRUE(replaced.replaced);
    EXPECT_EQ(fixture.filesBelow(folder), (std::map<std::string, std::string>{{"art/sky.tex", "new"}}));
    EXPECT_EQ(fixture.mods(), (std::vector<std::string>{"[VK2L]Blue Skies/", "[VK2L]Blue Skies/art/", "[VK2L]Blue Skies/art/sky.tex"}));

    // The game's file system would take a folder in another case for the same one.
    fs::rename(folder, fixture.modDir() / "[vk2l]blue skies");
    EXPECT_EQ(fixture.install(first).status, InstallStatus::Exists);
    EXPECT_EQ(fixture.install(first, {}, {}, true).status, InstallStatus::Installed);
    // Where the file system tells case apart, the old lower-case folder and the new one could
    // stand side by side. The full listing shows one folder, in the new spelling.
    EXPECT_EQ(fixture.mods(), (std::vector<std::string>{"[VK2L]Blue Skies/", "[VK2L]Blue Skies/art/", "[VK2L]Blue Skies/art/old-only.tex",
                                                        "[VK2L]Blue Skies/art/sky.tex"}));
}

// What the install tells its progress: entries counted, and the archive's bytes as the launch
// counts its copies, which the front ends show in KiB or MiB.
TEST(ModInstall, ProgressCountsEntriesAndTheArchivesBytes)
{
    // Keeps the latest figures only. A new stage sets the counts back to zero, so what the test
    // reads at the end belongs to the last stage.
    struct Recording : Progress {
        void stage(const std::string& what, std::uint64_t total) override { shown = {what, 0, total, 0, 0}; }
        void advance(std::uint64_t done) override { shown.done = done; }
        void bytes(std::uint64_t done, std::uint64_t total) override
        {
            shown.bytesDone = done;
            shown.bytesTotal = total;
        }
        ProgressSnapshot shown;
    };
    InstallFixture fixture;
    // 3 MiB of varied bytes, stored without compression, make an archive a little larger than 3
    // MiB. That puts the text at the end in MiB, with the same number on both sides.
    std::string noise(3 << 20, '\0');
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 2654435761u) >> 13);
    const fs::path archive = fixture.make("Big.zip", MadeFormat::ZipStored,
                                          test::files({{"art/a.tex", noise}, {"art/b.tex", "b"}, {"readme.txt", "r"}}));
    Recording progress;
    ASSERT_EQ(installModArchive({archive, fixture.modDir(), {}, false, std::nullopt, std::nullopt, {}}, progress).status,
              InstallStatus::Installed);
    EXPECT_EQ(progress.shown.what, "Installing Big.zip");
    EXPECT_EQ(progress.shown.total, 3u);
    EXPECT_EQ(progress.shown.done, 3u);
    // The bytes counted are those of the archive file, not of the unpacked mod, so the total has
    // to be the size on the disk.
    EXPECT_EQ(progress.shown.bytesTotal, fs::file_size(archive));
    EXPECT_EQ(countText(progress.shown), "3 of 3, 3 of 3 MiB");
}

TEST(ModInstall, ACancelAnywhereLeavesNoMod)
{
    // Ten entries and a long one, which is asked about once more as it is written.
    std::vector<MadeEntry> entries;
    // Ten files of 64 KiB and one of 9 MiB make 11 entries. The long one is large enough to be
    // asked about again while it is being written.
    for (int i = 0; i < 10; ++i)
        entries.push_back({"art/f" + std::to_string(i) + ".tex", std::string(1 << 16, static_cast<char>('a' + i))});
    entries.push_back({"art/long.tex", std::string(9 << 20, 'l')});
    const struct {
        MadeFormat format;
        std::vector<int> stopAt; // the how-manieth question is answered "stop"
    } cases[] = {
        // Checked whole first (11 questions), then unpacked (11 between entries, 1 within the long one).
        {MadeFormat::ZipDeflated, {1, 11, 12, 22, 23}},
        // Unpacked as it is read.
        {MadeFormat::TarXz, {1, 5, 11, 12}},
    };
    for (const auto& c : cases) {
        InstallFixture fixture;
        const fs::path archive = fixture.make("Big.tar", c.format, entries);
        // The stops share a mod folder, because a cancelled install must leave nothing that could
        // disturb the next one.
        for (const int stopAt : c.stopAt) {
            // Counts the questions and answers "stop" to exactly one of them. For the zip, 1 and
            // 11 fall in the check, 12 and 22 between the entries being unpacked, and 23 within
            // the long file.
            int asked = 0;
            const InstallOutcome outcome = installModArchive({archive, fixture.modDir(), {}, false, std::nullopt, std::nullopt, {}}, noProgress(),
                                                             [&] { return ++asked == stopAt; });
            EXPECT_EQ(outcome.status, InstallStatus::Cancelled) << stopAt;
            EXPECT_EQ(fixture.mods(), std::vector<std::string>()) << stopAt;
        }
        // The count never falls below zero, so this callback lets the install run to its end and
        // only counts. That it ends as Installed also shows that the cancelled attempts left
        // nothing in its way.
        int asked = 0;
        EXPECT_EQ(installModArchive({archive, fixture.modDir(), {}, false, std::nullopt, std::nullopt, {}}, noProgress(), [&] { return ++asked < 0; }).status,
                  InstallStatus::Installed);
        // The last stop in the list is also the number of questions in a whole install: 11 + 11 +
        // 1 = 23 for the zip, 11 + 1 = 12 for the compressed tar. If the install asks more or less
        // often, the lists have to change with it.
        EXPECT_EQ(asked, c.stopAt.back());
    }
}

// An install really killed halfway: the child installs and kills itself (SIGKILL, nothing runs
// after it) once it has unpacked some of the entries.
TEST(ModInstall, AKilledInstallLeavesNoModAndTheNextInstallClearsItsFolder)
{
    // The archive holds 60 files and the child ends itself at its 30th step of progress, so it
    // dies with work still to do.
    InstallFixture fixture;
    std::vector<MadeEntry> many;
    for (int i = 0; i < 60; ++i)
        many.push_back({"Killed/art/f" + std::to_string(i) + ".tex", std::string(10000, 'k')});
    const fs::path archive = fixture.make("Killed.zip", MadeFormat::ZipDeflated, many);
    const test::ProgramRun run = test::runProgram(
        {test::siblingProgram("vk2l_install_child"), archive.string(), fixture.modDir().string(), "30"}, fixture.root.makeFolder("run"));
    // The child returns 0 after a finished install and 2 for wrong arguments, so -1 can be neither
    // of these.
    ASSERT_EQ(run.status, -1) << "the install was not killed: " << run.out << run.err;

    const std::vector<std::string> left = fixture.mods();
    ASSERT_FALSE(left.empty()) << "the child was killed before it wrote anything";
    EXPECT_TRUE(left.front().starts_with(".vk2l-install-")) << left.front();
    // The tagged name must not be there yet, or a mod with some of its files missing would look
    // like a whole one.
    EXPECT_TRUE(std::none_of(left.begin(), left.end(), [](const std::string& name) { return name.starts_with("[VK2L]"); }));

    // The scan does not take the hidden folder for a mod, tags or no tags.
    for (const bool untagged : {false, true}) {
        std::vector<ModINFO> mods;
        std::unique_ptr<TPOD> pod;
        test::ScriptedPlayer player;
        ScanMods({fixture.modDir(), untagged, false, {}, nullptr}, mods, pod, player);
        EXPECT_TRUE(mods.empty()) << untagged;
    }

    // A different mod is installed, so the clearing cannot depend on the name of the one that was
    // broken off. The full listing shows that the hidden folder is gone.
    const fs::path other = fixture.make("Other.7z", MadeFormat::SevenZip, test::files({{"art/o.tex", "o"}}));
    ASSERT_EQ(fixture.install(other).status, InstallStatus::Installed);
    EXPECT_EQ(fixture.mods(), (std::vector<std::string>{"[VK2L]Other/", "[VK2L]Other/art/", "[VK2L]Other/art/o.tex"}));
}

// The id of a process that has just ended, or 0.
long endedProcess()
{
#ifdef _WIN32
    // The child program without arguments ends at once with its usage.
    std::wstring commandLine = std::filesystem::path(test::siblingProgram("vk2l_install_child")).wstring();
    // The quotes keep a path with blanks together as one argument.
    commandLine = L"\"" + commandLine + L"\"";
    STARTUPINFOW startup{};
    // Windows reads the size to know which form of the structure it is given.
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // The command line is passed as a buffer that may be written to, because CreateProcessW is
    // allowed to change it.
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return 0;
    {
        // The inner block closes both handles before the number is returned. While one is open,
        // Windows keeps the ended process, and its number with it.
        const UniqueHandle thread(process.hThread);
        const UniqueHandle child(process.hProcess);
        WaitForSingleObject(child.get(), INFINITE);
    } // an ended process whose last handle is closed is gone
    return static_cast<long>(process.dwProcessId);
#else
    const pid_t gone = ::fork();
    // The child leaves through _exit, so it runs no exit handlers and does not flush output
    // buffers copied from the test program.
    if (gone == 0)
        ::_exit(0);
    // Until it is waited for, an ended child stays in the process table and its number still
    // counts as taken.
    if (gone > 0)
        ::waitpid(gone, nullptr, 0);
    // A failed fork gives -1, which becomes 0; the callers check for a number above 0.
    return gone > 0 ? gone : 0;
#endif
}


#ifdef _WIN32
// The test's own process certainly runs during the install, so a folder with its number has to
// count as busy.
long thisProcess() { return static_cast<long>(GetCurrentProcessId()); }

// Windows tells a running install by its process: the folder carries its number.
TEST(ModInstall, OnlyTheInstallFoldersOfProcessesThatNoLongerRunAreCleared)
{
    // Three folders wait in the mod folder: one with the number of an ended process, one with that
    // of this process, and one with a word where the number belongs. Only the first may go.
    InstallFixture fixture;
    const long gone = endedProcess();
    ASSERT_GT(gone, 0);
    const std::string stale = ".vk2l-install-" + std::to_string(gone) + "-0";
    const std::string running = ".vk2l-install-" + std::to_string(thisProcess()) + "-999";
    fixture.root.write("Mods/" + stale + "/art/a.tex", "stale");
    fixture.root.write("Mods/" + running + "/art/a.tex", "busy");
    fixture.root.write("Mods/.vk2l-install-notes/a.txt", "not ours");

    const fs::path archive = fixture.make("New.zip", MadeFormat::ZipDeflated, test::files({{"art/n.tex", "n"}}));
    // The clearing is part of an ordinary install, so one has to succeed before the folders are
    // looked at.
    ASSERT_EQ(fixture.install(archive).status, InstallStatus::Installed);
    EXPECT_FALSE(fs::exists(fixture.modDir() / stale));
    EXPECT_TRUE(fs::exists(fixture.modDir() / running));
    EXPECT_TRUE(fs::exists(fixture.modDir() / ".vk2l-install-notes"));
}
#else
// Here a lock on the folder decides, not the process number in its name. The cases set the two
// against each other: a running process whose folder nobody holds, and an ended process whose
// folder is held.
TEST(ModInstall, OnlyTheInstallFoldersThatNoInstallHoldsAreCleared)
{
    InstallFixture fixture;
    const long gone = endedProcess();
    ASSERT_GT(gone, 0);
    const std::string stale = ".vk2l-install-" + std::to_string(gone) + "-0";
    // Its number names a running process that is not the install: the number was reused.
    const std::string reused = ".vk2l-install-" + std::to_string(::getppid()) + "-4";
    // Held as an install holds its folder: one that runs (here or on another machine).
    const std::string running = ".vk2l-install-" + std::to_string(gone) + "-999";
    // An old mod that was moved aside for its replacement. Its process has ended and nobody holds
    // it, but it may be the player's only copy, so it must stay.
    const std::string aside = ".vk2l-install-" + std::to_string(gone) + "-1-replaced";
    fixture.root.write("Mods/" + stale + "/art/a.tex", "stale");
    fixture.root.write("Mods/" + reused + "/art/a.tex", "stale");
    fixture.root.write("Mods/" + running + "/art/a.tex", "busy");
    fixture.root.write("Mods/" + aside + "/art/a.tex", "the player's old mod");
    fixture.root.write("Mods/.vk2l-install-notes/a.txt", "not ours");
    // A folder can be opened for reading only and still be locked. The lock belongs to this
    // opening of it, so an install in the same process that opens the folder again finds it taken,
    // just as another process would.
    const int held = ::open((fixture.modDir() / running).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    // LOCK_NB makes a lock that cannot be had fail at once, where the test would otherwise hang.
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

    const fs::path archive = fixture.make("New.zip", MadeFormat::ZipDeflated, test::files({{"art/n.tex", "n"}}));
    // The folder must stay open until the install is over, since closing it gives up the lock.
    ASSERT_EQ(fixture.install(archive).status, InstallStatus::Installed);
    ::close(held);
    EXPECT_FALSE(fs::exists(fixture.modDir() / stale));
    // The process with this number is running, but no lock is held, so the folder is cleared all
    // the same.
    EXPECT_FALSE(fs::exists(fixture.modDir() / reused));
    EXPECT_TRUE(fs::exists(fixture.modDir() / running));
    // The ending "-replaced" is what sets this folder apart from the stale one, which has the same
    // process number.
    EXPECT_TRUE(fs::exists(fixture.modDir() / aside));
    EXPECT_TRUE(fs::exists(fixture.modDir() / ".vk2l-install-notes"));
}
#endif

// The three helpers that turn names into decisions, checked without installing anything.
TEST(InstallLayout, NamesFromArchivesTheGamesTopNamesAndNamesAModMayHave)
{
    // installs: whether the window takes the file as an archive to install (its chooser, a drop).
    const struct {
        const char* archive;
        const char* name;
        bool installs;
    } archives[] = {
        {"Blue Skies.tar.xz", "Blue Skies", true}, {"Armour 1.2.zip", "Armour 1.2", true}, {"pack.TGZ", "pack", true},
        {"sky.tar.zst", "sky", true},              {"Night.7z", "Night", true},            {"notes.txt", "notes.txt", false},
        {"x.rar", "x", true},                      {".zip", ".zip", false},                {"sky.gz", "sky", false},
        {"zip", "zip", false},
    };
    for (const auto& c : archives) {
        // A double ending goes as a whole, in either case, while "Armour 1.2.zip" loses only its
        // last part. An unknown ending stays, as in notes.txt, and ".zip" stays because nothing
        // would be left of it.
        EXPECT_EQ(modNameFromArchive(fs::path("/downloads") / c.archive), c.name) << c.archive;
        // Losing its ending does not make a file an archive: sky.gz gives the name "sky" but is
        // not accepted, as a single compressed file holds no folders.
        EXPECT_EQ(isModArchiveName(fs::path("/downloads") / c.archive), c.installs) << c.archive;
    }

    // Both separators count, an empty name gives nothing, and names that differ only in case
    // become one, in the spelling seen first. So "art\a.tex", "ART\b.tex" and "art" together yield
    // a single "art", and a file at the top is listed too.
    EXPECT_EQ(topLevelNames({"art\\a.tex", "ART\\b.tex", "world/x.map", "top.txt", "", "art"}),
              (std::vector<std::string>{"art", "world", "top.txt"}));

    // Blanks, dots and brackets within a name are fine, and so are letters beyond ASCII, given
    // here as UTF-8 bytes.
    for (const char* good : {"Blue Skies", "Armour 1.2", "\xC3\xA9t\xC3\xA9", "[x]"})
        EXPECT_TRUE(isModName(good)) << good;
    // A blank is refused in front as well as at the end, and a device's name also in lower case.
    for (const char* bad : {"", ".hidden", "a/b", "a\\b", "C:", "Sky.", "Sky ", " Sky", "nul", "..", "a\rb"})
        EXPECT_FALSE(isModName(bad)) << bad;
}

} // namespace
} // namespace vk2l
