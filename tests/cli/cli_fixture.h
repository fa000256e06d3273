#pragma once

#include "cli_process.h"
#include "support/settings_store.h"
#include "support/temp_folder.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace vk2l::test {

// vk2l-cli installed in a temporary folder (Launcher/, so that its language backup lives there),
// with its own settings store, state and data folders, a game runner that records what it was
// asked to start, and room for a game folder (Game/) and a mod folder (Mods/).
class CliFixture {
public:
    CliFixture();

    std::string launcherDir() const { return root / "Launcher"; }
    std::string gameDir() const { return root / "Game"; }
    std::string modDir() const { return root / "Mods"; }
    std::string launchLog() const { return root / "state/vk2l/launch.log"; }
    // What the game runner (on Windows: the game's program itself, which the shell starts) wrote
    // when it was started.
    std::string runnerRecord() const { return root / "runner-record"; }
    // The file under the sound archive's name, the launch's target, in whatever letter case it
    // has now (the sample game ships it as W32ENSND.POD, and a swap keeps that spelling).
    std::string gameArchive() const;

    // vk2l-cli with these arguments; stdin is a pipe holding input.
    Finished cli(const std::vector<std::string>& arguments, const std::string& input = {}) const;
    // The command line of vk2l-cli with these arguments, for a test that starts it its own way.
    std::vector<std::string> cliCommand(const std::vector<std::string>& arguments) const;
    // A command line that runs a script in the system's shell: posix with /bin/sh -c, or on
    // Windows windows with cmd /c, its words as separate arguments (windows holds no quotes).
    static std::vector<std::string> shellCommand(const std::string& posix, const std::string& windows);
    // Parses the command's stdout, which must be one JSON document; fails the test otherwise.
    static nlohmann::json json(const Finished& finished);

    // The sample game, remembered with its language code "EN" as the window leaves it after
    // "Set VK2 dir"; the sample mods or none; the folders remembered as the window remembers them.
    // On Windows the game's program is one that records its start in runnerRecord().
    void installGame(const char* executable = "morva2.exe") const;
    void installSampleMods() const;
    // A mod folder [VK2L]<name> holding these files (native relative paths) with these contents.
    void makeMod(const std::string& name, const std::vector<std::pair<std::string, std::string>>& files) const;

    void rememberString(const std::string& name, const std::string& value) const;
    void rememberNumber(const std::string& name, std::uint32_t value) const;
    // A stored string value; "<absent>" when there is none.
    std::string storedString(const std::string& name) const;
    std::uint32_t storedNumber(const std::string& name) const;

    // What tells the sound archive (292 MiB of nothing) from another file: device, inode and size.
    // "missing" when there is no file.
    std::string identity(const std::string& file) const;

    // Every name of the launcher's temporary naming (".NAME.vk2l-...", ".vk2l-install-...") in the
    // folders it writes (the game folder and its system folder, the launcher's, the mod folder,
    // the settings' folder), with its size (a folder's: its files').
    std::map<std::string, std::uintmax_t> temporaries() const;

    // The trash that remove moves mod folders to, a folder of the test's own: the freedesktop
    // trash of data/, also under Wine, whose Recycle Bin is that trash. Empty on Windows itself,
    // where the Recycle Bin is the user's own.
    std::string trash() const;

    // The entries of an archive: name and contents, in directory order.
    static std::vector<std::pair<std::string, std::string>> archiveEntries(const std::string& archive);

    TempFolder root;

private:
#ifdef _WIN32
    ScopedSettingsStore store_; // the registry: a key of the test's own
#else
    ScopedEnvironment store_; // files: a folder of the test's own
#endif
    ScopedEnvironment state_;
    ScopedEnvironment data_;
    ScopedEnvironment config_;
    ScopedEnvironment home_;
#ifdef _WIN32
    ScopedEnvironment local_;
#endif
    ScopedEnvironment runner_;
};

} // namespace vk2l::test
