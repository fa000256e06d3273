/*
 * Finds the spelling that a path has on disk when its letter case may differ, one component at a
 * time, each looked up in the folder resolved so far. With cacheListings_ set, folder listings
 * stay in cache_ and noteCreated keeps them current; otherwise a listing is read afresh whenever
 * one is needed. On Windows paths pass through unchanged.
 */
#include "platform/case_resolver.h"

#include "platform/ascii_case.h"
#include "platform/native_path.h"

#ifndef _WIN32
#include <dirent.h>
#include <sys/stat.h>
#endif

#include <string_view>

namespace vk2l {

#ifdef _WIN32

std::string CaseResolver::resolve(const std::string& nativePath) { return nativePath; }
void CaseResolver::noteCreated(const std::string&) {}
void CaseResolver::Listing::add(const std::string&) {}

#else

namespace {

bool existsAsIs(const std::string& path)
{
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

} // namespace

// Names that differ only in case share one slot, which keeps the smallest in byte order, so the
// choice does not hang on readdir's order: "Data" and "DATA" give "DATA".
void CaseResolver::Listing::add(const std::string& name)
{
    exact.insert(name);
    auto [slot, inserted] = byFoldedName.try_emplace(asciiUpper(name), name);
    if (!inserted && name < slot->second)
        slot->second = name;
}

CaseResolver::Listing CaseResolver::readListing(const std::string& folder)
{
    Listing listing;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    // A folder that cannot be opened counts as empty, so names below it stay as given.
    if (dir == nullptr)
        return listing;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            listing.add(std::string(name));
    }
    ::closedir(dir);
    return listing;
}

const CaseResolver::Listing& CaseResolver::listingOf(const std::string& folder)
{
    // Without caching the reference is to scratch_, which the next call overwrites.
    if (!cacheListings_) {
        scratch_ = readListing(folder);
        return scratch_;
    }
    auto found = cache_.find(folder);
    if (found == cache_.end())
        found = cache_.emplace(folder, readListing(folder)).first;
    return found->second;
}

std::string CaseResolver::resolve(const std::string& nativePath)
{
    std::string resolved = nativePath.starts_with('/') ? "/" : "";
    std::size_t start = resolved.size();
    while (start < nativePath.size()) {
        std::size_t end = nativePath.find('/', start);
        if (end == std::string::npos)
            end = nativePath.size();
        const std::string_view component(nativePath.data() + start, end - start);
        start = end + 1;
        if (component.empty())
            continue;

        std::string candidate = joinNative(resolved, component);
        const bool isDotName = component == "." || component == "..";
        // Dot names are left out of listings and must be taken here. Without caching, one lstat
        // spares reading the folder when the spelling is already right.
        if (isDotName || (!cacheListings_ && existsAsIs(candidate))) {
            resolved = std::move(candidate);
            continue;
        }
        const Listing& listing = listingOf(resolved);
        if (listing.exact.contains(std::string(component))) {
            resolved = std::move(candidate);
            continue;
        }
        const auto match = listing.byFoldedName.find(asciiUpper(component));
        if (match == listing.byFoldedName.end()) {
            // Nothing of this name exists, so nothing below it can: keep the rest as given.
            resolved = std::move(candidate);
            // start is one past the slash, so start - 1 takes it along: in "a/b/c" with b missing,
            // start is 4 and "/c" is appended.
            if (start < nativePath.size())
                resolved += nativePath.substr(start - 1);
            return resolved;
        }
        resolved = joinNative(resolved, match->second);
    }
    // The loop drops empty components, so a final slash is put back here, but not doubled for "/".
    if (nativePath.ends_with('/') && !resolved.ends_with('/'))
        resolved += '/';
    return resolved;
}

void CaseResolver::noteCreated(const std::string& resolvedPath)
{
    if (!cacheListings_)
        return;
    // A folder not cached yet needs no note: its listing, read later, will hold the new name.
    const auto found = cache_.find(parentOf(resolvedPath));
    if (found != cache_.end())
        found->second.add(lastComponent(resolvedPath));
}

#endif

} // namespace vk2l
