/*
 * Stands in for the person at the screen during a test. The test queues expected boxes and chooser
 * answers, and each box or chooser the code opens takes the front entry of its queue. What was
 * opened is recorded before it is compared, so the record is complete even after a mismatch.
 * Mismatches are reported as non-fatal test failures and an answer still goes back, so the code
 * under test runs on. Whatever stays queued is reported by verifyDone, which the destructor also
 * calls.
 */
#include "support/scripted_player.h"

#include <gtest/gtest.h>

#include <utility>

namespace vk2l::test {

const char* kindName(Player::Kind kind)
{
    switch (kind) {
    case Player::Kind::Warning: return "warning";
    case Player::Kind::Error: return "error";
    case Player::Kind::Information: return "information";
    case Player::Kind::Question: return "question";
    }
    return "?";
}

ScriptedPlayer::~ScriptedPlayer() { verifyDone(); }

ScriptedPlayer& ScriptedPlayer::expect(Kind kind, const std::string& text, Answer answer)
{
    boxes_.push_back({kind, text, answer});
    return *this;
}

ScriptedPlayer& ScriptedPlayer::expectSuccess(const std::string& text, bool tick)
{
    boxes_.push_back({Kind::Information, text, Answer::Ok, false, true, tick});
    return *this;
}

// An entry queued as a plain information box passes too, since the success flag is not compared
// here; its tick is false by default. The text must match in full.
bool ScriptedPlayer::showSuccess(const std::string& text)
{
    shown_.push_back({Kind::Information, text, Buttons::Ok, true, {}});
    if (boxes_.empty()) {
        ADD_FAILURE() << "unexpected success box: \"" << text << "\"";
        return false;
    }
    // Copied, because pop_front destroys the element that a reference would point to.
    const Expected expected = boxes_.front();
    boxes_.pop_front();
    EXPECT_EQ(kindName(expected.kind), std::string(kindName(Kind::Information))) << "box \"" << text << "\"";
    EXPECT_EQ(expected.text, text);
    return expected.tick;
}

ScriptedPlayer& ScriptedPlayer::expectStartingWith(Kind kind, const std::string& start, Answer answer)
{
    boxes_.push_back({kind, start, answer, true});
    return *this;
}

ScriptedPlayer& ScriptedPlayer::answerFolder(std::optional<std::filesystem::path> folder)
{
    folders_.push_back(std::move(folder));
    return *this;
}

ScriptedPlayer& ScriptedPlayer::answerFile(std::optional<std::filesystem::path> file)
{
    files_.push_back(std::move(file));
    return *this;
}

// Emptying the queues lets a test call this between steps, and keeps the destructor from reporting
// the same leftovers again. The records of what was shown stay.
void ScriptedPlayer::verifyDone()
{
    for (const Expected& box : boxes_)
        ADD_FAILURE() << "expected " << kindName(box.kind) << " box never shown: \"" << box.text << "\"";
    if (!folders_.empty())
        ADD_FAILURE() << folders_.size() << " folder answer(s) left unused";
    if (!files_.empty())
        ADD_FAILURE() << files_.size() << " file answer(s) left unused";
    boxes_.clear();
    folders_.clear();
    files_.clear();
}

Player::Answer ScriptedPlayer::showMessage(Kind kind, const std::string& text, Buttons buttons)
{
    shown_.push_back({kind, text, buttons, false, {}});
    if (boxes_.empty()) {
        ADD_FAILURE() << "unexpected " << kindName(kind) << " box: \"" << text << "\"";
        // An unexpected box that offers a choice is answered No, one with just an Ok button Ok.
        return buttons != Buttons::Ok ? Answer::No : Answer::Ok;
    }
    const Expected expected = boxes_.front();
    boxes_.pop_front();
    EXPECT_FALSE(expected.success) << "box \"" << text << "\" came without its \"Don't show this again\" check";
    // One side is a std::string so that the words are compared, not two char pointers; a failure
    // then prints "warning" rather than a number.
    EXPECT_EQ(kindName(expected.kind), std::string(kindName(kind))) << "box \"" << text << "\"";
    if (expected.prefixOnly)
        EXPECT_TRUE(text.starts_with(expected.text)) << "box \"" << text << "\" should begin \"" << expected.text << '"';
    else
        EXPECT_EQ(expected.text, text);
    return expected.answer;
}

Player::Answer ScriptedPlayer::showMessageWithDetails(Kind kind, const std::string& text, const std::string& details,
                                                     Buttons buttons)
{
    const Answer answer = showMessage(kind, text, buttons);
    // showMessage records the box even when it was unexpected, so the last entry is this one.
    shown_.back().details = details;
    return answer;
}

std::optional<std::filesystem::path> ScriptedPlayer::chooseFolder(const std::string& title,
                                                                 const std::filesystem::path& startFolder)
{
    chooserTitles_.push_back(title + " [" + startFolder.string() + "]");
    if (folders_.empty()) {
        ADD_FAILURE() << "unexpected folder chooser \"" << title << "\"";
        return std::nullopt;
    }
    auto answer = folders_.front();
    folders_.pop_front();
    return answer;
}

std::optional<std::filesystem::path> ScriptedPlayer::chooseFile(const std::string& title, const std::string&,
                                                               FileDialog)
{
    chooserTitles_.push_back(title);
    if (files_.empty()) {
        ADD_FAILURE() << "unexpected file chooser \"" << title << "\"";
        return std::nullopt;
    }
    auto answer = files_.front();
    files_.pop_front();
    return answer;
}

std::vector<std::filesystem::path> ScriptedPlayer::chooseFiles(const std::string& title, const std::string& filter,
                                                               const std::filesystem::path& startFolder)
{
    const std::optional<std::filesystem::path> file = chooseFile(title, filter, FileDialog::Open);
    // chooseFile has added the title on both of its ways out, so the last entry is this chooser's.
    // At most one file comes back; a cancel gives an empty list.
    chooserTitles_.back() += " [" + startFolder.string() + "]";
    return file ? std::vector<std::filesystem::path>{*file} : std::vector<std::filesystem::path>{};
}

ScriptedPlayer& ScriptedPlayer::cancelNextTask(std::string atStage)
{
    cancelAt_ = std::move(atStage);
    return *this;
}

TaskEnd ScriptedPlayer::runTask(const std::string& title, const std::function<void(Progress&)>& work)
{
    // A new stage is shown at once; the counts in between are thinned out by the task.
    struct Recording : ProgressView {
        std::vector<std::string>& stages;
        Task& task;
        std::optional<std::string> cancelAt;
        std::optional<ProgressSnapshot> previous;
        Recording(std::vector<std::string>& s, Task& t, std::optional<std::string> at) : stages(s), task(t), cancelAt(std::move(at)) {}
        void show(const ProgressSnapshot& snapshot) override
        {
            // Only a new stage name or total adds an entry: a stage of 3 items reported at each
            // count is recorded once, as "what (3)".
            if (!previous || snapshot.what != previous->what || snapshot.total != previous->total)
                stages.push_back(snapshot.what + " (" + std::to_string(snapshot.total) + ")");
            previous = snapshot;
            if (cancelAt && *cancelAt == snapshot.what)
                task.requestStop();
        }
    };
    Task task;
    // The exchange empties cancelAt_, so a cancel applies to one task; a plain move would leave
    // the optional engaged for the next.
    Recording recording(progress_, task, std::exchange(cancelAt_, std::nullopt));
    task.showOn(&recording);
    if (recording.cancelAt && recording.cancelAt->empty())
        task.requestStop();
    // Added before the work runs, so that the stages the work reports follow their title.
    progress_.push_back(title);
    return task.run(work);
}

} // namespace vk2l::test
