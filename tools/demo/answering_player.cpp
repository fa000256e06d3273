/*
 * Answers the launcher's boxes and choosers without waiting for anyone. Each call writes what was
 * asked and the answer to stderr through tell and returns at once; error texts are also collected
 * for the caller to check afterwards.
 */
#include "answering_player.h"

#include <cstdio>

namespace vk2l::demo {

namespace {

const char* kindName(Player::Kind kind)
{
    switch (kind) {
    case Player::Kind::Warning: return "warning";
    case Player::Kind::Error: return "error";
    case Player::Kind::Information: return "information";
    case Player::Kind::Question: return "question";
    }
    return "box";
}

// The box's lines on one line each, indented under its kind.
void tell(const char* kind, const std::string& text, const char* answer)
{
    std::string shown;
    // Carriage returns are dropped, so "a\r\nb" and "a\nb" both print b on an indented line of its
    // own.
    for (const char c : text) {
        if (c == '\n')
            shown += "\n    ";
        else if (c != '\r')
            shown += c;
    }
    std::fprintf(stderr, "[%s] %s\n    -> %s\n", kind, shown.c_str(), answer);
}

} // namespace

Player::Answer AnsweringPlayer::showMessage(Kind kind, const std::string& text, Buttons buttons)
{
    if (kind == Kind::Error)
        errors_.push_back(text);
    // The buttons decide, not the kind: a warning that offers a choice gets No as well, and only a
    // box with the single OK button gets Ok.
    const Answer answer = buttons != Buttons::Ok ? Answer::No : Answer::Ok;
    tell(kindName(kind), text, answer == Answer::No ? "No" : "OK");
    return answer;
}

std::optional<std::filesystem::path> AnsweringPlayer::chooseFolder(const std::string& title,
                                                                   const std::filesystem::path&)
{
    tell("folder chooser", title, "cancelled");
    return std::nullopt;
}

std::optional<std::filesystem::path> AnsweringPlayer::chooseFile(const std::string& title, const std::string&,
                                                                 FileDialog)
{
    tell("file chooser", title, "cancelled");
    return std::nullopt;
}

} // namespace vk2l::demo
