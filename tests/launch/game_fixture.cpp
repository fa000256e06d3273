#include "game_fixture.h"

#include "platform/fs/file_ops.h"

#include <filesystem>

namespace vk2l::test {

GameFixture::GameFixture()
    : settings(root / "registry"), started(root)
{
    sample::makeGame(root / "Game");
    started.placeGame(root / "Game/morva2.exe");
    root.makeFolder("Mods");
    root.makeFolder("Launcher");
    state.GameDir = root / "Game";
    state.ModDir = root / "Mods";
    state.LauncherDir = root / "Launcher";
    state.LanguageCode = "EN";
}

std::string GameFixture::soundArchiveIdentity(const std::string& file) const
{
    const auto identity = fileIdentity(root / ("Game/" + file));
    if (!identity)
        return "missing";
    return std::to_string(identity->device) + ":" + std::to_string(identity->inode) + ":"
         + std::to_string(std::filesystem::file_size(root / ("Game/" + file)));
}

} // namespace vk2l::test
