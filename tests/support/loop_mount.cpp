/*
 * Sets up a throwaway file system in an image file, and measures how much of a file is stored in
 * shared blocks. The constructor goes through its checks, mkfs and mount in order, and returns at
 * the first failure with a reason set; mounted_ turns true only at the end. The destructor undoes
 * as much as was reached. sharedBytes needs no LoopMount and takes any file's path.
 */
#include "support/loop_mount.h"

#include "support/run_program.h"

#include <filesystem>
#include <fstream>
#include <random>

#ifdef __linux__
#include <fcntl.h>
#include <linux/fiemap.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <vector>
#endif

namespace vk2l::test {

namespace fs = std::filesystem;

LoopMount::LoopMount(const std::string& type)
{
#ifndef __linux__
    skipReason_ = "loop-mounted " + type + " needs Linux";
#else
    if (::geteuid() != 0) {
        skipReason_ = "mounting a " + type + " image needs root";
        return;
    }
    const std::string mkfs = "/usr/sbin/mkfs." + type;
    if (!fs::exists(mkfs)) {
        skipReason_ = "mkfs." + type + " is not installed (scripts/setup installs it)";
        return;
    }
    // Forty random bits in the name keep test programs running at the same time out of each
    // other's folders.
    std::mt19937_64 random{std::random_device{}()};
    folder_ = (fs::temp_directory_path() / ("vk2l-mount-" + std::to_string(random() & 0xffffffffffULL))).string();
    fs::create_directories(folder_ + "/mnt");
    mountPoint_ = folder_ + "/mnt";
    const std::string image = folder_ + "/" + type + ".img";
    // Sparse: it takes only what the file system writes. XFS will not go below 300 MiB.
    fs::resize_file((std::ofstream(image), image), 320ull << 20);
    const ProgramRun made = runProgram({mkfs, "-q", image}, folder_);
    if (made.status != 0) {
        skipReason_ = "mkfs." + type + " failed: " + made.err;
        return;
    }
    const ProgramRun mount = runProgram({"/usr/bin/mount", "-o", "loop", "-t", type, image, mountPoint_}, folder_);
    if (mount.status != 0) {
        skipReason_ = "cannot mount a " + type + " image here (a container without loop devices?): " + mount.err;
        return;
    }
    mounted_ = true;
#endif
}

LoopMount::~LoopMount()
{
    // Unmounting comes first: remove_all would otherwise walk into the mounted file system and
    // could not remove the mount point.
    if (mounted_)
        (void)runProgram({"/usr/bin/umount", mountPoint_}, folder_);
    // The folder exists before mkfs and mount run, so it is removed after their failures too; it
    // is empty when an earlier check returned.
    if (!folder_.empty()) {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
}

std::int64_t sharedBytes(const std::string& file)
{
#ifdef __linux__
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    ::fsync(fd); // delayed allocation: extents show once they are on the disk
    constexpr unsigned batch = 256;
    // The extent records follow the fiemap header directly, so one buffer has to hold both.
    std::vector<char> buffer(sizeof(fiemap) + batch * sizeof(fiemap_extent));
    auto* map = reinterpret_cast<fiemap*>(buffer.data());
    std::int64_t shared = 0;
    std::uint64_t start = 0;
    for (;;) {
        std::fill(buffer.begin(), buffer.end(), 0);
        map->fm_start = start;
        map->fm_length = FIEMAP_MAX_OFFSET - start;
        map->fm_flags = FIEMAP_FLAG_SYNC;
        map->fm_extent_count = batch;
        // Where the file system does not support the request, the first round ends here and the
        // sum is 0.
        if (::ioctl(fd, FS_IOC_FIEMAP, map) != 0 || map->fm_mapped_extents == 0)
            break;
        bool last = false;
        for (unsigned i = 0; i < map->fm_mapped_extents; ++i) {
            const fiemap_extent& extent = map->fm_extents[i];
            if (extent.fe_flags & FIEMAP_EXTENT_SHARED)
                shared += static_cast<std::int64_t>(extent.fe_length);
            // The next request begins where this extent ends: a file with 600 extents takes three
            // rounds, of 256, 256 and 88.
            start = extent.fe_logical + extent.fe_length;
            last = last || (extent.fe_flags & FIEMAP_EXTENT_LAST);
        }
        if (last)
            break;
    }
    ::close(fd);
    return shared;
#else
    (void)file;
    return 0;
#endif
}

} // namespace vk2l::test
