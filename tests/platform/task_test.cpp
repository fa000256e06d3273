// The core's task: its stop taken at the next step, held off where a step must finish, and its
// progress thinned out once for every front end.
#include "platform/seams/task.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vk2l {
namespace {

struct Recording : ProgressView {
    std::vector<ProgressSnapshot> shown;
    void show(const ProgressSnapshot& snapshot) override { shown.push_back(snapshot); }
};

TEST(Task, AStopEndsTheWorkAtItsNextStepWhereverItIsAskedFor)
{
    std::atomic<bool> interrupted{false};
    const struct {
        const char* name;
        std::function<void(Task&)> stop;
        TaskEnd end;
        int stepsAfterStop;
    } cases[] = {
        {"by the task", [](Task& task) { task.requestStop(); }, TaskEnd::Cancelled, 0},
        {"by a flag outside it (Ctrl-C)", [&](Task&) { interrupted = true; }, TaskEnd::Cancelled, 0},
        // An archive being unpacked over a mod's folder finishes; the step after it stops.
        {"while stops are held", [](Task& task) { task.requestStop(); }, TaskEnd::Cancelled, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        interrupted = false;
        Task task(nullptr, &interrupted);
        int stepsAfterStop = 0;
        const TaskEnd end = task.run([&](Progress& progress) {
            progress.stage("Writing", 10);
            c.stop(task);
            {
                std::optional<StopsHeld> held;
                if (c.stepsAfterStop != 0)
                    held.emplace(progress);
                for (int step = 1; step <= 3; ++step) {
                    progress.advance(static_cast<std::uint64_t>(step));
                    progress.bytes(static_cast<std::uint64_t>(step) << 20, 0);
                    ++stepsAfterStop;
                }
            }
            progress.advance(4);
            ADD_FAILURE() << "the work went on past a step after its stop";
        });
        EXPECT_EQ(end, c.end);
        EXPECT_EQ(stepsAfterStop, c.stepsAfterStop);
    }
}

TEST(Task, EndsAsFinishedAfterCancelWhenTheStopCameAfterTheLastStep)
{
    Task task;
    EXPECT_EQ(task.run([&](Progress& progress) { progress.stage("Writing", 1); }), TaskEnd::Finished);
    Task late;
    EXPECT_EQ(late.run([&](Progress& progress) {
        progress.advance(1);
        late.requestStop();
    }),
              TaskEnd::FinishedAfterCancel);
    // Any other error passes through, for the front end to show.
    Task failing;
    EXPECT_THROW(failing.run([](Progress&) { throw std::runtime_error("Cannot write file"); }), std::runtime_error);
}

TEST(Task, ShowsEachStageAtOnceAndThinsOutTheCountsBetween)
{
    Recording view;
    Task task(&view);
    constexpr std::uint64_t entries = 200'000;
    task.run([&](Progress& progress) {
        progress.stage("Reading the language backup", entries);
        for (std::uint64_t done = 1; done <= entries; ++done)
            progress.advance(done);
        progress.stage("Writing the game's archive", 2);
    });
    ASSERT_GE(view.shown.size(), 3u);
    // However fast the steps came, the view heard of a few of them, not of every one.
    EXPECT_LT(view.shown.size(), 1000u);
    EXPECT_EQ(view.shown.front().what, "Reading the language backup");
    EXPECT_EQ(view.shown.front().done, 0u);
    // The end of a stage is shown, so that its count never seems stuck short of its total.
    EXPECT_EQ(view.shown[view.shown.size() - 2].done, entries);
    EXPECT_EQ(view.shown.back().what, "Writing the game's archive");
    EXPECT_EQ(view.shown.back().total, 2u);
}

TEST(Task, TheCountSaysEntriesAndDuringACopyBytes)
{
    const struct {
        ProgressSnapshot snapshot;
        const char* text;
    } cases[] = {
        {{"", 12, 30309, 0, 0}, "12 of 30309"},
        {{"", 7, 0, 0, 0}, "7"},
        {{"", 0, 1, 350u << 20, 1900u << 20}, "0 of 1, 350 of 1900 MiB"},
        {{"", 3, 9, 512u << 10, 900u << 10}, "3 of 9, 512 of 900 KiB"},
        {{"", 3, 0, 5u << 20, 0}, "3, 5 MiB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(countText(c.snapshot), c.text);
}

} // namespace
} // namespace vk2l
