#include "platform/fs/trash.h"

#include "platform/errors/launcher_error.h"
#include "platform/fs/unique_handle.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace vk2l {

namespace fs = std::filesystem;

namespace {

constexpr const char* trashError = "Cannot move to the trash";

[[noreturn]] void fail(const fs::path& item, std::error_code error) { throwFileError(trashError, item, error); }

fs::path homeTrash()
{
    // A relative XDG_DATA_HOME is invalid and ignored, as the desktop's own tools ignore it.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data != '\0' && fs::path(data).is_absolute())
        return fs::path(data) / "Trash";
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0')
        return {};
    return fs::path(home) / ".local/share/Trash";
}

bool deviceOf(const fs::path& path, dev_t& device)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return false;
    device = info.st_dev;
    return true;
}

// The nearest folder at or above path that exists, for the device of a trash not yet made.
dev_t nearestDevice(fs::path path)
{
    dev_t device = 0;
    while (!deviceOf(path, device) && path.has_parent_path() && path.parent_path() != path)
        path = path.parent_path();
    return device;
}

// The top of the file system that holds item: the last folder upwards on the same device.
fs::path topOfFileSystem(const fs::path& item, dev_t device)
{
    fs::path top = item.parent_path();
    for (fs::path up = top.parent_path(); up != top; top = up, up = top.parent_path()) {
        dev_t upDevice = 0;
        if (!deviceOf(up, upDevice) || upDevice != device)
            break;
    }
    return top;
}

void makeFolder(const fs::path& folder, const fs::path& item)
{
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        fail(item, lastSystemError());
    struct stat info {};
    // A link or a file planted in the trash's place would carry the item elsewhere.
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        fail(item, std::make_error_code(std::errc::not_a_directory));
}

void makeTrash(const fs::path& trash, const fs::path& item)
{
    makeFolder(trash, item);
    makeFolder(trash / "files", item);
    makeFolder(trash / "info", item);
}

// The trash of a file system other than the home's: the shared ".Trash/<uid>" where the
// administrator made one (sticky, not a link), else the user's own ".Trash-<uid>".
fs::path topTrash(const fs::path& top, const fs::path& item)
{
    const std::string uid = std::to_string(::getuid());
    struct stat shared {};
    if (::lstat((top / ".Trash").c_str(), &shared) == 0 && S_ISDIR(shared.st_mode) && (shared.st_mode & S_ISVTX) != 0) {
        const fs::path mine = top / ".Trash" / uid;
        if (::mkdir(mine.c_str(), 0700) == 0 || errno == EEXIST) {
            struct stat info {};
            if (::lstat(mine.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid()) {
                makeTrash(mine, item);
                return mine;
            }
        }
    }
    const fs::path own = top / (".Trash-" + uid);
    makeTrash(own, item);
    struct stat info {};
    if (::lstat(own.c_str(), &info) != 0 || info.st_uid != ::getuid())
        fail(item, std::make_error_code(std::errc::permission_denied));
    return own;
}

// The path as a URI path: every byte but the unreserved ones and "/" percent-encoded.
std::string encodedPath(const std::string& path)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9')
            || std::string_view("-._~/").find(c) != std::string_view::npos) {
            out += c;
        } else {
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 0x0F];
        }
    }
    return out;
}

std::string deletionDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

} // namespace

void moveToTrash(const fs::path& given)
{
    const fs::path item = given.is_absolute() ? given.lexically_normal() : fs::path();
    dev_t device = 0;
    if (item.empty() || !item.has_filename() || !deviceOf(item, device))
        fail(given, item.empty() ? std::make_error_code(std::errc::invalid_argument) : lastSystemError());

    fs::path trash = homeTrash();
    if (trash.empty() || nearestDevice(trash) != device)
        trash = topTrash(topOfFileSystem(item, device), item);
    else {
        // The data folder itself may not be there yet on a new account.
        std::error_code ignored;
        fs::create_directories(trash.parent_path(), ignored);
        makeTrash(trash, item);
    }

    // The record is made first and exclusively: it reserves the name in the trash, so that two
    // removals of folders of the same name never take the same one.
    const std::string base = item.filename().string();
    for (unsigned n = 1;; ++n) {
        const std::string name = n == 1 ? base : base + "." + std::to_string(n);
        const fs::path info = trash / "info" / (name + ".trashinfo");
        UniqueHandle record(::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!record) {
            if (errno == EEXIST)
                continue;
            fail(item, lastSystemError());
        }
        const fs::path target = trash / "files" / name;
        struct stat taken {};
        if (::lstat(target.c_str(), &taken) == 0) {
            ::unlink(info.c_str()); // left there without its record by someone else
            continue;
        }
        const std::string text = "[Trash Info]\nPath=" + encodedPath(item.string()) + "\nDeletionDate=" + deletionDate() + "\n";
        if (::write(record.get(), text.data(), text.size()) != static_cast<ssize_t>(text.size()) || ::fsync(record.get()) != 0) {
            const std::error_code error = lastSystemError();
            ::unlink(info.c_str());
            fail(item, error);
        }
        if (::rename(item.c_str(), target.c_str()) != 0) {
            const std::error_code error = lastSystemError();
            ::unlink(info.c_str());
            fail(item, error);
        }
        return;
    }
}

} // namespace vk2l
