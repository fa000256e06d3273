#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace vk2l {

// The game was made for a file system that ignores letter case, and under Wine it may see either
// of two files whose names differ only in case. So every path the launcher names is matched,
// component by component, against the names that exist, ignoring ASCII case: "\language.pod"
// finds LANGUAGE.POD, and replacing art\X.TEX writes over an existing ART\x.tex instead of
// adding a second file. An exact match wins over one in another case; among several matches in
// other cases the first in byte order wins, so the choice is the same on every run.
//
// On Windows the file system does this itself and resolve() returns the path unchanged.
class CaseResolver {
public:
    // Without a cache every call looks at the file system afresh. With one, each folder is listed
    // once and kept: the caller then owns the folders it resolves in and reports what it creates
    // there (noteCreated), which makes resolving thousands of new names in one folder cheap.
    explicit CaseResolver(bool cacheListings = false) : cacheListings_(cacheListings) {}

    // A native path with every existing component in its existing spelling; components from
    // the first one that does not exist stay as given.
    std::string resolve(const std::string& nativePath);

    // Tells a caching resolver that the file or folder at this resolved path now exists.
    void noteCreated(const std::string& resolvedPath);

private:
    struct Listing {
        std::unordered_set<std::string> exact;
        std::unordered_map<std::string, std::string> byFoldedName;
        void add(const std::string& name);
    };

    const Listing& listingOf(const std::string& folder);
    static Listing readListing(const std::string& folder);

    bool cacheListings_;
    std::unordered_map<std::string, Listing> cache_;
    Listing scratch_;
};

} // namespace vk2l
