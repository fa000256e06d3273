/*
 * Converts between native paths and the launcher's text, and finds the on-disk spelling of a path
 * whose letter case may differ. On Windows resolveCase returns its argument unchanged; elsewhere
 * it works component by component.
 */
#include "platform/native_path.h"

#include "platform/case_index.h"

#ifdef _WIN32
#include "platform/windows_text.h"
#else
#include <sys/stat.h>
#endif

namespace vk2l {

#ifdef _WIN32

std::string pathText(const std::filesystem::path& path) { return narrowText(path.native()); }

std::filesystem::path pathFromText(std::string_view text) { return std::filesystem::path(wideText(text)); }

std::filesystem::path resolveCase(const std::filesystem::path& path) { return path; }

#else

std::string pathText(const std::filesystem::path& path) { return path.native(); }

std::filesystem::path pathFromText(std::string_view text) { return std::filesystem::path(std::string(text)); }

namespace {

bool existsAsIs(const std::filesystem::path& path)
{
    // lstat does not follow a final link, so a dangling link counts as existing.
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
        // An empty name comes from a trailing slash; none of these has a spelling to look up.
        if (name.empty() || name == "/" || name == "." || name == "..") {
            resolved /= *part;
            continue;
        }
        // The exact spelling wins over other matches and saves reading the folder.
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
    // With only data on disk, Data/New/a.txt becomes data/New/a.txt: the unmatched rest is kept as
    // given, so callers can create it or name it in an error.
    for (; part != path.end(); ++part)
        resolved /= *part;
    return resolved;
}

#endif

} // namespace vk2l
