// "Recent lists": the list files saved or loaded last, newest first, each once, five kept,
// stored with the launcher's settings under the session's lock; and what the menu offers of them.

#include "session_fixture.h"

#include "launch/launcher_settings.h"
#include "launch/stored_settings.h"
#include "mods/mod_list_file.h"
#include "mods/recent_lists.h"
#include "platform/fs/advisory_lock.h"
#include "session/session_lock.h"
#include "views/game_actions.h"
#include "views/recent_lists.h"
#include "views/window_texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vk2l {
namespace {

namespace fs = std::filesystem;
using test::SessionFixture;
using Files = std::vector<fs::path>;

#ifdef _WIN32
const fs::path lists = "C:\\Lists";
#else
const fs::path lists = "/lists";
#endif

Files remembered(const std::vector<fs::path>& used)
{
    Files recent;
    for (const fs::path& file : used)
        recent = withRecentList(recent, file);
    return recent;
}

TEST(RecentLists, NewestFirstEachFileOnceAndFiveKept)
{
    const fs::path a = lists / "a.vk2l", b = lists / "b.vk2l", c = lists / "c.vk2l", d = lists / "d.vk2l",
                   e = lists / "e.vk2l", f = lists / "f.vk2l";
    const struct {
        const char* what;
        Files used;
        Files recent;
    } cases[] = {
        {"one", {a}, {a}},
        {"newest first", {a, b, c}, {c, b, a}},
        {"used again: moved to the front, not added", {a, b, c, a}, {a, c, b}},
        {"the same file used twice in a row", {a, a}, {a}},
        {"the oldest of six goes", {a, b, c, d, e, f}, {f, e, d, c, b}},
        {"one of the five used again keeps the other four", {a, b, c, d, e, b}, {b, e, d, c, a}},
        {"the same file spelt with \"..\"", {a, lists / "sub" / ".." / "a.vk2l"}, {lists / "sub" / ".." / "a.vk2l"}},
        {"a path the store cannot hold is not remembered", {a, lists / "new\rline.vk2l", fs::path()}, {a}},
    };
    for (const auto& k : cases)
        EXPECT_EQ(remembered(k.used), k.recent) << k.what;

    // Letter case: Windows' file system finds a file in any case, so that is the same file there.
    const Files cased = remembered({lists / "Mine.vk2l", lists / "MINE.VK2L"});
#ifdef _WIN32
    EXPECT_EQ(cased, Files{lists / "MINE.VK2L"});
    EXPECT_TRUE(sameListFile("C:\\Lists\\Mine.vk2l", "c:/lists/mine.VK2L"));
#else
    EXPECT_EQ(cased, (Files{lists / "MINE.VK2L", lists / "Mine.vk2l"}));
#endif
    EXPECT_EQ(withoutRecentList({a, b, c}, b), (Files{a, c}));
}

TEST(RecentLists, TheStoredTextReadsBackAndAHandEditedOneIsTidied)
{
    const Files five{lists / "e.vk2l", lists / "d & co.vk2l", lists / "c.vk2l", lists / "b.vk2l", lists / "a.vk2l"};
    EXPECT_EQ(recentListsFromText(recentListsText(five)), five);
    const std::string a = (lists / "a.vk2l").string(), b = (lists / "b.vk2l").string();
    EXPECT_EQ(recentListsFromText(a + "\r\r" + b + "\r" + a + "\r" + b), (Files{lists / "a.vk2l", lists / "b.vk2l"}))
        << "empty lines and a second mention dropped, a last line without its CR read";
    std::string seven;
    for (const char* name : {"1", "2", "3", "4", "5", "6", "7"})
        seven += (lists / name).string() + "\r";
    EXPECT_EQ(recentListsFromText(seven).size(), recentListsKept);
    EXPECT_TRUE(recentListsFromText("").empty());
}

TEST(RecentLists, SavedAndLoadedListsAreRememberedUnderTheLockWithWhatAnotherLauncherRemembered)
{
    SessionFixture launcher;
    launcher.addMod("Alpha", {{"a.txt", "a"}});
    const fs::path mine = fs::path(launcher.root / "mine.vk2l");
    const fs::path theirs = fs::path(launcher.root / "theirs.vk2l");
    saveModList(theirs, "Alpha\r");

    // Another launcher, started at the same time, remembers its list; this one's save keeps it.
    LauncherSession other(launcher.root / "Launcher/vk2l", "another launcher", launcher.player);
    other.readStoredChoices();
    ASSERT_TRUE(other.rememberListFile(theirs));
    launcher.player.answerFile(fs::path(launcher.root / "mine")); // typed without an ending
    launcher.player.expectInformation(texts::listExported);
    saveListClicked(*launcher.session, {true});
    EXPECT_EQ(launcher.session->recentLists(), (Files{mine, theirs}));
    EXPECT_EQ(readStoredSettings().recentLists, recentListsText({mine, theirs}));

    // A load puts its file first; one that is not a list file is not remembered.
    loadListFile(*launcher.session, theirs);
    EXPECT_EQ(launcher.session->recentLists(), (Files{theirs, mine}));
    launcher.root.write("not a list.vk2l", "hello\r\n");
    EXPECT_THROW(loadListFile(*launcher.session, launcher.root / "not a list.vk2l"), std::exception);
    EXPECT_EQ(launcher.session->recentLists(), (Files{theirs, mine}));

    // While another launcher holds the lock nothing is written.
    launcher.session->lock().setPatience(std::chrono::milliseconds(100));
    {
        const std::optional<AdvisoryLock> held = AdvisoryLock::tryTake(launcherLockFile(), "vk2l-cli launch, process 4711");
        ASSERT_TRUE(held);
        EXPECT_FALSE(launcher.session->rememberListFile(mine));
        EXPECT_FALSE(launcher.session->forgetListFiles({mine}));
    }
    EXPECT_EQ(readStoredSettings().recentLists, recentListsText({theirs, mine}));
    launcher.player.verifyDone();
}

TEST(RecentLists, TheMenuOffersTheFilesThatAreThereAndAFileGoneIsForgotten)
{
    SessionFixture launcher;
    launcher.addMod("Alpha", {{"a.txt", "a"}});
    const fs::path kept = fs::path(launcher.root / "R&D") / "kept.vk2l";
    const fs::path gone = launcher.root / "gone.vk2l";
    const fs::path later = launcher.root / "later.vk2l";
    for (const fs::path& file : {kept, gone, later}) {
        fs::create_directories(file.parent_path());
        saveModList(file, "Alpha\r");
        ASSERT_TRUE(launcher.session->rememberListFile(file));
    }
    fs::remove(gone);
    fs::remove(later);

    // The entries of the files still there, numbered from 1, an "&" of the path shown as one.
    std::string shown = kept.lexically_normal().string();
    for (std::size_t at = shown.find('&'); at != std::string::npos; at = shown.find('&', at + 2))
        shown.insert(at, "&");
    EXPECT_EQ(recentListEntries(*launcher.session), (std::vector<RecentListEntry>{{kept, "&1 " + shown}}));
    EXPECT_EQ(readStoredSettings().recentLists, recentListsText({kept})) << "the gone ones are forgotten";

    // A file remembered, then gone before it is chosen: the load's own error, and forgotten.
    saveModList(later, "Alpha\r");
    ASSERT_TRUE(launcher.session->rememberListFile(later));
    fs::remove(later);
    EXPECT_THROW(loadListFile(*launcher.session, later), std::exception);
    EXPECT_EQ(launcher.session->recentLists(), Files{kept});
    launcher.player.verifyDone();
}

} // namespace
} // namespace vk2l
