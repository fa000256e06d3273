#pragma once

#include "support/run_program.h"
#include "support/settings_store.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace vk2l::test {

// Every file an install puts below its prefix, relative to it: what cmake --install and the
// Debian package (below /usr) both hold.
extern const std::set<std::string> installedFiles;

// Every file and link below folder, as relative paths with "/".
std::set<std::string> filesBelow(const std::filesystem::path& folder);

// The value of a key of a desktop entry's group, or "" when there is none.
std::string desktopValue(const std::string& entry, const std::string& key);

// This build installed into a temporary prefix (install()), and a user of the test's own to run
// the installed programs: his home, data, configuration and state folders, his settings store;
// the game is never started.
class InstalledLauncher : public ::testing::Test {
protected:
    void TearDown() override;

    // This build's install, as a player runs it.
    void install();

    ProgramRun run(const std::vector<std::string>& arguments, const std::string& workingFolder = {}) const;

    // vk2l-cli status --json of that program, parsed; {} (and a failure) when it did not work.
    nlohmann::json status(const std::string& program, const std::string& workingFolder = {}) const;

    TempFolder root;
    const std::string prefix = root / "prefix";
    const std::string installedCli = prefix + "/bin/vk2l-cli";
    const std::string installedManual = prefix + "/share/vk2l/Manual/manual.html";
    const std::filesystem::path builtBin = std::filesystem::path(VK2L_BUILT_CLI).parent_path();
    const std::set<std::string> builtBefore = filesBelow(builtBin);

    ScopedPlayerFolders player{root, ""};
};

} // namespace vk2l::test
