#pragma once

#include "cli/command_table.h"
#include "platform/seams/player.h"

#include <optional>
#include <ostream>
#include <string>

namespace vk2l::cli {

// The line at the bottom of a terminal that shows how far long work has got. It is drawn on
// stderr only when stderr is a terminal, and taken away before anything else is written there.
class ProgressLine {
public:
    explicit ProgressLine(bool onTerminal) : onTerminal_(onTerminal) {}
    ~ProgressLine() { clear(); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    bool onTerminal() const { return onTerminal_; }
    void show(const std::string& text);
    void clear();

private:
    bool onTerminal_;
    bool shown_ = false;
};

// The player on a terminal. Boxes become lines: warnings and information on the message stream
// (stdout, or stderr when stdout carries a JSON document), errors always on stderr. A question
// is asked only when the player can answer it: stdin is a terminal and so is the stream the
// question is written to. Elsewhere a question is answered by the answer a command set from its
// options, and without one it is an error, so that nothing is done on a guess.
class TerminalPlayer : public Player {
public:
    TerminalPlayer(const TerminalStreams& terminals, bool jsonOnStdout);

    // The answer for the questions that follow; nothing: ask on the terminal.
    void answerQuestions(std::optional<bool> yes) { presetAnswer_ = yes; }
    bool interactive() const;
    bool canAnswerQuestions() const { return presetAnswer_.has_value() || interactive(); }

    // A line of the command's own for the player (the memo's lines, a listing without --json).
    void say(const std::string& text);

    // The path of the file or folder the message just shown is about, on a line of its own on the
    // message's stream: the window's texts name it in the box's title or not at all.
    void sayPath(Kind kind, const std::filesystem::path& about);

    bool errorShown() const { return errorShown_; }
    // What the player was told last: the error box, or else the last message.
    const std::string& lastMessage() const { return lastMessage_; }
    // Ends the command after the core has told the player why it could not go on: the error box
    // is on stderr already; a warning is repeated there as the command's error line.
    [[noreturn]] void failAsTold() const { throw Failure(errorShown_ ? std::string() : lastMessage_); }

    Answer showMessage(Kind kind, const std::string& text, Buttons buttons) override;
    // A terminal has no dialogs: the choosers are cancelled.
    std::optional<std::filesystem::path> chooseFolder(const std::string& title,
                                                      const std::filesystem::path& startFolder) override;
    std::optional<std::filesystem::path> chooseFile(const std::string& title, const std::string& filter,
                                                    FileDialog dialog) override;
    // The work on this thread, its progress on the terminal's line, stopped by Ctrl-C.
    TaskEnd runTask(const std::string& title, const std::function<void(Progress&)>& work) override;

private:
    std::ostream& messages();
    // Where a question can be shown to someone who can answer it; nullptr: nowhere.
    std::ostream* questionTarget() const;
    Answer ask(const std::string& text, bool noByDefault);

    TerminalStreams terminals_;
    bool jsonOnStdout_;
    std::optional<bool> presetAnswer_;
    bool errorShown_ = false;
    std::string lastMessage_;
    ProgressLine progressLine_;
};

// The launcher's texts break lines with CR LF, as Windows boxes do; a terminal wants LF.
std::string terminalLines(const std::string& text);
// The text on one line: its lines joined by blanks, empty lines left out.
std::string oneLine(const std::string& text);

} // namespace vk2l::cli
