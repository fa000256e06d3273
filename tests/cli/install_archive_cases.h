#pragma once

// The install tests' archives made by the real tools, and what vk2l-cli install does with each:
// one table for the Linux run, which makes them in each test's folder, and for the Windows run,
// which installs the ones make_tool_archives made on the build machine beforehand.

#include "tool_archives.h"

#include <string>
#include <vector>

namespace vk2l::test {

enum class Game { BackedUp, NotBackedUp, None };

struct InstallCase {
    const char* what;
    ToolArchive made;
    Game game;
    std::vector<std::string> options;
    int exitCode;
    std::string says;              // in stdout when installed, in stderr otherwise
    std::vector<std::string> tree; // below the mod folder afterwards, sorted
    // Why the Windows run leaves the case out, when it does: each is a fault the Windows build
    // still has, or a limit of Wine's that Windows has not.
    const char* notOnWindows = nullptr;
};

std::vector<InstallCase> installCases();

// The archive of the test of a name in the way.
ToolArchive nameInTheWayArchive();

// Every archive above, installCases()' in their order, then nameInTheWayArchive(): the Windows
// run finds the i-th in the folder named i of the folder make_tool_archives wrote.
std::vector<ToolArchive> toolArchives();

} // namespace vk2l::test
