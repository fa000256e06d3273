#include "platform/fs/atomic_file.h"

#include "platform/fs/file_ops.h"
#include "platform/fs/file_step.h"
#include "platform/fs/leftover_files.h"
#include "platform/errors/launcher_error.h"
#include "platform/paths/native_path.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace vk2l {

namespace {

using namespace atomic_file_detail;
namespace fs = std::filesystem;

// Named temporary files in the making, for the signal handler to remove. Fixed storage: the
// handler may touch nothing that could be halfway through a change.
struct CleanupSlot {
    std::atomic<bool> used{false};
    char path[PATH_MAX];
};
CleanupSlot cleanupSlots[16];
constexpr int cleanedSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction previousActions[std::size(cleanedSignals)];

extern "C" void removeTemporariesAndResignal(int signalNumber)
{
    for (CleanupSlot& slot : cleanupSlots) {
        if (slot.used.load(std::memory_order_acquire))
            ::unlink(slot.path);
    }
    for (std::size_t i = 0; i < std::size(cleanedSignals); ++i) {
        if (cleanedSignals[i] == signalNumber)
            ::sigaction(signalNumber, &previousActions[i], nullptr);
    }
    ::raise(signalNumber); // now as the process would have taken it without us
}

void installCleanup()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (std::size_t i = 0; i < std::size(cleanedSignals); ++i) {
            struct sigaction action = {};
            action.sa_handler = removeTemporariesAndResignal;
            sigemptyset(&action.sa_mask);
            ::sigaction(cleanedSignals[i], nullptr, &previousActions[i]);
            if (previousActions[i].sa_handler != SIG_IGN) // a signal the process ignores stays ignored
                ::sigaction(cleanedSignals[i], &action, nullptr);
        }
    });
}

int registerTemporary(const fs::path& path)
{
    if (path.native().size() >= PATH_MAX)
        return -1;
    installCleanup();
    static std::mutex claiming;
    const std::lock_guard lock(claiming);
    for (std::size_t i = 0; i < std::size(cleanupSlots); ++i) {
        CleanupSlot& slot = cleanupSlots[i];
        if (slot.used.load(std::memory_order_relaxed))
            continue;
        // The path is complete before the handler can see the slot in use.
        std::memcpy(slot.path, path.c_str(), path.native().size() + 1);
        slot.used.store(true, std::memory_order_release);
        return static_cast<int>(i);
    }
    return -1;
}

void unregisterTemporary(int slot)
{
    if (slot >= 0)
        cleanupSlots[slot].used.store(false, std::memory_order_release);
}

fs::path followLinks(fs::path path)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info;
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        std::error_code unreadable;
        const fs::path to = fs::read_symlink(path, unreadable);
        if (unreadable)
            throwFileError("Cannot create file", path, unreadable);
        path = to.is_absolute() ? to : path.parent_path() / to;
    }
    throwFileError("Cannot create file", path, systemError(ELOOP));
}

std::error_code permissionDenied() { return systemError(EACCES); }

// The mode of the file being replaced, or nothing for a new one. Refuses a target or folder
// that is read-only.
std::optional<mode_t> existingMode(const fs::path& target)
{
    const fs::path folder = target.parent_path();
    struct stat info;
    if (::stat(folder.empty() ? "." : folder.c_str(), &info) == 0 && (info.st_mode & S_IWUSR) == 0)
        throwFileError("Cannot create file", target, permissionDenied());
    if (::stat(target.c_str(), &info) != 0)
        return std::nullopt;
    if ((info.st_mode & S_IWUSR) == 0)
        throwFileError("Cannot create file", target, permissionDenied());
    return info.st_mode & 07777;
}

// An unnamed file in folder, or -1 where the file system (or a missing /proc, through which it
// is given its name later) does not allow one.
int openUnnamed(const fs::path& folder, unsigned mode)
{
#ifdef O_TMPFILE
    // Set on file systems whose unnamed files misbehave (and to try the named ones).
    if (std::getenv("VK2L_NAMED_TEMPORARIES") != nullptr || ::access("/proc/self/fd", X_OK) != 0)
        return -1;
    return ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
#else
    (void)folder;
    (void)mode;
    return -1;
#endif
}

std::atomic<unsigned> serials{0};

fs::path nextTemporary(const fs::path& target)
{
    return target.parent_path() / temporaryName(target.filename().native(), static_cast<unsigned long>(::getpid()), serials++);
}

// Whether path still names the file open as fd.
bool stillNamed(int fd, const fs::path& path)
{
    struct stat open, named;
    return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// The temporary file, held by this writer from before it has a name (or from just after, checked
// to be still there: another command may have taken it for a leftover in that moment).
FileStream openTemporary(const fs::path& target, unsigned newFileMode, fs::path& temporary, int& cleanupSlot)
{
    const std::optional<mode_t> replacedMode = existingMode(target);
    const unsigned mode = replacedMode ? *replacedMode : newFileMode;
    removeLeftoverTemporaries(target.parent_path());
    beforeFileChange();

    if (const int fd = openUnnamed(target.parent_path(), mode); fd >= 0) {
        holdTemporary(fd); // nothing else can reach a file without a name
        // The umask applied at creation; a replacement keeps exactly the mode it replaces.
        if (replacedMode)
            ::fchmod(fd, *replacedMode);
        return FileStream::adopt(fd, target);
    }
    for (int attempt = 0;; ++attempt) {
        temporary = nextTemporary(target);
        // Registered before it exists, so that no signal can come between its creation and the
        // handler that removes it.
        cleanupSlot = registerTemporary(temporary);
        try {
            FileStream stream = FileStream::createExclusive(temporary, mode);
            if (!holdTemporary(stream.handle()) || !stillNamed(stream.handle(), temporary)) {
                unregisterTemporary(cleanupSlot);
                cleanupSlot = -1;
                if (attempt > 100)
                    throwFileError("Cannot create file", target, systemError(EWOULDBLOCK));
                continue; // taken for a leftover as it was made: another name
            }
            if (replacedMode)
                ::fchmod(stream.handle(), *replacedMode);
            return stream;
        } catch (const LauncherError& failure) {
            unregisterTemporary(cleanupSlot);
            cleanupSlot = -1;
            if (failure.cause().value() != EEXIST || attempt > 100)
                throwFileError("Cannot create file", target, failure.cause());
        }
    }
}

// Gives the finished unnamed file a name beside the target, registered for removal on a signal
// before it exists.
fs::path nameUnnamed(int fd, const fs::path& target, int& cleanupSlot)
{
    const std::string procPath = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0;; ++attempt) {
        fs::path temporary = nextTemporary(target);
        cleanupSlot = registerTemporary(temporary);
        if (::linkat(AT_FDCWD, procPath.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return temporary;
        const std::error_code error = lastSystemError();
        if (error.value() != EEXIST && ::linkat(fd, "", AT_FDCWD, temporary.c_str(), AT_EMPTY_PATH) == 0)
            return temporary;
        unregisterTemporary(cleanupSlot);
        cleanupSlot = -1;
        if (error.value() != EEXIST || attempt >= 100)
            throwFileError("Cannot create file", target, error);
    }
}

} // namespace

AtomicFileWriter::AtomicFileWriter(const std::filesystem::path& target, unsigned newFileMode)
    : target_(followLinks(resolveCase(target))), stream_(openTemporary(target_, newFileMode, temporary_, cleanupSlot_))
{
    stream_.writeBackAsWritten();
}

AtomicFileWriter::~AtomicFileWriter()
{
    if (!committed_) {
        try {
            stream_.close();
        } catch (...) {
            // the contents are thrown away anyway
        }
        if (!temporary_.empty())
            ::unlink(temporary_.c_str());
    }
    unregisterTemporary(cleanupSlot_);
}

void AtomicFileWriter::commit(const std::function<void()>& lastCheck)
{
    stream_.sync();
    if (lastCheck)
        lastCheck();
    beforeFileChange();
    if (temporary_.empty())
        temporary_ = nameUnnamed(stream_.handle(), target_, cleanupSlot_);
    // The hold outlives the stream up to the rename, so that no other command takes the
    // finished file for a leftover in between.
    claim_.reset(::fcntl(stream_.handle(), F_DUPFD_CLOEXEC, 0));
    stream_.close();
    beforeFileChange();
    if (::rename(temporary_.c_str(), target_.c_str()) != 0)
        throwFileError("Cannot create file", target_, lastSystemError());
    committed_ = true;
    claim_.reset();
    flushFolder(target_.parent_path()); // the file is in place; a failure here costs only the flush
}

} // namespace vk2l
