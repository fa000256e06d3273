/*
 * Checks how findFileWinners settles which mod supplies each path when several bring it. Mods are
 * passed in list order and paths are compared without regard to letter case; the last mod with a
 * path wins it. The result has one row per path, and separately the positions of the mods that
 * supply files but win none. The rows helper turns the result into text, so that a failed
 * comparison prints readable lines.
 */
#include "mods/file_winners.h"
#include "support/mod_record.h"

#include <gtest/gtest.h>

namespace vk2l {
namespace {

ModINFO mod(const std::string& name, const std::vector<std::string>& files) { return test::modRecord(name, files); }

// One row as text: "path: mod mod -> winner (yes|no|unknown)".
std::vector<std::string> rows(const FileWinners& winners)
{
    std::vector<std::string> text;
    for (const FileWinner& file : winners.files) {
        std::string row = file.path + ":";
        for (const std::string& name : file.mods)
            row += " " + name;
        row += " -> " + file.winner;
        // Any value other than Yes and No prints as unknown, the answer when no list of the game's
        // files was given.
        row += file.replacesGame == GameReplacement::Yes ? " (yes)" : file.replacesGame == GameReplacement::No ? " (no)" : " (unknown)";
        text.push_back(row);
    }
    return text;
}

TEST(FileWinners, TheLastModInListOrderWinsEachPathWhateverItsCase)
{
    const ModINFO alpha = mod("Alpha", {"ART\\x.tex", "art\\only-alpha.tex"});
    const ModINFO beta = mod("Beta", {"art\\X.TEX", "MAPS\\y.dat"});
    // Gamma lists one path twice in different case; it must still appear once in that path's row.
    const ModINFO gamma = mod("Gamma", {"ART\\x.tex", "maps\\Y.DAT", "maps\\y.dat"});
    const std::vector<std::string> game = {"art\\x.tex", "MAPS\\Y.DAT", "text\\a.dlg"};

    const FileWinners winners = findFileWinners({&alpha, &beta, &gamma}, &game);
    // Rows are sorted without regard to case, and each path keeps the spelling of the first mod
    // that lists it: MAPS\y.dat is Beta's, though Gamma wins it.
    EXPECT_EQ(rows(winners), (std::vector<std::string>{
                                 "art\\only-alpha.tex: Alpha -> Alpha (no)",
                                 "ART\\x.tex: Alpha Beta Gamma -> Gamma (yes)",
                                 "MAPS\\y.dat: Beta Gamma -> Gamma (yes)",
                             }));
    EXPECT_EQ(winners.losers, std::vector<std::size_t>{1}); // Beta wins nothing

    // The same pair the other way round: the winner changes with the order.
    const FileWinners swapped = findFileWinners({&gamma, &beta}, nullptr);
    EXPECT_EQ(rows(swapped), (std::vector<std::string>{
                                 "ART\\x.tex: Gamma Beta -> Beta (unknown)",
                                 "maps\\Y.DAT: Gamma Beta -> Beta (unknown)",
                             }));
    // Positions count within the list passed in, so Gamma is 0 here.
    EXPECT_EQ(swapped.losers, std::vector<std::size_t>{0});
}

TEST(FileWinners, APatternShowsSomePathsButLosersCountThemAll)
{
    const ModINFO skies = mod("Skies", {"art\\sky.tex", "world\\sky.map"});
    const ModINFO night = mod("Night", {"ART\\SKY.TEX"});
    const ModINFO empty = mod("Empty", {});
    const std::vector<std::string> game;
    const struct {
        const char* pattern;
        std::vector<std::string> rows;
    } cases[] = {
        {"", {"art\\sky.tex: Skies Night -> Night (no)", "world\\sky.map: Skies -> Skies (no)"}},
        {"*", {"art\\sky.tex: Skies Night -> Night (no)", "world\\sky.map: Skies -> Skies (no)"}},
        {"*.TEX", {"art\\sky.tex: Skies Night -> Night (no)"}},
        {"world\\*", {"world\\sky.map: Skies -> Skies (no)"}},
        {"*sky.???", {"art\\sky.tex: Skies Night -> Night (no)", "world\\sky.map: Skies -> Skies (no)"}},
        {"*.dlg", {}},
    };
    // Empty stands between the other two, so a mod without files must neither disturb the order
    // nor count as a loser. With *.TEX the only row shown goes to Night, yet Skies is no loser,
    // because its hidden world\sky.map still counts.
    for (const auto& c : cases) {
        const FileWinners winners = findFileWinners({&skies, &empty, &night}, &game, c.pattern);
        EXPECT_EQ(rows(winners), c.rows) << c.pattern;
        EXPECT_TRUE(winners.losers.empty()) << c.pattern; // Skies still wins its map; Empty supplies nothing
    }
}

} // namespace
} // namespace vk2l
