/*
 * Lays out a sample game, a mod folder and stored settings in a temporary folder and opens a
 * session on them, which the helpers then drive.
 */
#include "session_fixture.h"

#include "launch/stored_settings.h"

#include <gtest/gtest.h>

namespace vk2l::test {

SessionFixture::SessionFixture() : settings(root / "registry"), started(root)
{
    sample::makeGame(root / "Game");
    started.placeGame(root / "Game/morva2.exe");
    root.makeFolder("Mods");
    root.write("Launcher/vk2l", "");
    // The folders and language are stored before readStoredChoices runs below, since the session
    // picks up its choices there.
    storeGameDir(root / "Game");
    storeModDir(root / "Mods");
    storeLanguageCode("EN");
    session = std::make_unique<LauncherSession>(root / "Launcher/vk2l", "a test", player);
    session->readStoredChoices();
}

GameOutcome SessionFixture::backUp()
{
    GameOutcome outcome = session->backup();
    EXPECT_EQ(outcome.result, GameResult::Done) << outcome.reason;
    return outcome;
}

void SessionFixture::addMod(const std::string& name, const std::vector<std::pair<std::string, std::string>>& files)
{
    for (const auto& [file, contents] : files)
        root.write("Mods/[VK2L]" + name + "/" + file, contents);
    session->scan(false, false);
}

} // namespace vk2l::test
