#pragma once

#include "platform/fs/unique_handle.h"

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace vk2l {

// Where an install unpacks before the mod appears: a hidden folder below the mod folder, on the
// same file system, so that one rename puts the finished mod in place. A hidden name is never
// taken for a mod by the scan, so a folder that a killed install leaves behind stays out of the
// list until the next command of the launcher removes it.
inline constexpr std::string_view installFolderPrefix = ".vk2l-install-";

// Removes the install folders below modDir whose install is gone (platform/fs/leftover_files.h),
// with the other temporaries there. Failures are passed over: the folder stays hidden and the
// next command tries again.
void removeStaleInstallFolders(const std::filesystem::path& modDir);

// A new, empty install folder ".vk2l-install-<process>-<n>" below modDir, removed with everything
// in it when the object goes (after a failure, a cancel, or once its contents were moved out).
// It is held for as long as the object lives, so that no other command takes it for a leftover.
class InstallFolder {
public:
    // Raises Cannot create folder "<path>". <reason>
    explicit InstallFolder(const std::filesystem::path& modDir);
    ~InstallFolder();
    InstallFolder(const InstallFolder&) = delete;
    InstallFolder& operator=(const InstallFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    UniqueHandle hold_;
};

// Bytes that an unprivileged process may still write on the file system of folder. Raises
// Cannot read folder "<folder>". <reason>
std::uint64_t freeSpaceBelow(const std::filesystem::path& folder);

// The size of the file system's blocks there, which each file's size is rounded up to.
std::uint64_t blockSizeBelow(const std::filesystem::path& folder);

// Moves the folder from to the name to in one rename. Without replace it fails when anything is
// at to (false, nothing moved). With replace it exchanges the two, so that from then holds what
// was at to: the old folder is never gone before the new one is in place. Raises Cannot rename
// folder "<from>". <reason> for other failures.
bool placeFolder(const std::filesystem::path& from, const std::filesystem::path& to, bool replace);

} // namespace vk2l
