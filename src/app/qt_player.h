#pragma once

#include "app/qt_progress.h"
#include "platform/seams/player.h"

#include <QString>

#include <chrono>

class QWidget;

namespace vk2l {

// The player seam with Qt's message boxes and file dialogs, modal over the main window (or over
// the progress dialog of the work that asks), and long work run on a worker thread behind a
// modal progress dialog with a Cancel button. Boxes and choosers that the work asks from its
// thread are opened on the window's thread, the work waiting for the answer.
class QtPlayer : public Player {
public:
    explicit QtPlayer(QWidget* window = nullptr) : window_(window) {}
    void setWindow(QWidget* window) { window_ = window; }
    // How long work runs before its progress dialog appears (see QtProgress).
    void setProgressShowAfter(std::chrono::milliseconds delay) { progressShowAfter_ = delay; }

    Answer showMessage(Kind kind, const std::string& text, Buttons buttons) override;
    Answer showMessageWithDetails(Kind kind, const std::string& text, const std::string& details,
                                  Buttons buttons) override;
    bool showSuccess(const std::string& text) override;
    std::optional<std::filesystem::path> chooseFolder(const std::string& title,
                                                      const std::filesystem::path& startFolder) override;
    std::optional<std::filesystem::path> chooseFile(const std::string& title, const std::string& filter,
                                                    FileDialog dialog) override;
    std::vector<std::filesystem::path> chooseFiles(const std::string& title, const std::string& filter,
                                                   const std::filesystem::path& startFolder) override;
    // On the window's thread: the work runs on a worker thread while the window's events go on
    // (it repaints, its timers tick, the dialog follows the work); returns when the work ends.
    TaskEnd runTask(const std::string& title, const std::function<void(Progress&)>& work) override;
    // Who is asked, when the window is closed while a task runs, whether to stop it and close
    // (views/close_questions.h): this player unless set.
    void setCloseAsker(Player* asker) { closeAsker_ = asker; }

private:
    Answer showBox(Kind kind, const std::string& text, Buttons buttons, bool* dontShowAgain = nullptr,
                   const std::string* details = nullptr);
    // What a new dialog opens over: the modal dialog open now (a box asked in the middle of long
    // work must come above its progress dialog, or the player could not answer it), else the
    // main window.
    QWidget* dialogParent() const;

    QWidget* window_;
    Player* closeAsker_ = this;
    bool closeAfterTask_ = false; // the player chose to stop the task and close the window
    std::chrono::milliseconds progressShowAfter_ = QtProgress::defaultShowAfter;
};

// Turns a filter of the form "VK2L MOD Lists|*.vk2l" into Qt's "VK2L MOD Lists (*.vk2l)".
QString qtFileFilter(const std::string& filter);

} // namespace vk2l
