#pragma once

#include "platform/fs/file_stream.h"
#include "platform/fs/target_folder.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vk2l {

// The platform's part of a TargetFolder. Folders are named by their path below the root, as
// spelled there; they are reached level by level from the root without following links.
class TargetFolder::System {
public:
    explicit System(const std::filesystem::path& root);
    ~System();
    System(const System&) = delete;
    System& operator=(const System&) = delete;

    std::vector<std::string> names(const std::filesystem::path& folder);
    // False when something of that name appeared meanwhile.
    bool makeFolder(const std::filesystem::path& parent, const std::string& name);
    // A new file in place of any file there (replacing says whether one is expected).
    FileStream createFile(const std::filesystem::path& folder, const std::string& name, bool replacing);

    std::filesystem::path shown(const std::filesystem::path& below) const { return below.empty() ? root_ : root_ / below; }

private:
    struct Held;
    std::filesystem::path root_;
    std::unique_ptr<Held> held_;
};

} // namespace vk2l
