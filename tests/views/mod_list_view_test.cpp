// The mod list as both windows draw it: its rows' marks, the count, the filter, and where the
// keyboard, a drop and a changed filter put the current row.

#include "views/busy.h"
#include "views/mod_filter.h"
#include "views/mod_page_buttons.h"
#include "views/mod_rows.h"
#include "views/window_texts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vk2l {
namespace {

ModINFO mod(const std::string& name, std::vector<std::string> files)
{
    ModINFO info;
    info.Name = name;
    info.Folder = "/mods/[VK2L]" + name;
    for (const std::string& file : files)
        info.Files.push_back(LauncherPath(file));
    return info;
}

TEST(ModRows, ATickedModLosesOnlyWhenLaterTickedModsReplaceEveryOneOfItsFiles)
{
    // Textures replaces both of Base's files (one spelt in another letter case, as the game reads
    // them); Partial overrides only one of Sounds' files.
    const std::vector<ModINFO> mods{mod("Base", {"art\\a.tex", "art\\b.tex"}), mod("Sounds", {"snd\\x.wav", "snd\\y.wav"}),
                                    mod("Textures", {"ART\\A.TEX", "art\\b.tex"}), mod("Partial", {"snd\\x.wav"})};
    struct Case {
        const char* what;
        std::vector<bool> ticks;
        std::vector<bool> losing;
    };
    const Case cases[] = {
        {"every mod ticked", {true, true, true, true}, {true, false, false, false}},
        {"the replacing mod unticked: nothing replaces Base", {true, true, false, true}, {false, false, false, false}},
        {"an unticked mod is never marked", {false, true, true, true}, {false, false, false, false}},
        {"ticks shorter than the list: the rest unticked", {true}, {false, false, false, false}},
        {"no ticks", {}, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        const std::vector<ModRow> rows = modRows(mods, c.ticks);
        ASSERT_EQ(rows.size(), mods.size()) << c.what;
        for (std::size_t row = 0; row < rows.size(); ++row) {
            EXPECT_EQ(rows[row].name, mods[row].Name) << c.what;
            EXPECT_EQ(rows[row].ticked, row < c.ticks.size() && c.ticks[row]) << c.what << ", row " << row;
            EXPECT_EQ(rows[row].losing, c.losing[row]) << c.what << ", row " << row;
            EXPECT_EQ(rows[row].toolTip, c.losing[row] ? texts::losingModTip : "") << c.what << ", row " << row;
        }
    }
}

TEST(ModRows, TheLaterModWinsSoReversingTheOrderMovesTheMark)
{
    const std::vector<ModINFO> mods{mod("Textures", {"art\\a.tex"}), mod("Base", {"art\\a.tex", "art\\b.tex"})};
    // Base now comes last and wins both; Textures, before it, loses its only file.
    EXPECT_EQ(losingMods(mods, {true, true}), (std::vector<bool>{true, false}));
}

TEST(ModRows, TheCountIsOverEveryRowAndTicksFollowTheirModsAcrossAReorder)
{
    EXPECT_EQ(tickedCountText({true, false, true}), "2 of 3 ticked");
    EXPECT_EQ(tickedCountText({}), "0 of 0 ticked");

    const std::vector<ModINFO> before{mod("A", {}), mod("B", {}), mod("C", {})};
    const std::vector<ModINFO> after{before[2], before[0], before[1], mod("New", {})};
    const auto byFolder = ticksByFolder(before, {false, true, true});
    EXPECT_EQ(ticksInOrder(after, byFolder), (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(rowOfFolder(after, before[1].Folder), 2u);
    EXPECT_EQ(rowOfFolderName(after, "[VK2L]New"), 3u);
    EXPECT_EQ(rowOfFolderName(after, "[VK2L]Gone"), noRow);
}

TEST(ModFilter, ANameShowsWhenItHoldsTheTextWhateverTheLetterCase)
{
    struct Case {
        const char* name;
        const char* filter;
        bool shown;
    };
    const Case cases[] = {
        {"Better Textures", "", true},
        {"Better Textures", "TEXT", true},
        {"Better Textures", "better t", true},
        {"Better Textures", "textures!", false},
        {"Élan Vital", "élan", true},              // Latin-1 capitals
        {"Straße", "STRASSE", false},               // no expansion: ß is one letter, as a list filter sees it
        {"Łódź Streets", "łÓdŹ", true},           // Latin Extended-A pairs
        {"Ночной город", "НОЧНОЙ", true},          // Cyrillic
        {"ΟΔΥΣΣΕΙΑ", "οδυσσεια", true},            // Greek
        {"Ἀθῆναι", "θῆ", true},                    // letters it does not fold still match themselves
        {"bad \xff byte", "\xff", true},            // bytes that are not UTF-8 match only themselves
        {"bad \xff byte", "\xfe", false},
        {"mod", "modx", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(modFilterPasses(c.name, c.filter), c.shown) << c.name << " / " << c.filter;
    EXPECT_EQ(shownRows({"Alpha", "beta", "ALPHABET"}, "alpha"), (std::vector<bool>{true, false, true}));
}

TEST(ModFilter, TheCurrentRowAndTheKeysStayAmongTheRowsShown)
{
    using Rows = std::optional<std::size_t>;
    const std::vector<bool> shown{false, true, false, true, false};
    const std::vector<bool> none(3, false);

    // Space must never tick a hidden mod: a hidden current row gives way to the first one shown.
    EXPECT_EQ(currentRowAfterFilter(shown, 0), Rows(1));
    EXPECT_EQ(currentRowAfterFilter(shown, 4), Rows(1));
    EXPECT_EQ(currentRowAfterFilter(shown, 3), Rows(3));
    EXPECT_EQ(currentRowAfterFilter(shown, std::nullopt), std::nullopt);
    EXPECT_EQ(currentRowAfterFilter(none, 1), std::nullopt);

    EXPECT_EQ(shownRowIndices(shown), (std::vector<std::size_t>{1, 3}));
    EXPECT_EQ(firstShownRow(shown), Rows(1));
    EXPECT_EQ(lastShownRow(shown), Rows(3));
    EXPECT_EQ(lastShownRow(none), std::nullopt);

    // Alt+Up and Alt+Down pass the next row shown, skipping the hidden ones.
    EXPECT_EQ(keyboardMove(shown, 3, true), (ModMoveRequest{3, ModMove::Before, 1}));
    EXPECT_EQ(keyboardMove(shown, 1, false), (ModMoveRequest{1, ModMove::After, 3}));
    EXPECT_EQ(keyboardMove(shown, 1, true), std::nullopt);  // the first shown: nothing above
    EXPECT_EQ(keyboardMove(shown, 3, false), std::nullopt); // the last shown: nothing below
    EXPECT_EQ(keyboardMove(shown, std::nullopt, true), std::nullopt);
    EXPECT_EQ(keyboardMove(shown, 9, true), std::nullopt);
}

TEST(ModFilter, ADroppedRowGoesBesideTheRowItFellOn)
{
    const std::vector<bool> shown{true, true, false, true, false};
    struct Case {
        const char* what;
        std::size_t dragged;
        std::optional<std::size_t> onRow;
        bool upperHalf;
        std::optional<ModMoveRequest> move;
    };
    const Case cases[] = {
        {"upper half: before it", 0, 3, true, ModMoveRequest{0, ModMove::Before, 3}},
        {"lower half: after it", 3, 0, false, ModMoveRequest{3, ModMove::After, 0}},
        {"below every row: after the last one shown", 0, std::nullopt, false, ModMoveRequest{0, ModMove::After, 3}},
        {"on itself: it stays", 1, 1, true, std::nullopt},
        {"below every row when it is the last shown: it stays", 3, std::nullopt, false, std::nullopt},
        {"a row that is not there", 7, 1, true, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dropMove(shown, c.dragged, c.onRow, c.upperHalf), c.move) << c.what;
    EXPECT_EQ(dropMove(std::vector<bool>(2, false), 0, std::nullopt, false), std::nullopt) << "nothing shown";
}

TEST(ModPageBusy, TheListsMenuFollowsTheOutermostTaskOnly)
{
    BusyCount count;
    std::vector<bool> changes;
    count.onChange = [&](bool busy) { changes.push_back(busy); };
    {
        const BusyCount::Scope launch(count);
        EXPECT_TRUE(count.busy());
        {
            // A scan asked for inside the launch (the game folder chosen again) changes nothing.
            const BusyCount::Scope scan(count);
        }
        EXPECT_TRUE(count.busy());
        EXPECT_EQ(listMenuItems(count.busy(), true), (ListMenuItems{false, false, false, false, false, false}));
    }
    EXPECT_FALSE(count.busy());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_EQ(listMenuItems(false, true), ListMenuItems{});
    EXPECT_FALSE(listMenuItems(false, false).openFolder); // a folder only for a current mod
}

TEST(ModPageBusy, RebuildAndLaunchFollowsLaunchAndRecentListsNeedAFileAndNoTask)
{
    const struct {
        bool busy, launch, recent;
        bool rebuildShown, recentShown;
    } cases[] = {
        {false, true, true, true, true},
        {false, false, true, false, true},
        {false, true, false, true, false},
        {true, true, true, false, false}, // a task running holds off both
    };
    for (const auto& c : cases) {
        const ListMenuItems items = listMenuItems(c.busy, true, c.launch, c.recent);
        EXPECT_EQ(items.rebuildAndLaunch, c.rebuildShown) << c.busy << c.launch << c.recent;
        EXPECT_EQ(items.recentLists, c.recentShown) << c.busy << c.launch << c.recent;
    }
}

TEST(ModRows, TheCountSaysHowManyRowsTheFilterShowsOnlyWhileThereIsAFilter)
{
    const std::vector<bool> ticks{true, false, true, false};
    const struct {
        const char* filter;
        std::vector<bool> shown;
        const char* text;
    } cases[] = {
        {"", {true, true, true, true}, "2 of 4 ticked"},
        {"a", {true, false, true, true}, "2 of 4 ticked, 3 shown"},
        {"a", {true, true, true, true}, "2 of 4 ticked, 4 shown"}, // a filter that hides nothing is still on
        {"zzz", {false, false, false, false}, "2 of 4 ticked, 0 shown"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tickedCountText(ticks, c.filter, c.shown), c.text) << c.filter;
    EXPECT_TRUE(escapeClearsFilter("a"));
    EXPECT_FALSE(escapeClearsFilter("")) << "Escape in an empty filter is the window's";
}

} // namespace
} // namespace vk2l
