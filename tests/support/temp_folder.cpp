#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace vk2l::test {

TempFolder::TempFolder()
{
    std::string pattern = (fs::temp_directory_path() / "vk2l-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder()
{
    // Tests make parts read-only; give the owner write access back so that everything goes.
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(path_, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        if (it->is_directory(error) && !it->is_symlink(error))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
    }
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
    return readFile(relative.starts_with('/') ? relative : *this / relative);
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
    if (const char* old = std::getenv(name_.c_str())) {
        hadValue_ = true;
        oldValue_ = old;
    }
    ::setenv(name_.c_str(), value.c_str(), 1);
}

ScopedEnvironment::~ScopedEnvironment()
{
    if (hadValue_)
        ::setenv(name_.c_str(), oldValue_.c_str(), 1);
    else
        ::unsetenv(name_.c_str());
}

CurrentFolderGuard::CurrentFolderGuard() : saved_(fs::current_path().string()) {}

CurrentFolderGuard::~CurrentFolderGuard()
{
    std::error_code error;
    fs::current_path(saved_, error);
}

} // namespace vk2l::test
