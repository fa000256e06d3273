#pragma once

#include "platform/player.h"

#include <QString>

class QWidget;

namespace vk2l {

// The player seam with Qt's message boxes and file dialogs, modal over the main window.
class QtPlayer : public Player {
public:
    explicit QtPlayer(QWidget* window = nullptr) : window_(window) {}
    void setWindow(QWidget* window) { window_ = window; }

    Answer showMessage(Kind kind, const std::string& text, Buttons buttons) override;
    std::optional<std::filesystem::path> chooseFolder(const std::string& title,
                                                      const std::filesystem::path& startFolder) override;
    std::optional<std::filesystem::path> chooseFile(const std::string& title, const std::string& filter,
                                                    FileDialog dialog) override;

private:
    QWidget* window_;
};

// Turns a filter of the form "VK2L MOD Lists|*.vk2l" into Qt's "VK2L MOD Lists (*.vk2l)".
QString qtFileFilter(const std::string& filter);

} // namespace vk2l
