// The Debian package of this build, as scripts/package makes it (cpack -G DEB) from its release
// build: what it installs, and that its dependencies are the packages of exactly the libraries its
// programs load, as dpkg-shlibdeps finds them, never a list typed by hand that drifts.
#include "installed_launcher.h"
#include "platform/text/text_split.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>

#include <unistd.h>

namespace vk2l::test {
namespace {

namespace fs = std::filesystem;

// The program's full path when it is on PATH, else "".
std::string onPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    for (const std::string_view folder : splitText(path != nullptr ? path : "", ':')) {
        const fs::path candidate = fs::path(folder) / program;
        if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

// "libc6 (>= 2.34), libqt6core6 (>= 6.4.0) | other" -> {libc6, libqt6core6, other}
std::set<std::string> packageNames(const std::string& relationships)
{
    std::set<std::string> names;
    const std::regex name(R"((?:^|[,|])\s*([a-z0-9][a-z0-9+.-]+))");
    for (auto it = std::sregex_iterator(relationships.begin(), relationships.end(), name); it != std::sregex_iterator();
         ++it)
        names.insert((*it)[1]);
    return names;
}

class DebianPackage : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* tool : {"dpkg", "dpkg-deb", "dpkg-shlibdeps", "dpkg-query", "objdump", "ldd"}) {
            if (onPath(tool).empty())
                GTEST_SKIP() << tool << " is missing: the package cannot be made or read here (scripts/setup "
                                        "installs dpkg-dev, and binutils comes with g++)";
        }
    }

    // The program found on PATH, as a shell would find it.
    ProgramRun run(std::vector<std::string> arguments) const
    {
        if (!fs::path(arguments[0]).is_absolute())
            arguments[0] = onPath(arguments[0]);
        const ProgramRun result = runProgram(arguments, root.makeFolder("run"));
        EXPECT_EQ(result.status, 0) << arguments[0] << ": " << result.out << result.err;
        return result;
    }

    TempFolder root;
};

TEST_F(DebianPackage, HoldsTheInstallAndDependsOnThePackagesOfTheLibrariesItsProgramsLoad)
{
    const std::string output = root.makeFolder("package");
    // Compressed faster than scripts/package does it: what it holds is the same.
    run({VK2L_CPACK_COMMAND, "-G", "DEB", "--config", VK2L_BUILD_DIR "/CPackConfig.cmake", "-B", output, "-D",
         "CPACK_DEBIAN_COMPRESSION_TYPE=gzip"});
    std::string architecture = run({"dpkg", "--print-architecture"}).out;
    architecture.erase(architecture.find_last_not_of('\n') + 1);
    const std::string package = output + "/vk2l_" VK2L_VERSION "_" + architecture + ".deb";
    ASSERT_TRUE(fs::exists(package)) << "no " << package;

    // Every file of the install below /usr, owned by root, the programs runnable by everyone and
    // nothing else executable.
    std::set<std::string> files;
    for (const std::string& line : outputLines(run({"dpkg-deb", "--contents", package}).out)) {
        std::istringstream fields(line);
        std::string mode, owner, size, date, time, path;
        fields >> mode >> owner >> size >> date >> time >> path;
        EXPECT_EQ(owner, "root/root") << line;
        if (mode.starts_with('d'))
            continue;
        ASSERT_TRUE(path.starts_with("./usr/")) << line;
        path = path.substr(6);
        files.insert(path);
        EXPECT_EQ(mode, path.starts_with("bin/") ? "-rwxr-xr-x" : "-rw-r--r--") << path;
    }
    EXPECT_EQ(files, installedFiles);

    // The libraries each program loads itself (not those its libraries load), where the loader
    // finds them, and the packages they come from.
    const std::string unpacked = root.makeFolder("unpacked");
    run({"dpkg-deb", "--extract", package, unpacked});
    std::set<std::string> owners;
    for (const char* name : {"vk2l", "vk2l-cli", "vk2l-pod"}) {
        const std::string program = unpacked + "/usr/bin/" + name;
        std::map<std::string, fs::path> found; // libQt6Core.so.6 -> /lib/x86_64-linux-gnu/libQt6Core.so.6
        for (const std::string& line : outputLines(run({"ldd", program}).out)) {
            std::smatch library;
            if (std::regex_search(line, library, std::regex(R"(^\s*(\S+) => (/\S+))")))
                found[library[1]] = library[2].str();
        }
        for (const std::string& line : outputLines(run({"objdump", "-p", program}).out)) {
            std::smatch needed;
            if (!std::regex_search(line, needed, std::regex(R"(^\s*NEEDED\s+(\S+))")))
                continue;
            ASSERT_TRUE(found.contains(needed[1])) << name << " needs " << needed[1] << ", which the loader does not find";
            // By its folder's last name and its own: /lib and /usr/lib are one folder here, and
            // other architectures' copies live in other folders.
            const fs::path& path = found[needed[1]];
            const std::string pattern = "*/" + path.parent_path().filename().string() + "/" + path.filename().string();
            for (const std::string& owner : outputLines(run({"dpkg-query", "--search", pattern}).out)) {
                if (owner.starts_with("diversion "))
                    continue;
                // "libc6:amd64: /lib/x86_64-linux-gnu/libc.so.6"
                std::istringstream packages(owner.substr(0, owner.find(": ")));
                for (std::string owning; std::getline(packages, owning, ',');) {
                    owning.erase(0, owning.find_first_not_of(' '));
                    owners.insert(owning.substr(0, owning.find(':')));
                }
            }
        }
    }
    ASSERT_FALSE(owners.empty());
    const std::string depends = run({"dpkg-deb", "--field", package, "Depends"}).out;
    EXPECT_EQ(packageNames(depends), owners) << "Depends: " << depends;
}

} // namespace
} // namespace vk2l::test
