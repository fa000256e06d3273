/*
 * Turns the launcher's messages, questions and long work into terminal text. showMessage sorts
 * what comes in: anything with more than an OK button goes to ask, errors go to stderr on one
 * line, and the rest passes through say. The message stream is fetched through messages(), which
 * first takes the progress line away so that new text starts on an empty row. ask uses the preset
 * answer if there is one, and otherwise reads stdin once questionTarget has found a terminal to
 * write to. runTask lends the progress line to the work while it runs.
 */
#include "cli/terminal_player.h"

#include "cli/interrupt.h"
#include "cli/terminal_progress.h"
#include "platform/errors/launcher_error.h"
#include "platform/paths/native_path.h"

#include <iostream>
#include <optional>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace vk2l::cli {

namespace {

// Measures stderr, because the progress line is drawn there. The result is at least 1, since a
// reported width of 0 falls through to 80, so show() can subtract 1 without wrapping the unsigned
// value.
std::size_t terminalWidth()
{
#ifdef _WIN32
    CONSOLE_SCREEN_BUFFER_INFO console{};
    if (GetConsoleScreenBufferInfo(GetStdHandle(STD_ERROR_HANDLE), &console) && console.dwSize.X > 0)
        return static_cast<std::size_t>(console.dwSize.X);
#else
    winsize size{};
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
#endif
    return 80;
}

// Changes A to Z and leaves other bytes alone, whatever the locale; that is enough to match "y",
// "yes", "n" and "no".
std::string lowered(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

} // namespace

void ProgressLine::show(const std::string& text)
{
    if (!onTerminal_)
        return;
    // A line longer than the terminal would wrap, and "\r" only returns to the start of its last
    // row: cut it to fit.
    const std::size_t room = terminalWidth() - 1;
    // With 80 columns at most 79 bytes of text are written. The escape sequence erases what a
    // longer earlier text left to the right.
    std::cerr << '\r' << (text.size() > room ? text.substr(0, room) : text) << "\x1b[K" << std::flush;
    shown_ = true;
}

void ProgressLine::clear()
{
    // shown_ is set only after drawing on a terminal, so this check also keeps escape codes out of
    // a stderr that is a pipe or a file.
    if (!shown_)
        return;
    std::cerr << "\r\x1b[K" << std::flush;
    shown_ = false;
}

std::string terminalLines(const std::string& text)
{
    std::string lines;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            lines += '\n';
            // CR LF counts as one break, and so does a lone CR: "a\r\nb" and "a\rb" both give
            // "a\nb".
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            lines += text[i];
        }
    }
    return lines;
}

std::string oneLine(const std::string& text)
{
    std::string line;
    std::size_t start = 0;
    const std::string lines = terminalLines(text);
    // The last piece ends at size(), which moves start to size() + 1 and ends the loop.
    // "a\r\n\r\nb" yields the pieces "a", "" and "b", and so "a b".
    while (start <= lines.size()) {
        std::size_t end = lines.find('\n', start);
        if (end == std::string::npos)
            end = lines.size();
        const std::string piece = lines.substr(start, end - start);
        if (!piece.empty()) {
            if (!line.empty() && line.back() != ' ')
                line += ' ';
            line += piece;
        }
        start = end + 1;
    }
    return line;
}

TerminalPlayer::TerminalPlayer(const TerminalStreams& terminals, bool jsonOnStdout)
    : terminals_(terminals), jsonOnStdout_(jsonOnStdout), progressLine_(terminals.errors)
{
}

bool TerminalPlayer::interactive() const { return terminals_.input && questionTarget() != nullptr; }

std::ostream* TerminalPlayer::questionTarget() const
{
    // The question goes where the player reads the messages, unless that is a pipe or a file.
    if (!jsonOnStdout_ && terminals_.output)
        return &std::cout;
    if (terminals_.errors)
        return &std::cerr;
    return nullptr;
}

std::ostream& TerminalPlayer::messages()
{
    progressLine_.clear();
    return jsonOnStdout_ ? std::cerr : std::cout;
}

void TerminalPlayer::say(const std::string& text) { messages() << terminalLines(text) << '\n' << std::flush; }

Player::Answer TerminalPlayer::showMessage(Kind kind, const std::string& text, Buttons buttons)
{
    // Questions leave here before lastMessage_ is set, so failAsTold does not repeat a question as
    // the command's error.
    if (buttons != Buttons::Ok)
        return ask(text, buttons == Buttons::YesNoDefaultNo);
    lastMessage_ = text;
    if (kind == Kind::Error) {
        errorShown_ = true;
        progressLine_.clear();
        std::cerr << oneLine(text) << '\n' << std::flush;
        return Answer::Ok;
    }
    say(text);
    return Answer::Ok;
}

void TerminalPlayer::sayPath(Kind kind, const std::filesystem::path& about)
{
    if (kind == Kind::Error)
        std::cerr << pathText(about) << '\n' << std::flush;
    else
        say(pathText(about));
}

Player::Answer TerminalPlayer::ask(const std::string& text, bool noByDefault)
{
    // A question whose Yes cannot be undone takes an empty answer for No, and says so.
    const char* choices = noByDefault ? "[y/N] " : "[y/n] ";
    // Comes before the terminal check, so that a preset answer works where there is no terminal at
    // all.
    if (presetAnswer_) {
        messages() << terminalLines(text) << '\n' << choices << (*presetAnswer_ ? "y" : "n") << '\n' << std::flush;
        return *presetAnswer_ ? Answer::Yes : Answer::No;
    }
    std::ostream* out = terminals_.input ? questionTarget() : nullptr;
    if (out == nullptr) {
        // Commands find out beforehand whether a question can come; this is the last guard.
        throw LauncherError("A question needs an answer, and there is no terminal to ask on: " + oneLine(text));
    }
    progressLine_.clear();
    *out << terminalLines(text) << '\n';
    for (;;) {
        *out << choices << std::flush;
        std::string reply;
        // At the end of input each further read would fail too, so going round again would never
        // stop.
        if (!std::getline(std::cin, reply)) {
            *out << '\n' << std::flush;
            return Answer::Cancel; // the box closed without an answer
        }
        reply = lowered(reply);
        // With "[y/n]" an empty reply matches nothing below, and the choices are printed again.
        if (reply.empty() && noByDefault)
            return Answer::No;
        if (reply == "y" || reply == "yes")
            return Answer::Yes;
        if (reply == "n" || reply == "no")
            return Answer::No;
    }
}

std::optional<std::filesystem::path> TerminalPlayer::chooseFolder(const std::string&, const std::filesystem::path&)
{
    return std::nullopt;
}

std::optional<std::filesystem::path> TerminalPlayer::chooseFile(const std::string&, const std::string&, FileDialog)
{
    return std::nullopt;
}

TaskEnd TerminalPlayer::runTask(const std::string& title, const std::function<void(Progress&)>& work)
{
    // The order of these locals matters: they are destroyed in reverse, so the task, which was
    // given a pointer to the progress view, goes before the view does.
    const InterruptStops interrupts;
    std::optional<TerminalProgress> line;
    if (progressLine_.onTerminal())
        line.emplace(progressLine_, title);
    Task task(line ? &*line : nullptr, &InterruptStops::flag());
    return task.run(work);
}

} // namespace vk2l::cli
