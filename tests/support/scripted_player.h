#pragma once

#include "platform/seams/player.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace vk2l::test {

// A player who answers from a script. Every box is recorded; a box that the script does not
// expect next (another kind or text, or none at all) fails the test, and so does an expected box
// that never came.
class ScriptedPlayer : public Player {
public:
    struct Box {
        Kind kind;
        std::string text;
        Buttons buttons;
        bool withCheck = false; // a success box, with its "Don't show this again" check
        std::string details;    // what the box holds to expand, if anything
    };

    ~ScriptedPlayer() override;

    // The next box must be of this kind with exactly this text; it is answered with answer.
    ScriptedPlayer& expect(Kind kind, const std::string& text, Answer answer = Answer::Ok);
    ScriptedPlayer& expectWarning(const std::string& text) { return expect(Kind::Warning, text); }
    ScriptedPlayer& expectError(const std::string& text) { return expect(Kind::Error, text); }
    ScriptedPlayer& expectInformation(const std::string& text) { return expect(Kind::Information, text); }
    // The next box must be a success box (showSuccess) with exactly this text; the player ticks
    // "Don't show this again" when tick says so. A success box may also be expected as an
    // information box (not ticked); a box expected here that comes without the check fails.
    ScriptedPlayer& expectSuccess(const std::string& text, bool tick);
    // The next box must be of this kind with a text that begins so (for texts that end in the
    // system's own words).
    ScriptedPlayer& expectStartingWith(Kind kind, const std::string& start, Answer answer = Answer::Ok);

    // Answers for the next choosers, in order; nothing means the player cancels.
    ScriptedPlayer& answerFolder(std::optional<std::filesystem::path> folder);
    ScriptedPlayer& answerFile(std::optional<std::filesystem::path> file);

    // The player presses Cancel in the next task as soon as it shows this stage; with no stage,
    // before its work begins.
    ScriptedPlayer& cancelNextTask(std::string atStage = {});

    const std::vector<Box>& shown() const { return shown_; }
    // Every task run: its title, then each stage as "what (total)", in order.
    const std::vector<std::string>& progressShown() const { return progress_; }
    // The titles (and start folders) the choosers were opened with.
    const std::vector<std::string>& chooserTitles() const { return chooserTitles_; }
    // Fails the test if expected boxes or answers are left over; empties the script.
    void verifyDone();

    Answer showMessage(Kind kind, const std::string& text, Buttons buttons) override;
    // Recorded with its details, then answered as showMessage answers.
    Answer showMessageWithDetails(Kind kind, const std::string& text, const std::string& details,
                                  Buttons buttons) override;
    bool showSuccess(const std::string& text) override;
    std::optional<std::filesystem::path> chooseFolder(const std::string& title,
                                                      const std::filesystem::path& startFolder) override;
    std::optional<std::filesystem::path> chooseFile(const std::string& title, const std::string& filter,
                                                    FileDialog dialog) override;
    // Recorded as "title [startFolder]", answered as chooseFile.
    std::vector<std::filesystem::path> chooseFiles(const std::string& title, const std::string& filter,
                                                   const std::filesystem::path& startFolder) override;
    TaskEnd runTask(const std::string& title, const std::function<void(Progress&)>& work) override;

private:
    struct Expected {
        Kind kind;
        std::string text;
        Answer answer;
        bool prefixOnly = false;
        bool success = false;
        bool tick = false;
    };
    std::deque<Expected> boxes_;
    std::deque<std::optional<std::filesystem::path>> folders_;
    std::deque<std::optional<std::filesystem::path>> files_;
    std::vector<Box> shown_;
    std::vector<std::string> chooserTitles_;
    std::vector<std::string> progress_;
    std::optional<std::string> cancelAt_;
};

const char* kindName(Player::Kind kind);

} // namespace vk2l::test
