#include "platform/native_path.h"

#include "platform/case_resolver.h"

namespace vk2l {

namespace {
#ifdef _WIN32
constexpr char separator = '\\';
constexpr std::string_view nativeSeparators = "\\/";
#else
constexpr char separator = '/';
constexpr std::string_view nativeSeparators = "/";
#endif
} // namespace

std::string nativePath(std::string_view launcherPath)
{
    std::string native;
    native.reserve(launcherPath.size());
    for (std::size_t i = 0; i < launcherPath.size(); ++i) {
        const char c = launcherPath[i];
        if (c != '\\' && c != '/') {
            native += c;
            continue;
        }
#ifdef _WIN32
        if (i == 0 && launcherPath.size() > 1 && (launcherPath[1] == '\\' || launcherPath[1] == '/')) {
            native += "\\\\"; // a UNC path keeps its double backslash
            ++i;
            continue;
        }
#endif
        if (native.empty() || native.back() != separator)
            native += separator;
    }
    return native;
}

std::string toFileSystemPath(std::string_view launcherPath)
{
    return CaseResolver().resolve(nativePath(launcherPath));
}

std::string parentOf(std::string_view native)
{
    const auto cut = native.find_last_of(nativeSeparators);
    if (cut == std::string_view::npos)
        return {};
    return std::string(native.substr(0, cut == 0 ? 1 : cut));
}

std::string joinNative(std::string_view folder, std::string_view name)
{
    std::string joined(folder);
    if (!joined.empty() && nativeSeparators.find(joined.back()) == std::string_view::npos)
        joined += separator;
    joined += name;
    return joined;
}

std::string lastComponent(std::string_view native)
{
    const auto cut = native.find_last_of(nativeSeparators);
    return std::string(cut == std::string_view::npos ? native : native.substr(cut + 1));
}

} // namespace vk2l
