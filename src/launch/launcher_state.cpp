#include "launch/launcher_state.h"

namespace vk2l {

std::filesystem::path folderOfExecutable(const std::filesystem::path& executablePath)
{
    // "C:\vk2l.exe" keeps "C:\", "/vk2l" keeps "/": a root is named by its separator.
    return executablePath.parent_path();
}

std::filesystem::path manualPath(const std::filesystem::path& executablePath)
{
    return executablePath.parent_path() / "Manual" / "manual.html";
}

} // namespace vk2l
