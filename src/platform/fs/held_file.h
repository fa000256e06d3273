#pragma once

#include "platform/fs/file_ops.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace vk2l {

// A file that another program keeps open so that it may not be renamed, replaced or removed:
// on Windows one opened without sharing its deletion, as the game keeps its archives while it
// runs. On POSIX nothing holds a file so.

// Whether a failure's reason is that kind of hold (a sharing or lock violation).
bool heldByAnotherProgram(std::error_code error);

// Fails with the system's reason when another program holds the file so; asked by opening it for
// deletion while sharing everything, so nothing changes. A missing file, or one that cannot be
// looked at for another reason, passes: the operation itself then says why.
FileOpResult checkNotHeld(const std::filesystem::path& file);

// The programs that hold the file open, by the names the system shows for them, where it can tell
// (the Restart Manager on Windows); empty where it cannot.
std::vector<std::string> programsHolding(const std::filesystem::path& file);

} // namespace vk2l
