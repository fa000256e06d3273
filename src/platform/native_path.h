#pragma once

#include <string>
#include <string_view>

namespace vk2l {

// The launcher joins paths with backslashes, as the game does ("\language.pod", ".\newpod",
// "art\textures\skin01.tex"). These two functions are the one boundary where such a path
// becomes a path of this machine's file system.

// Backslashes become the native separator and runs of separators collapse to one.
std::string nativePath(std::string_view launcherPath);

// nativePath, then every existing component matched without regard to letter case, so that
// "\language.pod" names an existing LANGUAGE.POD (see case_resolver.h).
std::string toFileSystemPath(std::string_view launcherPath);

// The part of a native path before its last separator ("" when it has none; "/" for "/x").
std::string parentOf(std::string_view native);

// The part after the last separator.
std::string lastComponent(std::string_view native);

// A name below a native folder: "" + name is the name itself, and a folder that ends in a
// separator ("/") gets no second one.
std::string joinNative(std::string_view folder, std::string_view name);

} // namespace vk2l
