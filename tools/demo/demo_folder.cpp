#include "demo_folder.h"

#include "launch/game_folders.h"
#include "launch/launcher_settings.h"
#include "platform/errors/launcher_error.h"
#include "platform/paths/native_path.h"
#include "platform/store/registry.h"

#include <cstdlib>
#include <string>

namespace vk2l::demo {

namespace fs = std::filesystem;

namespace {

fs::path freshTemporaryFolder()
{
    std::string pattern = (fs::temp_directory_path() / "vk2l-demo-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throwFileError("Cannot make the folder", pattern, lastSystemError());
    return pattern;
}

fs::path emptyFolder(const fs::path& wanted)
{
    if (wanted.empty())
        return freshTemporaryFolder();
    const fs::path folder = fs::absolute(wanted);
    // Never mixed into a folder that holds anything: the demo must not overwrite a real game.
    if (fs::exists(folder) && !fs::is_empty(folder))
        throw LauncherError("The folder \"" + folder.string() + "\" is not empty; the demo needs an empty or new one");
    fs::create_directories(folder);
    return folder;
}

// The settings as the window leaves them after "Set VK2 dir" and "Set MOD dir", in the demo's own
// store: the launcher started on it opens on a game and a mod list at once.
void rememberFolders(const DemoFolder& demo)
{
    // The store is chosen by these two variables; the launcher is started with the same ones.
    ::setenv("VK2L_REGISTRY_DIR", demo.registry().c_str(), 1);
    ::unsetenv("VK2L_REGISTRY_KEY");
    TRegistry registry;
    registry.OpenKey(launcherKey(), true);
    registry.WriteString(setting::VK2InstallDir, pathText(demo.gameDir()));
    registry.WriteString(setting::MODDir, pathText(demo.modDir()));
    const auto code = findLanguageCode(demo.gameDir());
    if (!code)
        throw LauncherError("The sample game has no sound archive to take the language code from");
    registry.WriteString(setting::VK2Language, *code);
}

// A program file of the demo's own: the launcher keeps its language backup beside its program,
// so a link to the player's copy would share his backup with the demo. A hard link where the file
// system allows it, else a copy.
void copyLauncher(const fs::path& program, const fs::path& folder)
{
    if (!fs::is_regular_file(program))
        throw LauncherError("There is no launcher program \"" + program.string() + "\"");
    fs::create_directories(folder);
    const fs::path target = folder / program.filename();
    std::error_code linkError;
    fs::create_hard_link(program, target, linkError);
    if (linkError)
        fs::copy_file(program, target);
    const fs::path manual = program.parent_path() / "Manual";
    if (!fs::is_directory(manual))
        throw LauncherError("There is no Manual folder beside \"" + program.string() + "\"");
    fs::copy(manual, folder / "Manual", fs::copy_options::recursive);
}

} // namespace

DemoFolder makeDemo(const DemoOptions& options)
{
    // Made absolute first: the archive builder works in a current folder of its own.
    const fs::path vk2lPod = fs::absolute(options.vk2lPod);
    const fs::path launcher = options.launcher.empty() ? fs::path() : fs::absolute(options.launcher);
    if (!fs::is_regular_file(vk2lPod))
        throw LauncherError("There is no vk2l-pod \"" + vk2lPod.string() + "\" for the game runner");
    const DemoFolder demo{emptyFolder(options.folder)};
    sample::makeGame(demo.gameDir());
    sample::makeMods(demo.modDir(), options.painter, demo.runnerRecord());
    const fs::path archive = demo.gameDir() / ("W32" + sample::GameOptions{}.languageCode + "SND.POD");
    sample::writeRunner(demo.runner(), demo.runnerRecord(), vk2lPod, archive);
    rememberFolders(demo);
    if (!launcher.empty())
        copyLauncher(launcher, demo.launcherDir());
    return demo;
}

} // namespace vk2l::demo
