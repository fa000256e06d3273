/*
 * Turns a short list of paths into settings text and back, and makes the changed list when a path
 * is used or dropped. Nothing is kept between calls: each function takes a list and returns a new
 * one, so the caller must store the result. Reading, adding and dropping share sameListFile, so
 * they agree on what counts as a duplicate.
 */
#include "mods/recent_lists.h"

#include "platform/paths/native_path.h"

#include <algorithm>

#ifdef _WIN32
#include <windows.h>
#endif

namespace vk2l {

namespace {

// CR separates the stored paths, so a path holding one would come back as two.
bool storable(const std::filesystem::path& file)
{
    const std::string text = pathText(file);
    return !text.empty() && text.find_first_of("\r\n") == std::string::npos;
}

} // namespace

std::vector<std::filesystem::path> recentListsFromText(std::string_view stored)
{
    std::vector<std::filesystem::path> files;
    while (!stored.empty()) {
        const std::size_t end = stored.find('\r');
        // Without a CR, end is npos and substr takes the rest, so an unterminated last path still
        // counts.
        const std::string_view line = stored.substr(0, end);
        // A hand-edited value may hold more than the menu shows, or the same file twice.
        if (!line.empty() && files.size() < recentListsKept) {
            const std::filesystem::path file = pathFromText(line);
            if (std::none_of(files.begin(), files.end(), [&](const auto& known) { return sameListFile(known, file); }))
                files.push_back(file);
        }
        // Needed before the step below: npos + 1 wraps to 0, which would remove nothing and loop
        // forever.
        if (end == std::string_view::npos)
            break;
        stored.remove_prefix(end + 1);
    }
    return files;
}

std::string recentListsText(const std::vector<std::filesystem::path>& files)
{
    std::string text;
    for (const std::filesystem::path& file : files)
        text += pathText(file) + "\r";
    return text;
}

bool sameListFile(const std::filesystem::path& a, const std::filesystem::path& b)
{
    // lexically_normal also turns '/' into '\' on Windows.
    const std::filesystem::path left = a.lexically_normal();
    const std::filesystem::path right = b.lexically_normal();
#ifdef _WIN32
    const std::wstring& l = left.native();
    const std::wstring& r = right.native();
    return CompareStringOrdinal(l.c_str(), static_cast<int>(l.size()), r.c_str(), static_cast<int>(r.size()), TRUE)
        == CSTR_EQUAL;
#else
    return left == right;
#endif
}

std::vector<std::filesystem::path> withRecentList(const std::vector<std::filesystem::path>& recent,
                                                  const std::filesystem::path& used)
{
    if (!storable(used))
        return recent;
    std::vector<std::filesystem::path> files{used};
    for (const std::filesystem::path& file : recent) {
        // used already fills one place. With A B C D E stored, using F gives F A B C D, and using
        // C gives C A B D E.
        if (files.size() < recentListsKept && !sameListFile(file, used))
            files.push_back(file);
    }
    return files;
}

std::vector<std::filesystem::path> withoutRecentList(const std::vector<std::filesystem::path>& recent,
                                                     const std::filesystem::path& gone)
{
    std::vector<std::filesystem::path> files;
    std::copy_if(recent.begin(), recent.end(), std::back_inserter(files),
                 [&](const auto& file) { return !sameListFile(file, gone); });
    return files;
}

} // namespace vk2l
