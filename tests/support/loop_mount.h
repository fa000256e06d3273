#pragma once

#include <cstdint>
#include <string>

namespace vk2l::test {

// A fresh file system of the given type ("btrfs", "xfs") made in a sparse image file and mounted
// through a loop device for the life of the object, for tests of what only some file systems do
// (sharing blocks between files). Needs root, the type's mkfs and a kernel that mounts it: where
// any of these is missing, skipReason() says which, and nothing is mounted.
class LoopMount {
public:
    explicit LoopMount(const std::string& type);
    ~LoopMount();
    LoopMount(const LoopMount&) = delete;
    LoopMount& operator=(const LoopMount&) = delete;

    const std::string& skipReason() const { return skipReason_; }
    const std::string& path() const { return mountPoint_; } // the mounted file system's root

private:
    std::string folder_; // holds the image and the mount point
    std::string mountPoint_;
    std::string skipReason_;
    bool mounted_ = false;
};

// The bytes of a file whose blocks the file system says it shares with another file (FIEMAP's
// shared extents); nothing where that cannot be asked.
std::int64_t sharedBytes(const std::string& file);

} // namespace vk2l::test
