/*
 * Installs this build into a temporary prefix, runs programs from there or from the build, and
 * lists the files they leave. A test calls install() before it uses anything below the prefix. The
 * build's program folder is listed when the fixture is constructed and again in TearDown(), and
 * the two lists must match.
 */
#include "installed_launcher.h"

#include <sstream>

namespace vk2l::test {

namespace fs = std::filesystem;

const std::set<std::string> installedFiles = {
    "bin/vk2l",
    "bin/vk2l-cli",
    "bin/vk2l-pod",
    "share/applications/vk2l.desktop",
    "share/bash-completion/completions/vk2l-cli",
    "share/bash-completion/completions/vk2l-pod",
    "share/doc/vk2l/changelog.gz",
    "share/doc/vk2l/copyright",
    "share/icons/hicolor/scalable/apps/vk2l.svg",
    "share/man/man1/vk2l-cli.1.gz",
    "share/man/man1/vk2l-pod.1.gz",
    "share/man/man1/vk2l.1.gz",
    "share/metainfo/" VK2L_APPSTREAM_ID ".metainfo.xml",
    "share/mime/packages/vk2l.xml",
    "share/vk2l/Manual/manual.html",
};

std::set<std::string> filesBelow(const fs::path& folder)
{
    std::set<std::string> files;
    // The iterator would throw on a folder that does not exist.
    if (!fs::exists(folder))
        return files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        // is_directory() follows links, so without is_symlink() a link to a directory would be
        // skipped. Empty folders leave no trace.
        if (!entry.is_directory() || entry.is_symlink())
            files.insert(fs::relative(entry.path(), folder).generic_string());
    }
    return files;
}

std::string desktopValue(const std::string& entry, const std::string& key)
{
    std::istringstream lines(entry);
    for (std::string line; std::getline(lines, line);) {
        // Including "=" keeps a longer key with the same start from matching: "Exec=vk2l %f" gives
        // "vk2l %f". The first match in the text wins, whatever its group.
        if (line.rfind(key + "=", 0) == 0)
            return line.substr(key.size() + 1);
    }
    return {};
}

void InstalledLauncher::TearDown()
{
    // Whatever ran, nothing was left beside the built programs (a language backup, a scratch
    // folder): the build's own launcher would take them for its own.
    EXPECT_EQ(filesBelow(builtBin), builtBefore);
}

void InstalledLauncher::install()
{
    const ProgramRun run =
        runProgram({VK2L_CMAKE_COMMAND, "--install", VK2L_BUILD_DIR, "--prefix", prefix}, root.makeFolder("install"));
    // This leaves only install(), so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_EQ(run.status, 0) << run.out << run.err;
}

ProgramRun InstalledLauncher::run(const std::vector<std::string>& arguments, const std::string& workingFolder) const
{
    return runProgram(arguments, root.makeFolder("run"), workingFolder);
}

nlohmann::json InstalledLauncher::status(const std::string& program, const std::string& workingFolder) const
{
    const ProgramRun result = run({program, "status", "--json"}, workingFolder);
    EXPECT_EQ(result.status, 0) << result.err;
    try {
        return nlohmann::json::parse(result.out);
    } catch (const nlohmann::json::exception& error) {
        ADD_FAILURE() << "not one JSON document (" << error.what() << "):\n" << result.out;
        // An empty object lets the caller's value() lookups fall back to their defaults instead of
        // throwing.
        return nlohmann::json::object();
    }
}

} // namespace vk2l::test
