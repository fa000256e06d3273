#include "platform/process/folder_opener.h"

#include "platform/text/text_split.h"

#include <cerrno>
#include <cstdlib>
#include <spawn.h>
#include <system_error>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace vk2l {

namespace {

constexpr const char* opener = "xdg-open";

std::string openerPath()
{
    const char* searchPath = std::getenv("PATH");
    for (const std::string_view folder : splitText(searchPath != nullptr ? searchPath : "", ':')) {
        if (folder.empty())
            continue; // never the current folder
        const std::string candidate = std::string(folder) + "/" + opener;
        struct stat info;
        if (::stat(candidate.c_str(), &info) == 0 && !S_ISDIR(info.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

// xdg-open's documented exit statuses.
std::string failureText(int status)
{
    switch (status) {
    case 2: return "The desktop's opener (xdg-open) did not find the folder";
    case 3: return "The desktop has no program that opens folders (xdg-open found none)";
    case 4: return "The desktop's program for folders failed to open it (xdg-open reported the failure)";
    default: return "The desktop's opener (xdg-open) ended with status " + std::to_string(status);
    }
}

} // namespace

FolderOpener::~FolderOpener()
{
    if (process_ > 0)
        std::thread([process = static_cast<pid_t>(process_)] {
            while (::waitpid(process, nullptr, 0) < 0 && errno == EINTR) {
            }
        }).detach();
}

std::string FolderOpener::start(const std::filesystem::path& folder)
{
    const std::string program = openerPath();
    if (program.empty())
        return "The desktop has no program that opens folders (xdg-open is not installed or not in PATH)";
    std::string argument0 = opener;
    std::string argument1 = folder.native();
    char* const arguments[] = {argument0.data(), argument1.data(), nullptr};
    pid_t process = 0;
    if (const int error = ::posix_spawn(&process, program.c_str(), nullptr, nullptr, arguments, environ); error != 0)
        return "Cannot start " + program + ": " + std::system_category().message(error);
    process_ = process;
    return {};
}

std::optional<std::string> FolderOpener::ended()
{
    if (process_ <= 0)
        return std::string();
    int status = 0;
    pid_t done;
    do {
        done = ::waitpid(static_cast<pid_t>(process_), &status, WNOHANG);
    } while (done < 0 && errno == EINTR);
    if (done == 0)
        return std::nullopt;
    process_ = -1;
    if (done < 0 || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
        return std::string();
    if (WIFSIGNALED(status))
        return "The desktop's opener (xdg-open) was ended by signal " + std::to_string(WTERMSIG(status));
    return failureText(WEXITSTATUS(status));
}

} // namespace vk2l
