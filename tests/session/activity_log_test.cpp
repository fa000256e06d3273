// The activity log: the session's lines, the one file the windows and vk2l-cli share, its trim,
// two writers at once, and a file that cannot be written.
#include "session/activity_log.h"

#include "platform/paths/native_path.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <thread>

namespace vk2l {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

std::vector<std::string> fileLines(const fs::path& file) { return test::outputLines(test::readFile(file.string())); }

// "2027-01-02 20:42:51 +0100 " then the text: the form README and the manual page give.
const std::regex lineForm(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d [+-]\d{4} (.*))");

std::string textOf(const std::string& line)
{
    std::smatch match;
    return std::regex_match(line, match, lineForm) ? match[1].str() : "<not a log line: " + line + ">";
}

TEST(ActivityLog, KeepsTheSessionsLinesAndAddsEachToTheEndOfTheFile)
{
    TempFolder root;
    const fs::path file = fs::path(root / "state/vk2l/launch.log");
    root.write("state/vk2l/launch.log", "2026-12-31 23:59:00 +0000 launched in 0.52 s: an earlier run's line\n");

    ActivityLog log(file);
    log.add("Backup made: language.pod kept");
    log.add("Not launched: the first line\r\nthe second line\r\n");

    // The session's own lines only, each with its time; a box's text on one line.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[1].text, "Not launched: the first line the second line");
    EXPECT_TRUE(std::regex_match(log.lines()[0].time + " x", lineForm)) << log.lines()[0].time;
    EXPECT_EQ(panelText(log.lines()[0]), log.lines()[0].time.substr(11, 8) + "  Backup made: language.pod kept");

    const std::vector<std::string> lines = fileLines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "2026-12-31 23:59:00 +0000 launched in 0.52 s: an earlier run's line");
    EXPECT_EQ(textOf(lines[1]), "Backup made: language.pod kept");
    EXPECT_EQ(textOf(lines[2]), "Not launched: the first line the second line");
    EXPECT_FALSE(log.takeWriteFailure());
}

TEST(ActivityLog, AFileThatCannotBeWrittenKeepsTheLineAndSaysWhyOnce)
{
    // Refused whoever runs the test, root too: a folder in the file's place, and a link planted
    // there, whose target must stay as it was.
    const struct {
        const char* name;
        bool link;
    } cases[] = {
        {"a folder in its place", false},
#ifndef _WIN32
        {"a link in its place", true},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder root;
        const fs::path file = fs::path(root / "launch.log");
        if (c.link)
            fs::create_symlink(root.write("elsewhere.txt", "not the log's"), file);
        else
            root.makeFolder("launch.log");

        ActivityLog log(file);
        log.add("Game started: morva2.exe, 1 mod");
        log.add("Restored: the untouched language.pod");
        ASSERT_EQ(log.lines().size(), 2u);
        EXPECT_EQ(log.lines()[0].text, "Game started: morva2.exe, 1 mod");

        const std::optional<std::string> failure = log.takeWriteFailure();
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->rfind("The activity log could not be written: Cannot write file \"" + pathText(file) + "\". ", 0),
                  0u)
            << *failure;
        EXPECT_GT(failure->size(), 70u + pathText(file).size()) << "the system's reason: " << *failure;
        EXPECT_FALSE(log.takeWriteFailure()) << "said once";
        log.add("a third line");
        EXPECT_FALSE(log.takeWriteFailure()) << "said once, also after further failures";
        if (c.link) {
            EXPECT_EQ(test::readFile(root / "elsewhere.txt"), "not the log's");
        } else {
            EXPECT_TRUE(fs::is_directory(file));
        }
    }
}

TEST(ActivityLog, PastItsSizeTheFileIsCutBackToItsLastLines)
{
    TempFolder root;
    const fs::path file = fs::path(root / "launch.log");
    const std::string padding(100, 'x');
    std::string earlier;
    const std::size_t written = ActivityLog::trimSize / 100 + 10;
    for (std::size_t i = 0; i < written; ++i)
        earlier += "2026-12-31 23:59:00 +0000 line " + std::to_string(i) + " " + padding + "\n";
    root.write("launch.log", earlier);

    ActivityLog log(file);
    log.add("the newest line");
    const std::vector<std::string> lines = fileLines(file);
    ASSERT_EQ(lines.size(), ActivityLog::keptLines);
    EXPECT_EQ(textOf(lines.back()), "the newest line");
    EXPECT_EQ(textOf(lines.front()), "line " + std::to_string(written - ActivityLog::keptLines + 1) + " " + padding);

    // Below the size nothing is cut: a file of the kept lines grows by each line.
    log.add("one more");
    EXPECT_EQ(fileLines(file).size(), ActivityLog::keptLines + 1);
}

// Two real processes add their numbered lines at once; whatever either wrote ends up whole in the
// file, and of each writer's lines none is missing between its first kept and its last.
TEST(ActivityLog, TwoWritersAtOnceLoseNoLine)
{
    const struct {
        const char* name;
        std::size_t earlierBytes; // the file before: far below its size, or just below it
        int lines;                // each writer's
        int padding;              // long lines fill the file, so that it is trimmed many times over
        bool allKept;
    } cases[] = {
        {"far below the size: every line kept", 0, 1500, 0, true},
        {"across trims: the newest lines kept, none lost among them", ActivityLog::trimSize - 2000, 2500, 400, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder root;
        const fs::path file = fs::path(root / "launch.log");
        std::string earlier;
        while (earlier.size() < c.earlierBytes)
            earlier += "2026-12-31 23:59:00 +0000 earlier line\n";
        root.write("launch.log", earlier);

        const std::string go = root / "go";
        test::ProgramRun runs[2];
        std::thread writers[2];
        const char* names[] = {"A", "B"};
        for (int w = 0; w < 2; ++w) {
            const std::string output = root.makeFolder(std::string("run") + names[w]);
            writers[w] = std::thread([&, w, output] {
                runs[w] = test::runProgram(
                    {test::siblingProgram("vk2l_log_writer"), file.string(), go, names[w], std::to_string(c.lines),
                     std::to_string(c.padding)},
                    output);
            });
        }
        root.write("go", "");
        for (std::thread& writer : writers)
            writer.join();
        for (const test::ProgramRun& run : runs) {
            ASSERT_EQ(run.status, 0) << run.err;
        }

        std::map<std::string, std::vector<int>> seen;
        for (const std::string& line : fileLines(file)) {
            const std::string text = textOf(line);
            if (text == "earlier line")
                continue;
            const std::size_t space = text.find(' ');
            ASSERT_TRUE(space != std::string::npos && (text[0] == 'A' || text[0] == 'B') && space == 1) << line;
            ASSERT_EQ(std::count(text.begin(), text.end(), '.'), c.padding) << "a line not whole: " << line;
            seen[text.substr(0, 1)].push_back(std::stoi(text.substr(2)));
        }
        for (const char* name : names) {
            SCOPED_TRACE(name);
            const std::vector<int>& numbers = seen[name];
            if (numbers.empty() && !c.allKept) {
                // A writer that finished long before the other has all its lines trimmed away:
                // only when the other's newer lines fill what the file keeps.
                const std::vector<int>& other = seen[name == names[0] ? names[1] : names[0]];
                EXPECT_GE(other.size(), ActivityLog::keptLines) << "lines lost, not trimmed";
                continue;
            }
            ASSERT_FALSE(numbers.empty());
            EXPECT_EQ(numbers.back(), c.lines - 1);
            if (c.allKept) {
                EXPECT_EQ(numbers.front(), 0);
            }
            for (std::size_t i = 1; i < numbers.size(); ++i) {
                ASSERT_EQ(numbers[i], numbers[i - 1] + 1) << "a line lost or out of order after " << numbers[i - 1];
            }
        }
        if (!c.allKept) {
            EXPECT_LE(test::readFile(file.string()).size(), ActivityLog::trimSize + 100 * 430u) << "trimmed as it grew";
        }
    }
}

} // namespace
} // namespace vk2l
