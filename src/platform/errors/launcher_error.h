#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace vk2l {

// The one error type of the core. Its text is exactly what the player sees in the error box that
// ends an event handler: a message of the launcher, or the system's reason together with the path.
class LauncherError : public std::runtime_error {
public:
    explicit LauncherError(const std::string& text, std::error_code cause = {})
        : std::runtime_error(text), cause_(cause)
    {
    }

    // The system's error behind the text, when there is one.
    std::error_code cause() const { return cause_; }

private:
    std::error_code cause_;
};

// The error of the last failed system call (errno; GetLastError on Windows).
std::error_code lastSystemError();

// An error number of the system (an errno value on POSIX, a Windows error code on Windows).
inline std::error_code systemError(int errorNumber) { return {errorNumber, std::system_category()}; }

// The system's own text for an error ("No such file or directory"), without a final full stop.
std::string systemErrorText(std::error_code error);

// "<what> \"<path>\". <reason>", the form the run-time library gives file errors, e.g.
// Cannot open file "/games/vk2/language.pod". No such file or directory
std::string fileErrorText(const std::string& what, const std::filesystem::path& path, const std::string& reason);

// Raises that text with the system's reason for error.
[[noreturn]] void throwFileError(const std::string& what, const std::filesystem::path& path, std::error_code error);
// Raises it with a reason of the launcher's own ("Not a regular file").
[[noreturn]] void throwFileError(const std::string& what, const std::filesystem::path& path, const std::string& reason,
                                 std::error_code cause);

} // namespace vk2l
