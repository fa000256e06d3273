/*
 * Gathers one folder's names into two tables that add() fills together: the exact spellings, and
 * one chosen spelling for each group of names that differ only in case. find() asks the first
 * before the second.
 */
#include "platform/fs/case_index.h"

#include "platform/fs/folder_listing.h"

namespace vk2l {

CaseIndex CaseIndex::read(const std::filesystem::path& folder)
{
    CaseIndex index;
    std::error_code ignored;
    for (const FolderEntry& entry : listFolder(folder, ListDetail::Names, ignored))
        index.add(entry.name);
    return index;
}

const std::string* CaseIndex::find(std::string_view name) const
{
    if (const auto exact = exact_.find(std::string(name)); exact != exact_.end())
        return &*exact;
    const auto folded = byFoldedName_.find(name);
    return folded == byFoldedName_.end() ? nullptr : &folded->second;
}

void CaseIndex::add(const std::string& name)
{
    exact_.insert(name);
    // With "b.pod" added before "B.pod", the slot keeps its first key but its value becomes
    // "B.pod", as 'B' sorts before 'b'.
    auto [slot, inserted] = byFoldedName_.try_emplace(name, name);
    if (!inserted && name < slot->second)
        slot->second = name;
}

} // namespace vk2l
