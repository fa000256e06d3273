#include "platform/fs/held_file.h"

namespace vk2l {

// A POSIX system renames and removes a file whoever has it open.

bool heldByAnotherProgram(std::error_code) { return false; }

FileOpResult checkNotHeld(const std::filesystem::path&) { return file_ops_detail::success(); }

std::vector<std::string> programsHolding(const std::filesystem::path&) { return {}; }

} // namespace vk2l
