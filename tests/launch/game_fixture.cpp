#include "game_fixture.h"

#include "platform/folder_listing.h"

#include <chrono>
#include <filesystem>
#include <thread>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace vk2l::test {

namespace {

std::string writeRunner(const TempFolder& root)
{
    const std::string record = root / "runner-record";
    const std::string script = root.write("fake-wine", "#!/bin/sh\n"
                                                       "{ echo \"argc=$#\"; for a in \"$@\"; do echo \"arg=$a\"; done; "
                                                       "echo \"cwd=$(pwd)\"; } > '" + record + "'\n"
                                                       "touch '" + record + ".done'\n");
#ifndef _WIN32
    ::chmod(script.c_str(), 0755);
#endif
    return script;
}

} // namespace

GameFixture::GameFixture()
    : registry("VK2L_REGISTRY_DIR", root / "registry"), runner("VK2L_GAME_RUNNER", writeRunner(root))
{
    sample::makeGame(root / "Game");
    root.makeFolder("Mods");
    root.makeFolder("Launcher");
    state.GameDir = root / "Game";
    state.ModDir = root / "Mods";
    state.LauncherDir = root / "Launcher";
    state.LanguageCode = "EN";
}

std::string GameFixture::soundArchiveIdentity(const std::string& file) const
{
    const auto identity = folderIdentity(root / ("Game/" + file)); // files have one too
    if (!identity)
        return "missing";
    return std::to_string(identity->device) + ":" + std::to_string(identity->inode) + ":"
         + std::to_string(std::filesystem::file_size(root / ("Game/" + file)));
}

std::string GameFixture::runnerRecord() const
{
    const std::string record = root / "runner-record";
    for (int i = 0; i < 500 && !std::filesystem::exists(record + ".done"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return root.read("runner-record");
}

} // namespace vk2l::test
