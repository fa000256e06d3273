#pragma once

#include <filesystem>
#include <string>

namespace vk2l {

// Starts a program the way the Windows shell's "open" does and returns at once, without waiting
// for it. On Windows that is ShellExecute. Elsewhere the game's .exe is handed to a runner
// program (wine, unless the environment variable VK2L_GAME_RUNNER names another), started
// detached from the launcher with an argument vector: runner, program. No shell ever sees the
// path, so no character in it can change what runs.
//
// Raises LauncherError "Cannot start \"<program>\" with \"<runner>\". <reason>" when the runner
// cannot be found or started, or the working folder cannot be entered.
void shellOpen(const std::filesystem::path& program, const std::filesystem::path& workingFolder);

// The runner shellOpen uses on this machine ("" on Windows, which needs none).
std::string gameRunner();

} // namespace vk2l
