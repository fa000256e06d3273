#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vk2l {

// A path as the game and the launcher name a file inside a folder: components joined by single
// backslashes ("art\textures\skin01.tex"). Archive entry names and the mods' file lists are such
// paths. It is kept apart from the paths of this machine (std::filesystem::path) so that the
// compiler refuses to hand one to the file system as it is: below() is the one crossing, and a
// native name that holds a backslash stays an ordinary name there.
class LauncherPath {
public:
    LauncherPath() = default;
    explicit LauncherPath(std::string text) : text_(std::move(text)) {}

    const std::string& text() const { return text_; }
    bool empty() const { return text_.empty(); }

    // This path, a backslash, and name; name alone when this path is empty.
    LauncherPath operator/(std::string_view name) const;

    // The pieces between separators, without empty and "." pieces. A slash separates as well as a
    // backslash: archives made by other tools use either.
    std::vector<std::string_view> components() const;

    // The part before the last backslash ("" when there is none) and the part after it.
    LauncherPath folderPart() const;
    std::string_view fileName() const;

    friend bool operator==(const LauncherPath& a, const LauncherPath& b) { return a.text_ == b.text_; }
    friend bool operator<(const LauncherPath& a, const LauncherPath& b) { return a.text_ < b.text_; }

private:
    std::string text_;
};

// The native path that relative names below folder: each of its components one native component.
std::filesystem::path below(const std::filesystem::path& folder, const LauncherPath& relative);

// Whether a name of this machine's file system can be one component of a launcher path, and so
// of an archive entry name: not empty, not "." or "..", and free of the characters that would
// split it or end it (backslash, slash, colon, CR, LF, NUL).
bool isLauncherName(std::string_view name);

} // namespace vk2l
