/*
 * Makes a chain of nested folders with a file in each and checks whether such a path exists, on
 * Windows through wide-character calls on what systemPath returns.
 */
#include "support/deep_tree.h"

#include <fstream>

#ifdef _WIN32
#include "platform/paths/windows_path.h"
#include <windows.h>
#endif

namespace vk2l::test {

namespace fs = std::filesystem;

fs::path makeDeepTree(const fs::path& base, int levels, int nameLength)
{
    fs::path folder = base;
#ifdef _WIN32
    CreateDirectoryW(systemPath(base).c_str(), nullptr);
#else
    fs::create_directories(base);
#endif
    for (int level = 0; level < levels; ++level) {
        // The letter changes with the level and starts over after z: a nameLength of 3 gives
        // aaa/bbb/ccc, and level 26 is aaa again.
        folder /= std::string(static_cast<std::size_t>(nameLength), static_cast<char>('a' + level % 26));
#ifdef _WIN32
        CreateDirectoryW(systemPath(folder).c_str(), nullptr);
        const HANDLE file = CreateFileW(systemPath(folder / "file.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD written = 0;
        WriteFile(file, "deep", 4, &written, nullptr);
        CloseHandle(file);
#else
        fs::create_directory(folder);
        std::ofstream(folder / "file.txt") << "deep";
#endif
    }
    return folder;
}

bool existsDeep(const fs::path& path)
{
#ifdef _WIN32
    return GetFileAttributesW(systemPath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
#else
    // symlink_status does not follow a link, so one whose target is gone still counts as existing.
    return fs::exists(fs::symlink_status(path));
#endif
}

} // namespace vk2l::test
