/*
 * Gives tests temporary folders, file helpers and environment variables that last as long as an
 * object. TempFolder makes its folder in the constructor, hands out paths below it through
 * operator/, which write, read and makeFolder build on, and deletes the tree in the destructor.
 * Failed reads and writes are reported to the running test and do not throw, while a folder that
 * cannot be created throws.
 */
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace vk2l::test {

namespace {

// Sets or removes a variable of the process's environment; Windows has no setenv.
void putEnvironment(const std::string& name, const std::string* value)
{
#ifdef _WIN32
    ::_putenv_s(name.c_str(), value ? value->c_str() : ""); // an empty value removes the variable
#else
    // On POSIX a variable set to empty text differs from one that is not set, so removal is a null
    // pointer and not an empty string.
    if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
    else
        ::unsetenv(name.c_str());
#endif
}

} // namespace

TempFolder::TempFolder()
{
    // Windows has no mkdtemp: a random name, and create_directory refuses one that exists, so
    // two test programs running at once never share a folder.
    static std::mt19937_64 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[32];
        // The mask keeps 48 bits, which print as 12 hex digits: 10 characters of prefix, 12 digits
        // and the terminator take 23 of the 32 bytes.
        std::snprintf(name, sizeof name, "vk2l-test-%012llx", static_cast<unsigned long long>(random() & 0xffffffffffffULL));
        const fs::path candidate = fs::temp_directory_path() / name;
        std::error_code error;
        if (fs::create_directory(candidate, error)) {
            path_ = candidate.string();
            return;
        }
        // A folder that already exists makes create_directory return false with no error, and the
        // loop tries another name. A real error, such as a missing parent, would fail for every
        // name, so it ends the loop at once.
        if (error)
            throw std::runtime_error("cannot create a temporary folder in " + fs::temp_directory_path().string() + ": " + error.message());
    }
    throw std::runtime_error("cannot create a temporary folder: every name tried was taken");
}

std::string nativeSeparators(std::string path)
{
#ifdef _WIN32
    for (char& c : path) {
        if (c == '/')
            c = '\\';
    }
#endif
    return path;
}

std::string TempFolder::operator/(const std::string& relative) const { return nativeSeparators(path_ + "/" + relative); }

void expectFileError(const std::string& message, const std::string& what, const std::string& path,
                     const std::string& posixReason)
{
    // With what "Cannot open" and path "a/b" this is: Cannot open "a/b". and a space, after which
    // the reason must follow.
    const std::string start = what + " \"" + nativeSeparators(path) + "\". ";
#ifdef _WIN32
    (void)posixReason;
    EXPECT_TRUE(message.starts_with(start) && message.size() > start.size())
        << "\"" << message << "\" should be \"" << start << "\" and the system's reason";
#else
    EXPECT_EQ(message, start + posixReason);
#endif
}

std::vector<std::string> treeOf(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& item : fs::recursive_directory_iterator(folder)) {
        std::string name = fs::relative(item.path(), folder).generic_string();
        // is_directory follows links, so without the second test a link to a folder would get the
        // slash too.
        if (item.is_directory() && !item.is_symlink())
            name += "/";
        names.push_back(name);
    }
    // Directory iteration has no fixed order; sorting lets a test compare the result with a
    // written list.
    std::sort(names.begin(), names.end());
    return names;
}

const char* whyFolderPermissionsDoNotApply()
{
#ifdef _WIN32
    return "Windows has no permission that keeps a folder's owner out of it";
#else
    // Probed once per process, on the first call. The result is taken before probe goes, and its
    // destructor then gives the locked folder its permissions back and removes it.
    static const bool enforced = [] {
        // A folder its owner may not read: only a process that ignores permissions lists it.
        const TempFolder probe;
        const fs::path locked = fs::path(probe.path()) / "locked";
        fs::create_directory(locked);
        fs::permissions(locked, fs::perms::none);
        std::error_code refused;
        fs::directory_iterator listing(locked, refused);
        return static_cast<bool>(refused);
    }();
    return enforced ? nullptr : "this process may enter any folder (root): scripts/test runs these again without that power";
#endif
}

TempFolder::~TempFolder()
{
    // Tests make parts read-only; give the owner write access back so that everything goes.
    std::error_code error;
    // The iterator enters a folder only when it is incremented, so the permissions added to an
    // item here are in place before its contents are listed. Links are passed over because
    // changing permissions through one would alter its target, perhaps outside this folder.
    for (auto it = fs::recursive_directory_iterator(path_, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        if (it->is_directory(error) && !it->is_symlink(error))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
    }
    // The walk visits only what lies below path_, so the folder itself is handled apart.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(path_, error);
}

std::string TempFolder::write(const std::string& relative, const std::string& contents) const
{
    const std::string full = *this / relative;
    fs::create_directories(fs::path(full).parent_path());
    writeFile(full, contents);
    return full;
}

std::string TempFolder::read(const std::string& relative) const
{
    return readFile(fs::path(relative).is_absolute() ? relative : *this / relative);
}

std::string TempFolder::makeFolder(const std::string& relative) const
{
    const std::string full = *this / relative;
    fs::create_directories(full);
    return full;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ADD_FAILURE() << "cannot read " << path;
        return {};
    }
    std::ostringstream contents;
    // An empty file inserts no characters, which sets the fail bit of contents, but str() still
    // returns the empty text.
    contents << in.rdbuf();
    return contents.str();
}

void writeFile(const std::string& path, const std::string& contents)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << contents;
    if (!out)
        ADD_FAILURE() << "cannot write " << path;
}

ScopedEnvironment::ScopedEnvironment(std::string name, const std::string& value) : name_(std::move(name))
{
    // The old text is copied because the pointer from getenv may not survive the change made
    // below.
    if (const char* old = std::getenv(name_.c_str())) {
        hadValue_ = true;
        oldValue_ = old;
    }
    putEnvironment(name_, &value);
}

ScopedEnvironment::~ScopedEnvironment()
{
    // Objects for the same name must end in the reverse order of their creation, or an older value
    // is put back over a newer one.
    putEnvironment(name_, hadValue_ ? &oldValue_ : nullptr);
}

} // namespace vk2l::test
