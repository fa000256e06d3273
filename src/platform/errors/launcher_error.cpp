#include "platform/errors/launcher_error.h"

#include "platform/paths/native_path.h"

#include <cerrno>

#ifdef _WIN32
#include "platform/text/windows_text.h"
#include <windows.h>
#endif

namespace vk2l {

std::error_code lastSystemError()
{
#ifdef _WIN32
    return {static_cast<int>(GetLastError()), std::system_category()};
#else
    return {errno, std::system_category()};
#endif
}

namespace {

std::string messageOf(std::error_code error)
{
#ifdef _WIN32
    // Texts of some codes hold inserts ("%1 is not a valid Win32 application"); without
    // IGNORE_INSERTS the system returns no text for them at all.
    if (error.category() == std::system_category()) {
        wchar_t* buffer = nullptr;
        const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                                | FORMAT_MESSAGE_IGNORE_INSERTS,
                                            nullptr, static_cast<DWORD>(error.value()), 0,
                                            reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
        if (length != 0 && buffer != nullptr) {
            std::string text = narrowText(std::wstring_view(buffer, length));
            LocalFree(buffer);
            // The launcher's message names the file already.
            if (const auto insert = text.find("%1"); insert != std::string::npos)
                text.replace(insert, 2, "the file");
            return text;
        }
        return "Error " + std::to_string(error.value());
    }
#endif
    return error.message();
}

} // namespace

std::string systemErrorText(std::error_code error)
{
    std::string text = messageOf(error);
    // Windows' texts end in ".\r\n"; the launcher's messages add their own punctuation.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '.' || text.back() == ' '))
        text.pop_back();
    return text;
}

std::string fileErrorText(const std::string& what, const std::filesystem::path& path, const std::string& reason)
{
    // Appended piece by piece: GCC 12 warns (-Wrestrict, wrongly) about a chain of + here.
    std::string text = what;
    text.append(" \"").append(pathText(path)).append("\". ").append(reason);
    return text;
}

void throwFileError(const std::string& what, const std::filesystem::path& path, std::error_code error)
{
    throw LauncherError(fileErrorText(what, path, systemErrorText(error)), error);
}

void throwFileError(const std::string& what, const std::filesystem::path& path, const std::string& reason,
                    std::error_code cause)
{
    throw LauncherError(fileErrorText(what, path, reason), cause);
}

} // namespace vk2l
