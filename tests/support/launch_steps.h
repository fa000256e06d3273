#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vk2l::test {

// The size of the mod file that a launch copies in several pieces, so that a step can fall in
// the middle of one file.
inline constexpr std::uint64_t largeModFile = 20 << 20;

// A step of the launch's rebuild, told from its progress: whether the work has reached it.
struct LaunchStep {
    const char* name;
    std::function<bool(const std::string& stage, std::uint64_t done, std::uint64_t total, std::uint64_t bytes)> reached;
};

// Each stage of the rebuild, a point in the middle of the large mod file's copy, and the last
// entry written: where a stop must leave the old archive.
const std::vector<LaunchStep>& launchSteps();

} // namespace vk2l::test
