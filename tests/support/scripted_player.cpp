#include "support/scripted_player.h"

#include <gtest/gtest.h>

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
    shown_.push_back({kind, text, buttons});
    if (boxes_.empty()) {
        ADD_FAILURE() << "unexpected " << kindName(kind) << " box: \"" << text << "\"";
        return buttons != Buttons::Ok ? Answer::No : Answer::Ok;
    }
    const Expected expected = boxes_.front();
    boxes_.pop_front();
    EXPECT_EQ(kindName(expected.kind), std::string(kindName(kind))) << "box \"" << text << "\"";
    if (expected.prefixOnly)
        EXPECT_TRUE(text.starts_with(expected.text)) << "box \"" << text << "\" should begin \"" << expected.text << '"';
    else
        EXPECT_EQ(expected.text, text);
    return expected.answer;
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

std::unique_ptr<Progress> ScriptedPlayer::startProgress(const std::string& title)
{
    struct Recording : Progress {
        ScriptedPlayer& player;
        explicit Recording(ScriptedPlayer& p) : player(p) {}
        void stage(const std::string& what, std::uint64_t total) override
        {
            player.progress_.push_back(what + " (" + std::to_string(total) + ")");
        }
        void advance(std::uint64_t) override { ++player.advances_; }
    };
    progress_.push_back(title);
    return std::make_unique<Recording>(*this);
}

} // namespace vk2l::test
