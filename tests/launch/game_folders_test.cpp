/*
 * Checks how a game folder is recognised from the names in it. A table gives findLanguageCode
 * small made-up folders, and a second test changes one sample game step by step, asking
 * examineGameFolder after each change. Those steps build on one another, so their order matters.
 */
#include "game_fixture.h"
#include "launch/game_folders.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vk2l {
namespace {

namespace fs = std::filesystem;
using test::GameFixture;
using test::TempFolder;

TEST(GameFolders, TheLanguageCodeComesFromTheFirstSoundArchiveButMU)
{
    // Between several candidates the first by name wins, whatever the letter case: a plain byte
    // order would put W32FRSND.POD before w32desnd.pod, yet de is expected.
    const struct {
        std::vector<const char*> files; // "name/" is a folder
        std::optional<std::string> code;
    } cases[] = {
        {{"W32ENSND.POD"}, "EN"},
        {{"w32desnd.pod"}, "de"},            // in the letter case the file system reports
        {{"W32FRSND.POD", "w32desnd.pod"}, "de"},
        {{"W32MUSND.POD", "W32ENSND.POD"}, "EN"},
        {{"w32musnd.pod", "W32NLSND.POD", "W32ZZSND.POD"}, "NL"}, // MU is passed over once, for the next
        {{"W32ENSND.POD", "W32MUSND.POD"}, "EN"},
        {{"w32Musnd.pod"}, "Mu"},            // only MU: it stays
        {{"W32MUSND.POD", "W32NUSND.POD/"}, "MU"}, // a folder never counts
        {{"W32ENGSND.POD", "language.pod"}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        for (const std::string file : c.files) {
            if (file.ends_with('/'))
                folder.makeFolder("Game/" + file);
            else
                folder.write("Game/" + file, "x");
        }
        // The last case lists no names, so nothing above has made the Game folder that is
        // searched.
        folder.makeFolder("Game");
        EXPECT_EQ(findLanguageCode(folder / "Game"), c.code) << (c.files.empty() ? "none" : c.files[0]);
    }
}

TEST(GameFolders, AFolderPassesWithAGameProgramAndGivesItsLanguageCode)
{
    GameFixture game;
    EXPECT_EQ(examineGameFolder(game.root / "Game").languageCode, "EN");
    fs::remove(game.root / "Game/morva2.exe");
    EXPECT_FALSE(examineGameFolder(game.root / "Game").executableFound);
    game.root.write("Game/VK2.EXE", "MZ"); // found whatever its letter case
    EXPECT_TRUE(examineGameFolder(game.root / "Game").executableFound);
    // VK2.EXE still stands from the step above, so only the language code is lost with the sound
    // archive.
    fs::remove(game.root / "Game/W32ENSND.POD");
    const GameFolderCheck withoutSound = examineGameFolder(game.root / "Game");
    EXPECT_TRUE(withoutSound.executableFound);
    EXPECT_FALSE(withoutSound.languageCode);
}

} // namespace
} // namespace vk2l
