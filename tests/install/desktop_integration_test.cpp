// What a desktop and a shell find of an install: the type of the list files and the program that
// opens them, the software centres' metadata, the manual pages and every program's version. The
// desktops' own tools are asked (xdg-mime, appstreamcli), as a file manager or a software centre
// would ask them; scripts/setup installs them.
#include "installed_launcher.h"

#include <filesystem>

namespace vk2l::test {
namespace {

namespace fs = std::filesystem;

const std::string listType = "application/x-vk2l-list";

class InstalledDesktopFiles : public InstalledLauncher {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(install());
        // What the package's triggers do on a real system: the type and the entry made known.
        for (const auto& [tool, folder] : {std::pair{"/usr/bin/update-mime-database", "/share/mime"},
                                           std::pair{"/usr/bin/update-desktop-database", "/share/applications"}}) {
            const ProgramRun update = run({tool, prefix + folder});
            ASSERT_EQ(update.status, 0) << tool << " (scripts/setup installs it): " << update.err;
        }
    }

    // A desktop of no known kind, which xdg-mime answers from the shared MIME database.
    ScopedEnvironment dataDirs{"XDG_DATA_DIRS", prefix + "/share:/usr/share"};
    ScopedEnvironment desktop{"XDG_CURRENT_DESKTOP", ""};
    ScopedEnvironment session{"DESKTOP_SESSION", ""};
};

TEST_F(InstalledDesktopFiles, ListFilesAreOfTheLaunchersTypeAndOpenTheLauncher)
{
    const std::string list = "Velkaranth 2 Launcher MOD list\r\nBlue Skies\r\r\n";
    const struct {
        const char* name;
        std::string contents;
        std::string type;
    } cases[] = {
        {"full.vk2l", list, listType},
        {"saved without an extension", list, listType}, // known by its first line
        {"empty.vk2l", "", listType},                    // by its name, before anything is in it
        {"notes", "Velkaranth 2 is a game.\n", "text/plain"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = root.write(std::string("files/") + c.name, c.contents);
        const ProgramRun query = run({"/usr/bin/xdg-mime", "query", "filetype", file});
        EXPECT_EQ(query.status, 0) << "xdg-mime (scripts/setup installs it): " << query.err;
        EXPECT_EQ(query.out, c.type + "\n");
    }

    // A double click opens the launcher's entry, which hands the file to the launcher.
    const ProgramRun opener = run({"/usr/bin/xdg-mime", "query", "default", listType});
    EXPECT_EQ(opener.out, "vk2l.desktop\n") << opener.err;
    const std::string entry = readFile(prefix + "/share/applications/vk2l.desktop");
    EXPECT_EQ(desktopValue(entry, "MimeType"), listType + ";");
    EXPECT_EQ(desktopValue(entry, "Exec"), "vk2l %f");
}

TEST_F(InstalledDesktopFiles, TheMetadataIsValidAndNamesWhatWasInstalled)
{
    const std::string metainfo = prefix + "/share/metainfo/" VK2L_APPSTREAM_ID ".metainfo.xml";
    const ProgramRun validate = run({"/usr/bin/appstreamcli", "validate", "--no-net", "--pedantic", metainfo});
    EXPECT_EQ(validate.status, 0) << "appstreamcli (scripts/setup installs it): " << validate.out << validate.err;
    // Not an error, and not a warning or a hint either.
    for (const char* tag : {"E: ", "W: ", "I: ", "P: "})
        EXPECT_EQ(validate.out.find(tag), std::string::npos) << validate.out;

    const std::string text = readFile(metainfo);
    for (const std::string& part : std::vector<std::string>{
             "<id>" VK2L_APPSTREAM_ID "</id>", "<launchable type=\"desktop-id\">vk2l.desktop</launchable>",
          "<mediatype>" + listType + "</mediatype>", "<release version=\"" VK2L_VERSION "\"",
          "<content_rating type=\"oars-1.1\"/>"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
    EXPECT_TRUE(fs::exists(prefix + "/share/applications/vk2l.desktop"));
}

TEST_F(InstalledLauncher, EveryProgramTellsTheOneVersionAndHasItsManualPage)
{
    ASSERT_NO_FATAL_FAILURE(install());
    // No display: the window's program answers --version before it would open one.
    ScopedEnvironment noDisplay("DISPLAY", "");
    ScopedEnvironment noWayland("WAYLAND_DISPLAY", "");
    for (const std::string program : {"vk2l", "vk2l-cli", "vk2l-pod"}) {
        SCOPED_TRACE(program);
        const ProgramRun version = run({prefix + "/bin/" + program, "--version"});
        EXPECT_EQ(version.status, 0) << version.err;
        EXPECT_EQ(version.out, program + " " VK2L_VERSION "\n");

        const ProgramRun page = run({"/bin/gzip", "-dc", prefix + "/share/man/man1/" + program + ".1.gz"});
        EXPECT_EQ(page.status, 0) << page.err;
        EXPECT_NE(page.out.find(".TH \"" + program + "\" \"1\""), std::string::npos) << page.out.substr(0, 300);
        EXPECT_NE(page.out.find("vk2l " VK2L_VERSION), std::string::npos) << "the page's header names the version";
    }
}

} // namespace
} // namespace vk2l::test
