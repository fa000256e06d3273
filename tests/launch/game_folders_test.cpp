#include "game_fixture.h"
#include "launch/game_folders.h"
#include "launch/launcher_settings.h"
#include "platform/store/registry.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vk2l {
namespace {

namespace fs = std::filesystem;
using test::GameFixture;
using test::TempFolder;

std::string stored(const char* name)
{
    TRegistry registry;
    if (!registry.OpenKey(launcherKey(), false) || !registry.ValueExists(name))
        return "<none>";
    return registry.ReadString(name);
}

TEST(GameFolders, TheLanguageCodeComesFromTheFirstSoundArchiveButMU)
{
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
        folder.makeFolder("Game");
        EXPECT_EQ(findLanguageCode(folder / "Game"), c.code) << (c.files.empty() ? "none" : c.files[0]);
    }
}

TEST(GameFolders, AGameFolderIsKeptForTheRunButStoredOnlyWithAnExecutable)
{
    GameFixture game;
    game.state.LanguageCode = "xx";
    fs::remove(game.root / "Game/morva2.exe");
    game.player.expectError("Could not find Velkaranth 2 executable!");
    GameFolderResult result = SetGameFolder(game.state, game.root / "Game", game.player);
    EXPECT_FALSE(result.executableFound);
    EXPECT_EQ(game.state.GameDir, fs::path(game.root / "Game"));
    EXPECT_EQ(game.state.LanguageCode, "xx");
    EXPECT_EQ(stored(setting::VK2InstallDir), "<none>");

    game.root.write("Game/VK2.EXE", "MZ"); // found whatever its letter case
    result = SetGameFolder(game.state, game.root / "Game", game.player);
    EXPECT_TRUE(result.executableFound);
    EXPECT_TRUE(result.backupEnabled);
    EXPECT_EQ(game.state.LanguageCode, "EN");
    EXPECT_EQ(stored(setting::VK2InstallDir), game.root / "Game");

    game.root.write("Launcher/language.backup", "x");
    fs::remove(game.root / "Game/W32ENSND.POD");
    game.player.expectError("Could not find any W32??SND.pod!");
    result = SetGameFolder(game.state, game.root / "Game", game.player);
    EXPECT_TRUE(result.executableFound);
    EXPECT_FALSE(result.backupEnabled);
    EXPECT_EQ(game.state.LanguageCode, "EN"); // kept from before
}

TEST(GameFolders, AModFolderIsStoredAsItIsChosen)
{
    GameFixture game;
    SetModFolder(game.state, game.root / "Mods");
    EXPECT_EQ(game.state.ModDir, fs::path(game.root / "Mods"));
    EXPECT_EQ(stored(setting::MODDir), game.root / "Mods");
}

} // namespace
} // namespace vk2l
