#pragma once

#include "platform/fs/case_index.h"
#include "platform/fs/file_stream.h"
#include "platform/paths/launcher_path.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

namespace vk2l {

// A folder that the launcher fills with many files named by launcher paths: an archive being
// unpacked, the game's files being laid out. Writes go only below it:
//
// - Every component is matched without regard to letter case against an index of each folder,
//   read once and kept true as files and folders are added, so that art\X.TEX replaces an
//   existing ART\x.tex (keeping that spelling, as the game's file system would) instead of
//   adding a second file, and thousands of new names cost no more than exact ones.
// - No link below the folder is followed: a symbolic link (or on Windows a junction) in the way
//   makes the write fail, naming the path.
// - A file is replaced by a new file, never written into: a hard link or symbolic link planted
//   where a file lands is removed, so no write can reach a file outside the folder.
// - Names that would climb out ("..") are refused.
class TargetFolder {
public:
    // The folder must exist: Cannot enter folder "<root>". <reason>
    explicit TargetFolder(const std::filesystem::path& root);
    ~TargetFolder();
    TargetFolder(const TargetFolder&) = delete;
    TargetFolder& operator=(const TargetFolder&) = delete;

    const std::filesystem::path& root() const { return root_; }

    // A new, empty file at relative, in place of any file of that name, with its missing folders
    // created. Raises Cannot create file / folder "<native path>". <reason>.
    FileStream create(const LauncherPath& relative);

    // create(), filled with the contents of the native file source and closed.
    void copyIn(const std::filesystem::path& source, const LauncherPath& relative);

    class System; // what each platform does with the folders: open, list, create

private:
    // The spelling a folder's component has (or gets) there; creates a missing folder.
    std::string folderComponent(const std::filesystem::path& parent, std::string_view name);
    CaseIndex& indexOf(const std::filesystem::path& folder);

    std::filesystem::path root_;
    std::unique_ptr<System> system_;
    // The folders read or made so far, by their path below the root as spelled there.
    std::unordered_map<std::filesystem::path::string_type, CaseIndex> indexes_;
};

} // namespace vk2l
