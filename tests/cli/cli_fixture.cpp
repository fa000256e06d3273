#include "cli_fixture.h"

#include "launch/launcher_settings.h"
#include "platform/paths/native_path.h"
#include "platform/store/registry.h"
#include "pod/tpod.h"
#include "sample_game.h"

#include <gtest/gtest.h>

#include <sstream>

#ifdef _WIN32
#include "support/run_program.h"
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace vk2l::test {

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
const char* const programName = "vk2l-cli.exe";
// The build machine's path of vk2l-cli means nothing under Wine: it lies beside the tests.
std::string builtProgram() { return siblingProgram("vk2l-cli"); }
#else
const char* const programName = "vk2l-cli";
std::string builtProgram() { return VK2L_CLI_PATH; }
#endif

#ifdef _WIN32
// Wine's own conversion of a Windows path to the build machine's, or nothing on Windows itself.
std::string wineUnixPath(const fs::path& path)
{
    using UnixName = char*(__cdecl*)(const wchar_t*);
    const FARPROC found = GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name");
    if (found == nullptr)
        return {};
    char* name = reinterpret_cast<UnixName>(reinterpret_cast<void*>(found))(path.c_str());
    if (name == nullptr)
        return {};
    std::string unix(name);
    HeapFree(GetProcessHeap(), 0, name);
    return unix;
}

// Wine's Recycle Bin is the freedesktop trash of XDG_DATA_HOME, a path of the build machine's:
// pointed at the test's folder, a remove never reaches the user's own trash.
std::string dataHome(const TempFolder& root)
{
    root.makeFolder("data");
    const std::string unix = wineUnixPath(root / "data");
    return unix.empty() ? root / "data" : unix;
}
#else
std::string dataHome(const TempFolder& root) { return root / "data"; }
#endif

} // namespace

// On Windows the settings are in the registry under a key of the test's own, the launcher keeps
// its files of the user in %LOCALAPPDATA%\VK2L (state/VK2L: the same folder as launchLog()'s
// state/vk2l there), and the game's program records its start itself.
CliFixture::CliFixture()
#ifdef _WIN32
    : store_(root / "registry"),
#else
    : store_("VK2L_REGISTRY_DIR", root / "registry"),
#endif
      state_("XDG_STATE_HOME", root / "state"), data_("XDG_DATA_HOME", dataHome(root)),
      config_("XDG_CONFIG_HOME", root / "config"), home_("HOME", root / "home"),
#ifdef _WIN32
      local_("LOCALAPPDATA", root / "state"), runner_("VK2L_FAKE_GAME_RECORD", runnerRecord())
#else
      runner_("VK2L_GAME_RUNNER", root / "runner")
#endif
{
    // The launcher's folder is the program's own: each test gets a program file of its own.
    root.makeFolder("Launcher");
    std::error_code error;
    fs::create_hard_link(builtProgram(), root / (std::string("Launcher/") + programName), error);
    if (error)
        fs::copy_file(builtProgram(), root / (std::string("Launcher/") + programName));
    root.makeFolder("Mods");
#ifndef _WIN32
    // One line per start, written at once, so that a record that exists is complete.
    root.write("runner", "#!/bin/sh\n"
                         "echo \"started $1 in $(pwd -P)\" >> '" + runnerRecord() + "'\n");
    ::chmod((root / "runner").c_str(), 0755);
#endif
}

std::string CliFixture::gameArchive() const { return resolveCase(fs::path(gameDir()) / "W32ENsnd.pod").string(); }

std::vector<std::string> CliFixture::cliCommand(const std::vector<std::string>& arguments) const
{
    std::vector<std::string> argv{root / (std::string("Launcher/") + programName)};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return argv;
}

Finished CliFixture::cli(const std::vector<std::string>& arguments, const std::string& input) const
{
    // (support/run_program.h, which Windows needs here, has a runProgram of its own)
    return RunningProgram(cliCommand(arguments), input).finish();
}

std::vector<std::string> CliFixture::shellCommand([[maybe_unused]] const std::string& posix,
                                                  [[maybe_unused]] const std::string& windows)
{
#ifdef _WIN32
    // Given as one argument, the script would reach cmd quoted, and Wine's cmd runs a quoted
    // script as the name of a program: word by word it reads the same on Windows and under Wine.
    std::vector<std::string> command = {"cmd", "/c"};
    std::istringstream words(windows);
    for (std::string word; words >> word;)
        command.push_back(word);
    return command;
#else
    return {"/bin/sh", "-c", posix};
#endif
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
#ifdef _WIN32
    if (executable != nullptr)
        fs::copy_file(siblingProgram("vk2l_fake_game"), fs::path(gameDir()) / executable, fs::copy_options::overwrite_existing);
#endif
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

std::map<std::string, std::uintmax_t> CliFixture::temporaries() const
{
    std::map<std::string, std::uintmax_t> found;
    for (const char* folder : {"Game", "Game/system", "Launcher", "Mods", "registry/Software/Mallowen"}) {
        std::error_code missing;
        for (const fs::directory_entry& entry : fs::directory_iterator(root / folder, missing)) {
            const std::string name = entry.path().filename().string();
            if (!name.starts_with('.') || name.find(".vk2l-") == std::string::npos)
                continue;
            std::uintmax_t bytes = entry.is_directory() ? 0 : entry.file_size();
            if (entry.is_directory()) {
                for (const fs::directory_entry& inside : fs::recursive_directory_iterator(entry.path()))
                    bytes += inside.is_regular_file() ? inside.file_size() : 0;
            }
            found[entry.path().string()] = bytes;
        }
    }
    return found;
}

std::string CliFixture::trash() const
{
#ifdef _WIN32
    if (wineUnixPath(root / "data").empty())
        return {};
#endif
    return root / "data/Trash";
}

std::string CliFixture::identity(const std::string& file) const
{
#ifdef _WIN32
    const HANDLE handle = CreateFileW(resolveCase(file).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return "missing";
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(handle, &info);
    CloseHandle(handle);
    if (!known)
        return "missing";
    const auto wide = [](DWORD high, DWORD low) { return std::to_string((std::uint64_t(high) << 32) | low); };
    return std::to_string(info.dwVolumeSerialNumber) + ":" + wide(info.nFileIndexHigh, info.nFileIndexLow) + ":"
         + wide(info.nFileSizeHigh, info.nFileSizeLow);
#else
    struct stat info;
    if (::stat(resolveCase(file).c_str(), &info) != 0)
        return "missing";
    return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino) + ":" + std::to_string(info.st_size);
#endif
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
