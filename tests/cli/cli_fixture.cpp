#include "cli_fixture.h"

#include "launch/launcher_settings.h"
#include "platform/paths/native_path.h"
#include "platform/store/registry.h"
#include "pod/tpod.h"
#include "sample_game.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace vk2l::test {

namespace fs = std::filesystem;

CliFixture::CliFixture()
    : registry_("VK2L_REGISTRY_DIR", root / "registry"), state_("XDG_STATE_HOME", root / "state"),
      data_("XDG_DATA_HOME", root / "data"), config_("XDG_CONFIG_HOME", root / "config"), home_("HOME", root / "home"),
      runner_("VK2L_GAME_RUNNER", root / "runner")
{
    // The launcher's folder is the program's own: each test gets a program file of its own.
    root.makeFolder("Launcher");
    std::error_code error;
    fs::create_hard_link(VK2L_CLI_PATH, root / "Launcher/vk2l-cli", error);
    if (error)
        fs::copy_file(VK2L_CLI_PATH, root / "Launcher/vk2l-cli");
    root.makeFolder("Mods");
    // One line per start, written at once, so that a record that exists is complete.
    root.write("runner", "#!/bin/sh\n"
                         "echo \"started $1 in $(pwd -P)\" >> '" + runnerRecord() + "'\n");
    ::chmod((root / "runner").c_str(), 0755);
}

std::string CliFixture::gameArchive() const { return resolveCase(fs::path(gameDir()) / "W32ENsnd.pod").string(); }

std::vector<std::string> CliFixture::cliCommand(const std::vector<std::string>& arguments) const
{
    std::vector<std::string> argv{root / "Launcher/vk2l-cli"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return argv;
}

Finished CliFixture::cli(const std::vector<std::string>& arguments, const std::string& input) const
{
    return runProgram(cliCommand(arguments), input);
}

nlohmann::json CliFixture::json(const Finished& finished)
{
    try {
        return nlohmann::json::parse(finished.out);
    } catch (const nlohmann::json::exception& error) {
        ADD_FAILURE() << "stdout is not one JSON document (" << error.what() << "):\n" << finished.out;
        return {};
    }
}

void CliFixture::installGame(const char* executable) const
{
    sample::GameOptions options;
    options.executable = executable;
    sample::makeGame(gameDir(), options);
    rememberString(setting::VK2InstallDir, gameDir());
    rememberString(setting::VK2Language, options.languageCode);
}

void CliFixture::installSampleMods() const
{
    sample::makeMods(modDir());
    rememberString(setting::MODDir, modDir());
}

void CliFixture::makeMod(const std::string& name, const std::vector<std::pair<std::string, std::string>>& files) const
{
    root.makeFolder("Mods/[VK2L]" + name);
    for (const auto& [file, contents] : files)
        root.write("Mods/[VK2L]" + name + "/" + file, contents);
    rememberString(setting::MODDir, modDir());
}

void CliFixture::rememberString(const std::string& name, const std::string& value) const
{
    TRegistry key;
    key.OpenKey(launcherKey(), true);
    key.WriteString(name, value);
}

void CliFixture::rememberNumber(const std::string& name, std::uint32_t value) const
{
    TRegistry key;
    key.OpenKey(launcherKey(), true);
    key.WriteInteger(name, value);
}

std::string CliFixture::storedString(const std::string& name) const
{
    TRegistry key;
    if (!key.OpenKey(launcherKey(), false) || !key.ValueExists(name))
        return "<absent>";
    return key.ReadString(name);
}

std::uint32_t CliFixture::storedNumber(const std::string& name) const
{
    TRegistry key;
    EXPECT_TRUE(key.OpenKey(launcherKey(), false));
    EXPECT_TRUE(key.ValueExists(name)) << name;
    return key.ReadInteger(name);
}

std::string CliFixture::identity(const std::string& file) const
{
    struct stat info;
    if (::stat(resolveCase(file).c_str(), &info) != 0)
        return "missing";
    return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino) + ":" + std::to_string(info.st_size);
}

std::vector<std::pair<std::string, std::string>> CliFixture::archiveEntries(const std::string& archive)
{
    std::vector<std::pair<std::string, std::string>> entries;
    TPOD pod;
    if (!pod.Open(archive)) {
        ADD_FAILURE() << archive << " is not a version-3 archive";
        return entries;
    }
    for (const pod_directory2& entry : pod.entries) {
        std::string contents(entry.size, '\0');
        pod.stream->seek(entry.offset);
        pod.stream->readExact(contents.data(), contents.size());
        entries.emplace_back(entry.name.text(), std::move(contents));
    }
    pod.Close();
    return entries;
}

} // namespace vk2l::test
