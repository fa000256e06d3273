#pragma once

#include "platform/seams/player.h"
#include "win/window_thread.h"

#include <windows.h>

namespace vk2l::win {

// The player seam with the system's own dialogs: a task dialog for the boxes (the texts and
// default buttons the Qt window has), the shell's folder picker, the common open and save
// dialogs, and long work behind the progress dialog. Whatever thread asks, the dialog is shown
// on the window's thread, which the asking thread waits for.
class WinPlayer : public Player {
public:
    explicit WinPlayer(const WindowThread& thread) : thread_(thread) {}
    void setWindow(HWND window) { window_ = window; }

    Answer showMessage(Kind kind, const std::string& text, Buttons buttons) override;
    Answer showMessageWithDetails(Kind kind, const std::string& text, const std::string& details,
                                  Buttons buttons) override;
    // An information box with "Don't show this again" as its verification check.
    bool showSuccess(const std::string& text) override;
    std::optional<std::filesystem::path> chooseFolder(const std::string& title,
                                                      const std::filesystem::path& startFolder) override;
    std::optional<std::filesystem::path> chooseFile(const std::string& title, const std::string& filter,
                                                    FileDialog dialog) override;
    std::vector<std::filesystem::path> chooseFiles(const std::string& title, const std::string& filter,
                                                   const std::filesystem::path& startFolder) override;
    TaskEnd runTask(const std::string& title, const std::function<void(Progress&)>& work) override;

    // The window a dialog goes over: the progress dialog while a task runs, else the window.
    HWND dialogOwner() const;

private:
    const WindowThread& thread_;
    HWND window_ = nullptr;
};

// A box as the window shows it, on this thread.
Player::Answer showBox(HWND owner, Player::Kind kind, const std::string& text, Player::Buttons buttons);
// ... with details that expand below its text; a text too long for the screen keeps its first
// line and its question, the lines between going into the details (views/long_message.h).
Player::Answer showBoxWithDetails(HWND owner, Player::Kind kind, const std::string& text, const std::string& details,
                                  Player::Buttons buttons);
// A task dialog of the kind's title and icon: its text, details that expand (none when empty),
// the buttons (Save, Discard and Cancel as three real buttons, Save the default; Escape answers
// Cancel, or No where there is no Cancel), and a "Don't show this again" check when dontShowAgain
// is given, which receives its tick.
struct TaskBoxParts {
    std::string text;
    std::string details;
};
Player::Answer showTaskBox(HWND owner, Player::Kind kind, const TaskBoxParts& parts, Player::Buttons buttons,
                           bool* dontShowAgain = nullptr);
// "VK2L MOD Lists|*.vk2l" as the common dialogs take it: pairs ending in two NULs.
std::wstring dialogFilter(const std::string& filter);

} // namespace vk2l::win
