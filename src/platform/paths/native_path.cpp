#include "platform/paths/native_path.h"

#include "platform/fs/case_index.h"

#ifdef _WIN32
#include "platform/paths/windows_path.h"
#include "platform/text/windows_text.h"
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace vk2l {

#ifdef _WIN32

std::string pathText(const std::filesystem::path& path)
{
    // Shown as Windows writes paths, whatever separators it was put together with.
    return narrowText(std::filesystem::path(path).make_preferred().native());
}

std::filesystem::path pathFromText(std::string_view text) { return std::filesystem::path(wideText(text)); }

std::filesystem::path resolveCase(const std::filesystem::path& path)
{
    // The file system matches names in any case itself; this only brings each existing
    // component's spelling, so that a replaced file or the current folder keeps it.
    std::filesystem::path resolved;
    auto part = path.begin();
    for (; part != path.end(); ++part) {
        const std::wstring& name = part->native();
        const bool plain = !name.empty() && name != L"." && name != L".." && !part->has_root_name() && !part->has_root_directory();
        if (!plain) {
            resolved /= *part;
            continue;
        }
        WIN32_FIND_DATAW found;
        const HANDLE search = FindFirstFileExW(systemPath(resolved / *part).c_str(), FindExInfoBasic, &found,
                                               FindExSearchNameMatch, nullptr, 0);
        if (search == INVALID_HANDLE_VALUE)
            break; // nothing of this name exists, so nothing below it can
        FindClose(search);
        resolved /= found.cFileName;
    }
    for (; part != path.end(); ++part)
        resolved /= *part;
    return resolved;
}

std::filesystem::path pathToRead(const std::filesystem::path& path) { return path; }

#else

std::string pathText(const std::filesystem::path& path) { return path.native(); }

std::filesystem::path pathFromText(std::string_view text) { return std::filesystem::path(std::string(text)); }

namespace {

bool existsAsIs(const std::filesystem::path& path)
{
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

} // namespace

std::filesystem::path resolveCase(const std::filesystem::path& path)
{
    // Most paths the launcher names exist as spelled: one look settles them.
    if (path.empty() || existsAsIs(path))
        return path;
    std::filesystem::path resolved;
    auto part = path.begin();
    for (; part != path.end(); ++part) {
        const std::string& name = part->native();
        if (name.empty() || name == "/" || name == "." || name == "..") {
            resolved /= *part;
            continue;
        }
        std::filesystem::path candidate = resolved / *part;
        if (existsAsIs(candidate)) {
            resolved = std::move(candidate);
            continue;
        }
        const CaseIndex index = CaseIndex::read(resolved.empty() ? std::filesystem::path(".") : resolved);
        const std::string* match = index.find(name);
        if (match == nullptr)
            break; // nothing of this name exists, so nothing below it can
        resolved /= *match;
    }
    for (; part != path.end(); ++part)
        resolved /= *part;
    return resolved;
}

std::filesystem::path pathToRead(const std::filesystem::path& path) { return resolveCase(path); }

#endif

} // namespace vk2l
