/*
 * Drives the launcher's mod list through a real window and checks what the player would see and
 * what gets stored. A test lays out mod folders and settings, starts the window, then works its
 * list, actions and filter, and reads back the memo, the log, the ticks or the files written.
 * Message boxes and file choices are scripted beforehand on the fixture's player, so an
 * expectation has to be set before the action that triggers it. The last tests put a small shell
 * script in the place of the desktop's folder opener and read the paths it wrote down.
 */
#include "app/losing_row_delegate.h"
#include "app/mod_launcher_page.h"
#include "app_helpers.h"
#include "launch/launcher_settings.h"
#include "launcher_fixture.h"
#include "platform/text/text_split.h"
#include "player_input.h"
#include "platform/store/registry.h"
#include "views/text_contrast.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QStyleOptionViewItem>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace vk2l::test {
namespace {

// A launcher whose earlier run remembered the mod folder and the game (backed up already, so
// that start-up has nothing to warn about).
struct ModListFixture {
    // The game must be installed before it can be backed up. The settings come last but still
    // before any start(), which the tests call themselves once their mods are in place.
    ModListFixture()
    {
        launcher.installGame();
        launcher.backUpGame();
        launcher.rememberString(setting::VK2InstallDir, launcher.gameDir());
        launcher.rememberString(setting::MODDir, launcher.modDir());
    }

    // Every mod gets a file at the same path, art/file.tex, so any two ticked mods compete for it.
    // An empty readme or screenshot writes no file at all. Folders added after start() need a
    // refresh before the list shows them.
    void mod(const std::string& folder, const std::string& readme = {}, const std::string& screenshot = {})
    {
        launcher.root.write("Mods/" + folder + "/art/file.tex", folder);
        if (!readme.empty())
            launcher.root.write("Mods/" + folder + "/readme.txt", readme);
        if (!screenshot.empty())
            launcher.root.write("Mods/" + folder + "/shot.jpg", screenshot);
    }

    LauncherFixture launcher;
};

TEST(ModList, StartUpListsTheModsAndTicksTheRememberedOnes)
{
    ModListFixture fixture;
    for (const char* mod : {"[VK2L]Foo", "[VK2L]Bar", "[vk2l]Baz", "Untagged"})
        fixture.mod(mod);
    // The stored selection is a run of mod names without their tag, each ended by a carriage
    // return. "Missing" has no folder and has to drop out without disturbing the names around it.
    fixture.launcher.rememberString(setting::Selectedmods, "Foo\rMissing\rBaz\r");
    TLauncher& window = fixture.launcher.start();
    // The ticks come back in list order, not in the stored order, and the lower-case tag of "Baz"
    // counts as a tag.
    EXPECT_EQ(tickedMods(window), (std::vector<std::string>{"Baz", "Foo"}));
    // Four folders were made, but "Untagged" has no tag and is left out.
    EXPECT_EQ(window.modPage->modList->count(), 3);
    EXPECT_EQ(memoText(window), "Welcome to the Velkaranth 2 MOD Launcher.\nYou have 3 mods in your mod dir.");
}

TEST(ModList, ThePreviewShowsTheReadmeAndTheScreenshotAtFullHeightCentred)
{
    ModListFixture fixture;
    // The picture is square and the view is not, so scaling it to the full height must leave a bar
    // on each side.
    fixture.mod("[VK2L]Square", "Square mod\r\nsecond line\r\n", jpegBytes(400, 400, 0x2080F0));
    fixture.mod("[VK2L]Plain");
    fixture.mod("[VK2L]Broken", "", "not a JPEG at all");
    TLauncher& window = fixture.launcher.start();
    ModLauncherPage& page = *window.modPage;

    select(window, "Square");
    EXPECT_EQ(memoText(window), "Square mod\nsecond line");
    ASSERT_TRUE(page.screenshotView->isVisibleTo(&page));
    EXPECT_FALSE(page.noScreenshotLabel->isVisibleTo(&page));
    const QImage shown = page.screenshotView->pixmap().toImage();
    // At a height of 247 the 400 by 400 picture becomes 247 wide. That leaves 329 - 247 = 82
    // pixels, or 41 a side: the picture covers x from 41 to 287, so 20 and 300 fall in the bars
    // and 164 in its middle.
    ASSERT_EQ(shown.size(), QSize(329, 247));
    const QColor face = page.palette().color(QPalette::Button);
    EXPECT_EQ(shown.pixelColor(20, 120), face);  // the bar left of the 247-pixel-wide picture
    EXPECT_EQ(shown.pixelColor(300, 120), face); // and right of it
    const QColor middle = shown.pixelColor(164, 120);
    // JPEG is lossy, so the colour 0x2080F0 is compared with some room. Red and blue lie far apart
    // in it, which would show up swapped channels.
    EXPECT_NEAR(middle.blue(), 0xF0, 8);
    EXPECT_NEAR(middle.red(), 0x20, 8);

    // A mod with no screenshot and one whose file cannot be decoded must look alike. "Plain"
    // follows "Square", so the earlier picture and readme have to go as well.
    for (const char* mod : {"Plain", "Broken"}) {
        SCOPED_TRACE(mod);
        select(window, mod);
        EXPECT_EQ(memoText(window), "");
        EXPECT_FALSE(page.screenshotView->isVisibleTo(&page));
        EXPECT_TRUE(page.noScreenshotLabel->isVisibleTo(&page));
    }
    // No selected item: nothing changes.
    page.modList->setCurrentRow(-1);
    EXPECT_TRUE(page.noScreenshotLabel->isVisibleTo(&page));
}

TEST(ModList, TicksSurviveARefreshButNotUnselectAllBeforeIt)
{
    ModListFixture fixture;
    for (const char* mod : {"[VK2L]Foo", "[VK2L]Bar"})
        fixture.mod(mod);
    TLauncher& window = fixture.launcher.start();
    tick(window, "Foo");
    // The folder appears only after start-up, so a count of 3 proves that the refresh read the
    // disk again rather than redrawing the old list.
    fixture.mod("[VK2L]Added");
    window.modPage->refreshAction->trigger();
    EXPECT_EQ(window.modPage->modList->count(), 3);
    EXPECT_EQ(tickedMods(window), std::vector<std::string>{"Foo"});

    // With the ticks cleared first, the refresh must carry over the empty selection and not bring
    // back an earlier one.
    window.modPage->unselectAllAction->trigger();
    window.modPage->refreshAction->trigger();
    EXPECT_TRUE(tickedMods(window).empty());
}

TEST(ModList, TheTagBoxListsUntaggedFoldersAndIsRemembered)
{
    ModListFixture fixture;
    // "[VK2L]Foo" and "Foo" show the same name once untagged folders are listed, so a tick carried
    // over by name could land on both rows.
    for (const char* mod : {"[VK2L]Foo", "Foo", "Other"})
        fixture.mod(mod);
    TLauncher& window = fixture.launcher.start();
    tick(window, "Foo");
    window.modPage->noTagsBox->click();
    EXPECT_EQ(window.modPage->modList->count(), 3);
    EXPECT_EQ(tickedMods(window), std::vector<std::string>{"Foo"}); // the first of the two
    // The window is still open here, so the setting must have been stored by the click itself and
    // not by the closing.
    TRegistry key;
    ASSERT_TRUE(key.OpenKey(launcherKey(), false));
    EXPECT_TRUE(key.ReadBool(setting::SimpleDirs));
}

TEST(ModList, ZeroModsSaysWhyWhereItCanBeTold)
{
    const std::string welcome = "Welcome to the Velkaranth 2 MOD Launcher.\nYou have 0 mods in your mod dir.\n";
    {
        SCOPED_TRACE("folders without the tag, which the tag box then lists");
        ModListFixture fixture;
        // The hidden folder is the third one made, yet the message counts 2 and the tag box lists
        // 2: names starting with a dot are not offered as mods.
        for (const char* mod : {"Foo", "Bar", ".hidden"})
            fixture.mod(mod);
        TLauncher& window = fixture.launcher.start();
        EXPECT_EQ(memoText(window), welcome + "The mod dir holds 2 folders without the [VK2L] tag: \"No VK2L tags\" "
                                              "lists them as mods.");
        window.modPage->noTagsBox->click();
        EXPECT_EQ(window.modPage->modList->count(), 2);
        EXPECT_EQ(memoText(window).find("without the [VK2L] tag"), std::string::npos) << memoText(window);
    }
    {
        SCOPED_TRACE("a mod dir that cannot be read");
        ModListFixture fixture;
        // This remove deletes a folder only when it is empty, which holds as long as the case adds
        // no mod.
        std::filesystem::remove(fixture.launcher.modDir()); // gone since the last run
        TLauncher& window = fixture.launcher.start();
        EXPECT_EQ(memoText(window), welcome + "The mod dir \"" + fixture.launcher.modDir()
                                              + "\" cannot be read: No such file or directory.");
    }
    {
        SCOPED_TRACE("no mod dir chosen");
        // The plain fixture is used because ModListFixture would remember a mod folder. The folder
        // exists on disk here, but no setting points to it.
        LauncherFixture launcher;
        launcher.installGame();
        launcher.backUpGame();
        launcher.rememberString(setting::VK2InstallDir, launcher.gameDir());
        TLauncher& window = launcher.start();
        EXPECT_EQ(memoText(window), welcome + "No mod dir is set yet: choose the folder your mods are in.");
    }
}

TEST(ModList, ZeroModsFromAModDirThePlayerMayNotReadSaysSo)
{
    namespace fs = std::filesystem;
    ModListFixture fixture;
    fixture.mod("[VK2L]Foo");
    const fs::path mods = fixture.launcher.modDir();
    // Without the read permission the folder can still be entered but not listed, so the scan
    // itself is what fails.
    fs::permissions(mods, fs::perms::owner_write | fs::perms::owner_exec);
    std::error_code listed;
    // Tries the listing with the overload that reports an error instead of throwing, because root
    // can list the folder whatever its permissions say.
    fs::directory_iterator{mods, listed};
    if (!listed) {
        // GTEST_SKIP returns at once, so the permissions have to be given back before it.
        fs::permissions(mods, fs::perms::owner_all);
        GTEST_SKIP() << "this user reads any folder (root): the unprivileged run checks an unreadable mod dir";
    }
    TLauncher& window = fixture.launcher.start();
    // An EXPECT and not an ASSERT: a mismatch must still let the test reach the line that restores
    // the permissions.
    EXPECT_EQ(memoText(window), "Welcome to the Velkaranth 2 MOD Launcher.\nYou have 0 mods in your mod dir.\n"
                                "The mod dir \"" + fixture.launcher.modDir() + "\" cannot be read: Permission denied.");
    fixture.launcher.close();
    fs::permissions(mods, fs::perms::owner_all); // for the temporary folder's removal
}

TEST(ModList, ANoteAboutOneModStaysUnderEveryReadmeUntilTheNextScan)
{
    ModListFixture fixture;
    fixture.mod("[VK2L]Broken");
    fixture.launcher.root.write("Mods/[VK2L]Broken/bad.pod", "not an archive");
    fixture.mod("[VK2L]Fine", "Fine mod\r\n");
    TLauncher& window = fixture.launcher.start();
    const std::string memo = memoText(window);
    // Takes the last line of the memo. Should there be no line break, npos + 1 wraps to 0 and the
    // whole memo is taken.
    const std::string note = memo.substr(memo.rfind('\n') + 1);
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the reason after it open.
    EXPECT_EQ(note.rfind("Mod Broken: the archive \"bad.pod\" was not unpacked: ", 0), 0u) << memo;

    // "Fine" comes up twice to show that the note is neither lost nor repeated when the selection
    // returns to a mod.
    for (const char* mod : {"Fine", "Broken", "Fine"}) {
        SCOPED_TRACE(mod);
        select(window, mod);
        // An empty line parts the readme from the note: "Fine mod", a blank line, then the note.
        // "Broken" has no readme, so its memo starts with the blank line.
        EXPECT_EQ(memoText(window), std::string(mod == std::string("Fine") ? "Fine mod\n" : "") + "\n" + note);
    }

    // Mended, the list read again: the note goes with the scan that no longer finds it.
    std::filesystem::remove(fixture.launcher.root / "Mods/[VK2L]Broken/bad.pod");
    window.modPage->refreshAction->trigger();
    EXPECT_EQ(memoText(window), "Welcome to the Velkaranth 2 MOD Launcher.\nYou have 2 mods in your mod dir.");
    EXPECT_NE(logText(window).find("  Mods read again: 2 mods"), std::string::npos) << logText(window);
    // "Fine" was the last mod chosen before the refresh, so going by way of "Broken" makes
    // choosing it a change again.
    select(window, "Broken");
    select(window, "Fine");
    EXPECT_EQ(memoText(window), "Fine mod");
}

TEST(ModList, ListFilesSaveAndLoadTheTicks)
{
    ModListFixture fixture;
    for (const char* mod : {"[VK2L]Foo", "[VK2L]Bar", "[VK2L]Baz"})
        fixture.mod(mod);
    TLauncher& window = fixture.launcher.start();
    tick(window, "Foo");
    tick(window, "Baz");
    const std::string file = fixture.launcher.root / "mine.vk2l";

    fixture.launcher.player.answerFile(file).expectInformation("MOD list exported.");
    window.modPage->saveListAction->trigger();
    // The header ends with CR LF, then each name ends with a lone CR, and a final CR LF closes the
    // list. "Baz" comes first although "Foo" was ticked first, since names follow the list's
    // order.
    EXPECT_EQ(readFile(file), "Velkaranth 2 Launcher MOD list\r\nBaz\rFoo\r\r\n");

    window.modPage->unselectAllAction->trigger();
    fixture.launcher.player.answerFile(file);
    window.modPage->loadListAction->trigger();
    EXPECT_EQ(tickedMods(window), (std::vector<std::string>{"Baz", "Foo"}));

    // The header differs only in letter case, which is enough for a refusal. The file names "Bar",
    // so ticks taken from it by mistake would show.
    writeFile(file, "velkaranth 2 launcher mod list\r\nBar\r\r\n");
    fixture.launcher.player.answerFile(file).expectError("Not a Velkaranth 2 Launcher list file!");
    window.modPage->loadListAction->trigger();
    EXPECT_EQ(tickedMods(window), (std::vector<std::string>{"Baz", "Foo"})); // as they were

    fixture.launcher.player.answerFile(std::nullopt); // cancelled: nothing happens
    window.modPage->loadListAction->trigger();
    EXPECT_EQ(window.state().SelectedMods, "Baz\rFoo\r");

    // A name typed without an ending gets the list's, so that Load list... finds it; another
    // ending is the player's choice.
    const struct {
        const char* typed;
        // "mylist" has no ending and gains one, while "my.list" already has an ending and is kept
        // as typed.
        const char* written;
    } names[] = {{"mylist", "mylist.vk2l"}, {"my.list", "my.list"}};
    for (const auto& name : names) {
        SCOPED_TRACE(name.typed);
        fixture.launcher.player.answerFile(fixture.launcher.root / name.typed).expectInformation("MOD list exported.");
        window.modPage->saveListAction->trigger();
        EXPECT_EQ(readFile(fixture.launcher.root / name.written), "Velkaranth 2 Launcher MOD list\r\nBaz\rFoo\r\r\n");
    }
    // The file must exist under the completed name only, not under the typed one as well.
    EXPECT_FALSE(std::filesystem::exists(fixture.launcher.root / "mylist"));
}

TEST(ModList, ASuccessBoxSilencedWithItsCheckStaysSilentAfterARestartAndItsLineGoesToTheLog)
{
    ModListFixture fixture;
    fixture.mod("[VK2L]Foo");
    const std::string file = fixture.launcher.root / "mine.vk2l";
    fixture.launcher.start();
    // The second argument stands for the player ticking the box's check, which is what the next
    // session has to remember.
    fixture.launcher.player.answerFile(file).expectSuccess("MOD list exported.", true);
    fixture.launcher.window->modPage->saveListAction->trigger();
    fixture.launcher.player.verifyDone();
    fixture.launcher.close();

    TLauncher& again = fixture.launcher.start();
    // With the first session's file gone, finding it again below proves that the silent save
    // really wrote it.
    std::filesystem::remove(file);
    fixture.launcher.player.answerFile(file); // and no box
    again.modPage->saveListAction->trigger();
    fixture.launcher.player.verifyDone();
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(memoText(again), "Welcome to the Velkaranth 2 MOD Launcher.\nYou have 1 mods in your mod dir.");
    // The panel holds this session's line only; the file both sessions' lines.
    const std::string log = logText(again);
    EXPECT_EQ(log.find('\n'), std::string::npos) << log;
    // Compares what follows the first 8 characters of the line. On a shorter text substr throws,
    // which fails the test too.
    EXPECT_EQ(log.substr(8), "  MOD list exported.") << log;
    const std::string logged = readFile(fixture.launcher.logFile());
    // One line from each session: the log file is added to across restarts, and a silenced box
    // still leaves its line there.
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 2) << logged;
}

TEST(ModList, AGreyRowIsReadableSelectedOrNotInTheStylesColours)
{
    ModListFixture fixture;
    for (const char* mod : {"[VK2L]Bar", "[VK2L]Foo"})
        fixture.mod(mod); // the same file: the earlier ticked one loses it
    // Both mods are ticked and "Bar" stands above "Foo", so "Bar" loses its only file and becomes
    // the grey row.
    fixture.launcher.rememberString(setting::Selectedmods, "Bar\rFoo\r");
    TLauncher& window = fixture.launcher.start();
    QListWidget& list = *window.modPage->modList;
    ASSERT_EQ(list.item(0)->text(), "Bar");
    ASSERT_TRUE(list.item(0)->font().italic()) << "Bar should be marked as losing its only file";
    list.setCurrentRow(0);

    const auto* delegate = dynamic_cast<const LosingRowDelegate*>(list.itemDelegate());
    // The cast gives null if the list uses another delegate, and everything below calls through
    // this pointer.
    ASSERT_NE(delegate, nullptr);
    const auto colour = [](const QColor& c) { return Rgb{c.red(), c.green(), c.blue()}; };
    for (const bool selected : {true, false}) {
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            SCOPED_TRACE(std::string(selected ? "selected" : "not selected") + (group == QPalette::Active ? ", active" : ", inactive"));
            QStyleOptionViewItem view;
            view.initFrom(list.viewport());
            // Set after initFrom, which fills in the state afresh from the widget and would wipe
            // out an earlier flag.
            view.state.setFlag(QStyle::State_Selected, selected);
            // Row 0 is the losing "Bar" and row 1 the winning "Foo", both drawn from the same
            // starting option so that only the mod makes a difference.
            const QStyleOptionViewItem grey = delegate->rowOption(view, list.model()->index(0, 0));
            const QStyleOptionViewItem normal = delegate->rowOption(view, list.model()->index(1, 0));
            const QPalette::ColorRole text = selected ? QPalette::HighlightedText : QPalette::Text;
            const QPalette::ColorRole background = selected ? QPalette::Highlight : QPalette::Base;
            EXPECT_TRUE(grey.font.italic());
            // The background has to stay the list's own, so readability must come from the choice
            // of text colour alone.
            EXPECT_EQ(grey.palette.color(group, background), list.palette().color(group, background));
            EXPECT_GE(contrastRatio(colour(grey.palette.color(group, text)), colour(grey.palette.color(group, background))),
                      readableContrast);
            // A selected row need not differ in colour; its italic font, checked above, still sets
            // it apart.
            if (!selected) {
                EXPECT_NE(grey.palette.color(group, text), normal.palette.color(group, text)) << "still told apart";
            }
        }
    }
}

TEST(ModList, TheFilterHidesModsButEverythingThatReadsTheTicksSeesThemAll)
{
    ModListFixture fixture;
    for (const char* mod : {"[VK2L]Foo", "[VK2L]Bar", "[VK2L]Baz", "[VK2L]FooBar"})
        fixture.mod(mod);
    fixture.launcher.rememberString(setting::Selectedmods, "Foo\r");
    TLauncher& window = fixture.launcher.start();
    ModLauncherPage& page = *window.modPage;
    // The filter hides rows without removing them, so count() covers every mod and the visible
    // names must be picked out with isRowHidden().
    const auto shown = [&] {
        std::vector<std::string> names;
        for (int row = 0; row < page.modList->count(); ++row) {
            if (!page.modList->isRowHidden(row))
                names.push_back(page.modList->item(row)->text().toStdString());
        }
        return names;
    };
    EXPECT_EQ(page.tickedCountLabel->text(), "1 of 4 ticked");

    page.filterEdit->setText("bA"); // any letter case, anywhere in the name
    // "Foo" is the one name without "ba" in it, and it is also the ticked one, so the rest of the
    // test has a ticked mod out of sight.
    EXPECT_EQ(shown(), (std::vector<std::string>{"Bar", "Baz", "FooBar"}));
    tick(window, "Baz");
    EXPECT_EQ(page.tickedCountLabel->text(), "2 of 4 ticked, 3 shown") << "the count is over every mod, shown or not";

    // The hidden "Foo" is still ticked for the list file, a refresh and the stored selection.
    const std::string file = fixture.launcher.root / "mine.vk2l";
    fixture.launcher.player.answerFile(file).expectInformation("MOD list exported.");
    page.saveListAction->trigger();
    EXPECT_EQ(readFile(file), "Velkaranth 2 Launcher MOD list\r\nBaz\rFoo\r\r\n");
    // "Bazaar" matches the filter and "Quux" does not, so the total rises from 4 to 6 but the
    // number shown only from 3 to 4.
    fixture.mod("[VK2L]Bazaar");
    fixture.mod("[VK2L]Quux");
    page.refreshAction->trigger();
    EXPECT_EQ(shown(), (std::vector<std::string>{"Bar", "Baz", "Bazaar", "FooBar"})) << "new mods are filtered too";
    EXPECT_EQ(tickedMods(window), (std::vector<std::string>{"Baz", "Foo"}));
    EXPECT_EQ(page.tickedCountLabel->text(), "2 of 6 ticked, 4 shown");

    // "Unselect all" means all; a loaded list ticks hidden mods as well.
    page.unselectAllAction->trigger();
    EXPECT_EQ(page.tickedCountLabel->text(), "0 of 6 ticked, 4 shown");
    fixture.launcher.player.answerFile(file);
    page.loadListAction->trigger();
    // Every tick was cleared just before, so the hidden "Foo" can only have been ticked by the
    // loaded list.
    EXPECT_EQ(tickedMods(window), (std::vector<std::string>{"Baz", "Foo"}));
    EXPECT_EQ(page.tickedCountLabel->text(), "2 of 6 ticked, 4 shown");

    page.filterEdit->clear();
    EXPECT_EQ(shown().size(), 6u);
    page.filterEdit->setText("nothing like it");
    EXPECT_TRUE(shown().empty());
    // Closed while the filter hides every row, to show that the stored selection comes from the
    // ticks and not from the visible rows.
    fixture.launcher.close();
    TRegistry key;
    ASSERT_TRUE(key.OpenKey(launcherKey(), false));
    EXPECT_EQ(key.ReadString(setting::Selectedmods), "Baz\rFoo\r");
}

// PATH, while it lives, is the one folder given: the desktop's opener found there or nowhere.
struct OnlyOnPath {
    // The old value is copied into a string because the pointer from getenv may no longer hold it
    // once setenv has run.
    explicit OnlyOnPath(const std::filesystem::path& folder) : before(std::getenv("PATH") ? std::getenv("PATH") : "")
    {
        ::setenv("PATH", folder.c_str(), 1);
    }
    // Restoring in the destructor covers a test that leaves early through an ASSERT as well.
    ~OnlyOnPath() { ::setenv("PATH", before.c_str(), 1); }
    std::string before;
};

// A program in the place of the desktop's opener: it writes down the folder it was given and ends
// with the status given, as xdg-open does (3: no program on this desktop opens folders).
void placeOpener(TempFolder& root, const std::string& folder, int status)
{
    const std::filesystem::path program = std::filesystem::path(root / folder) / "xdg-open";
    // The script appends, so each call adds a line and the calls can be counted. It writes the
    // line before it exits, so a failing opener leaves its trace too.
    root.write(folder + "/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" + root / "opened"
                                         + "\"\nexit " + std::to_string(status) + "\n");
    // The system runs the script only with the execute permission, which is granted here along
    // with read and write.
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
}

std::vector<std::string> openedFolders(const TempFolder& root)
{
    std::vector<std::string> folders;
    // The opener creates this file on its first call, so a missing file means that nothing has
    // been opened yet.
    const std::string written = std::filesystem::exists(root / "opened") ? root.read("opened") : "";
    for (const std::string_view line : splitText(written, '\n'))
        if (!line.empty())
            folders.emplace_back(line);
    return folders;
}

TEST(ModList, OpenFolderShowsTheCurrentModsFolderInTheFileManager)
{
    ModListFixture fixture;
    for (const char* mod : {"[VK2L]Bar", "[VK2L]Foo"})
        fixture.mod(mod);
    TempFolder& root = fixture.launcher.root;
    placeOpener(root, "opens", 0);
    // From here on an opener installed on the machine cannot be found. The script still runs,
    // because it names its shell by full path.
    const OnlyOnPath path(root / "opens");
    TLauncher& window = fixture.launcher.start();
    ASSERT_TRUE(showActive(window));
    ModLauncherPage& page = *window.modPage;
    const auto folderOf = [&](const char* folder) { return fixture.launcher.modDir() + "/" + folder; };

    // No mod chosen: the menu offers nothing to open.
    page.modList->setCurrentRow(-1);
    page.openListMenuAtCurrentMod();
    EXPECT_FALSE(page.openFolderAction->isEnabled());
    page.listMenu->close();

    // A double click on a mod, and the menu's "Open folder" for the current one.
    const QRect row = page.modList->visualItemRect(page.modList->item(rowOf(window, "Foo")));
    doubleClick(page.modList->viewport(), row.center());
    // The opener is a process of its own, so its line turns up some time after the click; the wait
    // polls for up to 10 seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return openedFolders(root).size() == 1; }, 10000));
    select(window, "Bar");
    page.openListMenuAtCurrentMod();
    ASSERT_TRUE(page.openFolderAction->isEnabled());
    page.openFolderAction->trigger();
    page.listMenu->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return openedFolders(root).size() == 2; }, 10000));
    // The order shows that the double click opened the row under the pointer and the menu the mod
    // selected later.
    EXPECT_EQ(openedFolders(root), (std::vector<std::string>{folderOf("[VK2L]Foo"), folderOf("[VK2L]Bar")}));
    QTest::qWait(200); // an opener that ended well shows nothing

    // A folder gone since the scan is named, and nothing is opened.
    std::filesystem::remove_all(root / "Mods/[VK2L]Bar");
    fixture.launcher.player.expectError("Cannot open folder \"" + folderOf("[VK2L]Bar") + "\". No such file or directory");
    // The list has not been read again, so "Bar" is still the current mod although its folder is
    // gone.
    page.openFolderAction->trigger();
    EXPECT_EQ(openedFolders(root).size(), 2u);
    fixture.launcher.player.verifyDone();
}

// An Open folder that opens nothing says so in a box naming the folder and why: the desktop has
// no opener at all (none in PATH), or its opener ends saying no program opens folders.
TEST(ModList, OpenFolderThatOpensNothingSaysSoInABox)
{
    ModListFixture fixture;
    fixture.mod("[VK2L]Foo");
    TempFolder& root = fixture.launcher.root;
    // An empty folder, used as the whole of PATH, stands for a desktop without an opener.
    root.makeFolder("nothing");
    placeOpener(root, "fails", 3);
    TLauncher& window = fixture.launcher.start();
    ASSERT_TRUE(showActive(window));
    select(window, "Foo");
    const std::string folder = fixture.launcher.modDir() + "/[VK2L]Foo";
    const struct {
        const char* path;
        std::string reason;
    } cases[] = {
        {"nothing", "The desktop has no program that opens folders (xdg-open is not installed or not in PATH)"},
        {"fails", "The desktop has no program that opens folders (xdg-open found none)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Built anew in each round, so the real PATH is back before the next case sets its own.
        const OnlyOnPath path(root / c.path);
        // The box may come only after the opener has ended, so the number shown so far is kept and
        // the wait below looks for one more.
        const std::size_t before = fixture.launcher.player.shown().size();
        fixture.launcher.player.expectError("Cannot open folder \"" + folder + "\". " + c.reason);
        window.modPage->openFolderAction->trigger();
        EXPECT_TRUE(QTest::qWaitFor([&] { return fixture.launcher.player.shown().size() > before; }, 10000))
            << "no box said that nothing opened";
        fixture.launcher.player.verifyDone();
    }
    // Two tries but one line: in the "nothing" case no script ran, and in the "fails" case it
    // recorded the folder before ending with status 3.
    EXPECT_EQ(openedFolders(root), (std::vector<std::string>{folder})) << "the failing opener was given the folder";
}

} // namespace
} // namespace vk2l::test
