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
// "VK2L MOD Lists|*.vk2l" as the common dialogs take it: pairs ending in two NULs.
std::wstring dialogFilter(const std::string& filter);

} // namespace vk2l::win
