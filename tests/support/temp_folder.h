#pragma once

#include <string>
#include <vector>

namespace vk2l::test {

// A fresh folder below the system's temporary folder, removed with everything in it (read-only
// parts included) when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    // path() + "/" + relative, with this system's separators (the tests write "/"), so that a
    // path put together here reads as the launcher shows it.
    std::string operator/(const std::string& relative) const;

    // Writes a file below the folder, creating its folders; returns its full path.
    std::string write(const std::string& relative, const std::string& contents) const;
    // The whole contents of a file below the folder (or of an absolute path).
    std::string read(const std::string& relative) const;
    std::string makeFolder(const std::string& relative) const;

private:
    std::string path_;
};

// Every name below a folder, relative to it with "/", sorted; folders end in "/" (links to
// folders do not: they are not entered).
std::vector<std::string> treeOf(const std::string& folder);

// The same separators for a path a test spelled with "/".
std::string nativeSeparators(std::string path);

// Checks the launcher's text for a failed file operation: "<what> "<path>". <reason>". The
// reason is the system's own: on POSIX it must be posixReason, elsewhere any non-empty text
// passes (only the launcher's part and the path are compared there).
void expectFileError(const std::string& message, const std::string& what, const std::string& path,
                     const std::string& posixReason);

// Why a folder whose owner may not enter it would not stop this process: Windows has no such
// permission, and root may enter anything (scripts/test runs the suite again without that power,
// where these tests run). Null when it would stop it.
const char* whyFolderPermissionsDoNotApply();

// For a test that needs such a folder: skips it, with the reason, where it cannot have its fault.
#define SKIP_UNLESS_FOLDER_PERMISSIONS_APPLY()                                                     \
    if (const char* why = ::vk2l::test::whyFolderPermissionsDoNotApply())                          \
    GTEST_SKIP() << why

// Reads a whole file; fails the test when it cannot.
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& contents);

// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::string name, const std::string& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string name_;
    bool hadValue_ = false;
    std::string oldValue_;
};

} // namespace vk2l::test
