#include "launch/launcher_state.h"

namespace vk2l {

std::string folderOfExecutable(const std::string& executablePath)
{
    const auto cut = executablePath.find_last_of("\\/");
    if (cut == std::string::npos)
        return {};
    // "C:\vk2l.exe" keeps "C:\", "/vk2l" keeps "/": a root is named by its separator.
    const bool isRoot = cut == 0 || (cut == 2 && executablePath[1] == ':');
    return executablePath.substr(0, isRoot ? cut + 1 : cut);
}

std::string manualPath(const std::string& executablePath)
{
    // Everything up to and including the last separator, so that a root keeps a single one.
    const auto cut = executablePath.find_last_of("\\/");
    return executablePath.substr(0, cut == std::string::npos ? 0 : cut + 1) + "Manual\\manual.html";
}

} // namespace vk2l
