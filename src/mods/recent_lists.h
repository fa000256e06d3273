#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vk2l {

// The list files the player saved or loaded last, newest first, as the list's "Recent lists"
// offers them again. Stored with the launcher's settings as their paths, each followed by CR.
inline constexpr std::size_t recentListsKept = 5;

std::vector<std::filesystem::path> recentListsFromText(std::string_view stored);
std::string recentListsText(const std::vector<std::filesystem::path>& files);

// Whether two paths name the same list file as this system's file system matches names: on
// Windows "C:\Lists\A.vk2l" and "c:/lists/a.VK2L" do; elsewhere letter case tells files apart.
bool sameListFile(const std::filesystem::path& a, const std::filesystem::path& b);

// used put first, any earlier mention of it dropped, at most recentListsKept kept. A path the
// store cannot hold (empty, or holding a line break) leaves recent as it is.
std::vector<std::filesystem::path> withRecentList(const std::vector<std::filesystem::path>& recent,
                                                  const std::filesystem::path& used);
// recent without any mention of gone.
std::vector<std::filesystem::path> withoutRecentList(const std::vector<std::filesystem::path>& recent,
                                                     const std::filesystem::path& gone);

} // namespace vk2l
