#pragma once

#include <functional>
#include <optional>
#include <string>

namespace vk2l {

// How the core talks to the player: modal message boxes and the two choosers. The window
// implements it with real dialogs; tests use a scripted player that checks every box.
class Player {
public:
    enum class Kind { Warning, Error, Information, Question };
    enum class Buttons { Ok, YesNo };
    // Closing a Yes/No box without an answer gives Cancel.
    enum class Answer { Ok, Yes, No, Cancel };
    enum class FileDialog { Open, Save }; // Open: the file must exist; Save: asks before overwriting

    virtual ~Player() = default;

    // A modal box; with Yes/No, Yes is the default button and Escape answers No.
    virtual Answer showMessage(Kind kind, const std::string& text, Buttons buttons) = 0;

    // The folder the player confirmed, or nothing when he cancelled.
    virtual std::optional<std::string> chooseFolder(const std::string& title, const std::string& startFolder) = 0;

    // filter in the form "VK2L MOD Lists|*.vk2l". The file the player confirmed, or nothing.
    virtual std::optional<std::string> chooseFile(const std::string& title, const std::string& filter,
                                                  FileDialog dialog) = 0;

    // Shorthands for the boxes with one OK button.
    void warning(const std::string& text) { showMessage(Kind::Warning, text, Buttons::Ok); }
    void error(const std::string& text) { showMessage(Kind::Error, text, Buttons::Ok); }
    void information(const std::string& text) { showMessage(Kind::Information, text, Buttons::Ok); }
};

// Lets the window handle its pending events during a long walk, so that it stays responsive.
using Pump = std::function<void()>;

} // namespace vk2l
