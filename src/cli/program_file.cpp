/*
 * Asks the system for the running program's path and falls back to argument0, made absolute
 * against the current folder, when that fails.
 */
#include "cli/program_file.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include <string>

namespace vk2l::cli {

std::filesystem::path programFile(const char* argument0)
{
    std::error_code error;
#ifdef _WIN32
    // argv[0] is whatever the caller typed, often without ".exe" or its folder.
    std::wstring self(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
    // A result of 0 means failure, and one equal to the buffer size means the path was cut off, so
    // neither is used.
    if (length > 0 && length < self.size())
        return std::filesystem::path(self.substr(0, length));
#else
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        return self;
#endif
    return std::filesystem::absolute(argument0 != nullptr ? argument0 : "vk2l-cli", error);
}

} // namespace vk2l::cli
