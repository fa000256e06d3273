#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vk2l::cli {

// Replaces this process with command[0], found in PATH as a shell finds it, given command as its
// arguments: the same process, environment, current folder and standard streams. A store client
// that started us then sees the game as its own child and gets its exit code. Windows cannot
// replace a process: there command[0] runs as our child with our environment, folder and
// standard streams, and we end with its exit code once it ends. Returns only by raising
// LauncherError "Cannot run \"<program>\". <reason>".
//
// The locks this process holds stay held until the command has started, so that nothing changes
// what it was prepared for in between: on POSIX a keeper process shares them until the exec has
// happened (or failed), then ends; on Windows release is called once the child exists, before
// the wait for it. On POSIX release is not called: the exec lets go of this process's locks.
[[noreturn]] void replaceProcess(const std::vector<std::string>& command, const std::function<void()>& release = {});

// The command as a line for the log, each argument that needs it in single quotes.
std::string commandText(const std::vector<std::string>& command);

} // namespace vk2l::cli
