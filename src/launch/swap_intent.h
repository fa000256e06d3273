#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace vk2l {

// What a Backup or a Restore is about to do, written and flushed before its first rename and
// removed once it is done ("language.swap.vk2l" beside the backup). A swap that a kill or a power
// cut stopped halfway is finished by the next command from what the files are; this says which
// way it was going, for the files that cannot say it themselves.
enum class SwapGoal {
    Swapped,   // Backup: the language archive under the sound archive's name
    Unswapped, // Restore: each archive under its own name
};

struct SwapIntent {
    SwapGoal goal = SwapGoal::Swapped;
    std::filesystem::path gameDir;
    std::string languageCode;
    // The two archives' names as the game folder spelled them when the swap began (W32ENSND.POD):
    // halfway through, one of the names is free and the folder no longer says it. Empty in an
    // intent of an earlier version.
    std::string languageName;
    std::string soundName;
};

std::optional<SwapIntent> readSwapIntent(const std::filesystem::path& file);
// Raises the write's error: a swap that cannot record its intent does not start.
void writeSwapIntent(const std::filesystem::path& file, const SwapIntent& intent);
// Removes it and flushes its folder. Raises when it cannot be removed.
void clearSwapIntent(const std::filesystem::path& file);

} // namespace vk2l
