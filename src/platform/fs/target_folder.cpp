/*
 * Maps launcher paths to the spelling found on disk and creates files there, leaving the system
 * calls to System. create() walks the folders through folderComponent, which asks the index of
 * each parent and makes what is missing. The indexes are filled on first use and then updated by
 * hand, so a name must be added after each successful creation.
 */
#include "platform/fs/target_folder.h"

#include "platform/errors/launcher_error.h"
#include "platform/paths/native_path.h"
#include "platform/fs/target_folder_system.h"

namespace vk2l {

namespace fs = std::filesystem;

TargetFolder::TargetFolder(const fs::path& root) : root_(root), system_(std::make_unique<System>(root)) {}

TargetFolder::~TargetFolder() = default;

CaseIndex& TargetFolder::indexOf(const fs::path& folder)
{
    auto found = indexes_.find(folder.native());
    if (found == indexes_.end()) {
        CaseIndex index;
        for (const std::string& name : system_->names(folder))
            index.add(name);
        found = indexes_.emplace(folder.native(), std::move(index)).first;
    }
    return found->second;
}

std::string TargetFolder::folderComponent(const fs::path& parent, std::string_view name)
{
    CaseIndex& index = indexOf(parent);
    if (const std::string* existing = index.find(name))
        return *existing;
    std::string made(name);
    // The reference index survives this insertion, because an unordered_map does not move its
    // elements. When the name appeared meanwhile, no empty index is stored, and the folder is read
    // on first use.
    if (system_->makeFolder(parent, made))
        indexes_.emplace((parent / pathFromText(made)).native(), CaseIndex()); // new and empty
    index.add(made);
    return made;
}

FileStream TargetFolder::create(const LauncherPath& relative)
{
    const std::vector<std::string_view> parts = relative.components();
    for (const std::string_view part : parts) {
        if (part == "..")
            throwFileError("Cannot create file", below(root_, relative), std::make_error_code(std::errc::invalid_argument));
    }
    if (parts.empty())
        throwFileError("Cannot create file", root_, std::make_error_code(std::errc::is_a_directory));

    fs::path folder;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i)
        folder /= pathFromText(folderComponent(folder, parts[i]));

    CaseIndex& index = indexOf(folder);
    // With ART\x.tex on disk, art\X.TEX arrives here with folder ART and finds x.tex, so that
    // spelling is replaced.
    const std::string* existing = index.find(parts.back());
    const std::string name = existing != nullptr ? *existing : std::string(parts.back());
    FileStream file = system_->createFile(folder, name, existing != nullptr);
    if (existing == nullptr)
        index.add(name);
    return file;
}

void TargetFolder::copyIn(const fs::path& source, const LauncherPath& relative)
{
    // Opened before create(), which removes the old target: if this raises, that file is still
    // there.
    FileStream from = FileStream::openReadResolved(source);
    FileStream to = create(relative);
    to.copyFrom(from, from.size());
    to.close();
}

} // namespace vk2l
