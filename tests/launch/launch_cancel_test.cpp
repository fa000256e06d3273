// A launch stopped at each of its steps: the game's files as they were, nothing left behind.
#include "game_fixture.h"
#include "launch/launch_sequence.h"
#include "platform/paths/native_path.h"
#include "support/folder_snapshot.h"
#include "support/launch_steps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

namespace vk2l {
namespace {

namespace fs = std::filesystem;

// The work's progress, which asks for a stop once the work reaches the step of the test.
class StopAt : public Progress {
public:
    using When = decltype(test::LaunchStep::reached);
    explicit StopAt(When when) : when_(std::move(when)) {}

    void stage(const std::string& what, std::uint64_t total) override
    {
        stage_ = what;
        total_ = total;
        // Both counts belong to the stage that begins here; values kept from the stage before
        // could make when_ answer true too early.
        done_ = bytes_ = 0;
        look();
    }
    void advance(std::uint64_t done) override
    {
        done_ = done;
        look();
    }
    void bytes(std::uint64_t done, std::uint64_t) override
    {
        bytes_ = done;
        look();
    }
    bool stopRequested() const override { return stop_; }

private:
    void look()
    {
        // Once true, stop_ stays true and when_ is not asked again, so the request holds even
        // after the work has moved past the step.
        stop_ = stop_ || when_(stage_, done_, total_, bytes_);
        // Called after stop_ is updated, so that the checkpoint sees the answer to this very
        // report.
        checkpoint();
    }

    When when_;
    std::string stage_;
    std::uint64_t total_ = 0, done_ = 0, bytes_ = 0;
    bool stop_ = false;
};

TEST(LaunchCancel, StoppedAtAnyStepTheGameAndTheLauncherFoldersAreAsBefore)
{
    for (const bool named : {false, true}) {
        // Declared outside the if, so that the variable lasts through every step of the second
        // round; in the first round it is not set here.
        std::optional<test::ScopedEnvironment> temporaries;
        if (named)
            temporaries.emplace("VK2L_NAMED_TEMPORARIES", "1");
        for (const test::LaunchStep& step : test::launchSteps()) {
            SCOPED_TRACE(std::string(step.name) + (named ? ", named temporaries" : ""));
            test::GameFixture game;
            game.backUp();
            ModINFO mod;
            mod.Name = "Large";
            mod.Folder = game.root / "Mods/[VK2L]Large";
            for (const char* file : {"art\\a.tex", "art\\big.tex", "sky\\z.tex"}) {
                mod.Files.emplace_back(file);
                const fs::path native = below(mod.Folder, LauncherPath(file));
                fs::create_directories(native.parent_path());
                test::writeFile(native.string(), file);
            }
            // Set by resize_file, the length costs the test no buffer of that size. The file is
            // the second of three, so the mod has a file on either side of it.
            fs::resize_file(below(mod.Folder, LauncherPath("art\\big.tex")), test::largeModFile);
            // Taken once the Backup and the mod's files are in place, so that the comparison
            // covers the launch alone.
            const auto gameBefore = test::folderSnapshot(game.root / "Game");
            const auto launcherBefore = test::folderSnapshot(game.root / "Launcher");

            StopAt progress(step.reached);
            // This also proves that the step is reached: a launch that never met its condition
            // would finish without throwing and fail here.
            EXPECT_THROW(RebuildGameArchive(game.paths(), {&mod}, progress), TaskCancelled);

            EXPECT_EQ(test::folderSnapshot(game.root / "Game"), gameBefore);
            EXPECT_EQ(test::folderSnapshot(game.root / "Launcher"), launcherBefore);
            // And the launch goes through afterwards, unhindered by anything the stop left.
            EXPECT_TRUE(RebuildGameArchive(game.paths(), {&mod}, noProgress()).done());
        }
    }
}

} // namespace
} // namespace vk2l
