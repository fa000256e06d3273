#include "pod/entry_name.h"

namespace vk2l {

namespace {

constexpr bool isSeparator(char c) { return c == '\\' || c == '/'; }

} // namespace

bool isExtractableName(std::string_view name)
{
    if (name.empty() || isSeparator(name.front()) || name.find(':') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = start;
        while (end < name.size() && !isSeparator(name[end]))
            ++end;
        if (name.substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return true;
}

} // namespace vk2l
