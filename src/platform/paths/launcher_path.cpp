/*
 * Joins, cuts and checks launcher paths as text, without looking at the disk. operator/,
 * folderPart() and fileName() know only the backslash, while components() also splits at a slash,
 * and below() builds its native path from those components.
 */
#include "platform/paths/launcher_path.h"

#include "platform/paths/native_path.h"
#include "platform/text/text_split.h"

namespace vk2l {

LauncherPath LauncherPath::operator/(std::string_view name) const
{
    if (text_.empty())
        return LauncherPath(std::string(name));
    std::string joined = text_;
    joined += '\\';
    joined += name;
    return LauncherPath(std::move(joined));
}

std::vector<std::string_view> LauncherPath::components() const
{
    std::vector<std::string_view> parts;
    for (const std::string_view part : splitTextAtAny(text_, "\\/")) {
        // "\art/.\x.tex" splits into "", "art", "." and "x.tex"; only "art" and "x.tex" are kept.
        if (!part.empty() && part != ".")
            parts.push_back(part);
    }
    return parts;
}

LauncherPath LauncherPath::folderPart() const
{
    const auto cut = text_.rfind('\\');
    return LauncherPath(cut == std::string::npos ? std::string() : text_.substr(0, cut));
}

// The result points into text_, so it must not outlive this path or a change to it.
std::string_view LauncherPath::fileName() const
{
    const auto cut = text_.rfind('\\');
    return cut == std::string::npos ? std::string_view(text_) : std::string_view(text_).substr(cut + 1);
}

std::filesystem::path below(const std::filesystem::path& folder, const LauncherPath& relative)
{
    std::filesystem::path native = folder;
    for (const std::string_view part : relative.components())
        native /= pathFromText(part);
    return native;
}

bool isLauncherName(std::string_view name)
{
    // The explicit length keeps the NUL in the set; a view made from the literal alone would end
    // before it.
    return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string_view("\\/:\r\n\0", 7)) == std::string_view::npos;
}

} // namespace vk2l
