// The Files view as both windows draw it: its cells, its filter and its count.

#include "views/files_view.h"
#include "views/window_texts.h"

#include <gtest/gtest.h>

namespace vk2l {
namespace {

TEST(FilesView, EachFileShowsItsWinnerTheModsItOverridesAndWhetherItReplacesTheGames)
{
    FileWinners winners;
    winners.files = {{"art\\a.tex", {"Base", "Extra", "Textures"}, "Textures", GameReplacement::Yes},
                     {"snd\\x.wav", {"Sounds"}, "Sounds", GameReplacement::No},
                     {"new\\file.txt", {"Base"}, "Base", GameReplacement::Unknown}};
    const std::vector<FileRowCells> rows = fileRows(winners);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (FileRowCells{"art\\a.tex", "Textures", "Base, Extra", "yes"}));
    EXPECT_EQ(rows[1], (FileRowCells{"snd\\x.wav", "Sounds", "", "no"}));
    EXPECT_EQ(rows[2], (FileRowCells{"new\\file.txt", "Base", "", "unknown"}));

    EXPECT_EQ(shownFiles(winners, "ART/"), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(filesCountText(1, 3), "1 of 3 files shown");
    EXPECT_EQ(filesCountText(0, 0), texts::noFiles);
}

TEST(FilesView, TheFilterTakesTextOrAWildcardWithSlashesForBackslashes)
{
    struct Case {
        const char* filter;
        bool passes;
    };
    const char* path = "Art\\Skins\\Hero.tex";
    const Case cases[] = {
        {"", true},
        {"   ", true},            // blanks alone filter nothing
        {"skins", true},          // text anywhere, letter case ignored
        {"  hero.TEX ", true},    // blanks around the text do not count
        {"art/skins", true},      // "/" stands for the archive's "\"
        {"art\\skins", true},
        {"skins/villain", false},
        {"art/*.tex", true},      // a wildcard matches the whole path
        {"*.tex", true},
        {"skins/*.tex", false},   // ... not a part of it
        {"art/skins/her?.tex", true},
        {"*.wav", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(filesFilterPasses(path, c.filter), c.passes) << "filter \"" << c.filter << "\"";
}

} // namespace
} // namespace vk2l
