#pragma once

#include "platform/seams/task.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vk2l {

// How the core talks to the player: modal message boxes, the two choosers, and the progress of
// long work. The window implements it with real dialogs, vk2l-cli on the terminal; tests use a
// scripted player that checks every box.
class Player {
public:
    enum class Kind { Warning, Error, Information, Question };
    // YesNo: Yes is the default button (Enter answers Yes) and Escape answers No. YesNoDefaultNo,
    // for a question whose Yes cannot be undone: Enter and Escape both answer No.
    // SaveDiscardCancel: Save (the default) answers Yes, Discard No, Cancel and Escape Cancel; a
    // player with only Yes and No (the terminal) answers Yes or No.
    enum class Buttons { Ok, YesNo, YesNoDefaultNo, SaveDiscardCancel };
    // Closing a Yes/No box without an answer gives Cancel.
    enum class Answer { Ok, Yes, No, Cancel };
    enum class FileDialog { Open, Save }; // Open: the file must exist; Save: asks before overwriting

    virtual ~Player() = default;

    // A modal box.
    virtual Answer showMessage(Kind kind, const std::string& text, Buttons buttons) = 0;
    // A modal box whose text comes with details the player may expand below it (which mod wins
    // each file two mods bring). By default the box without them: the terminal has its own
    // commands that list them.
    virtual Answer showMessageWithDetails(Kind kind, const std::string& text, const std::string& details,
                                          Buttons buttons)
    {
        (void)details;
        return showMessage(kind, text, buttons);
    }

    // The folder the player confirmed, or nothing when he cancelled.
    virtual std::optional<std::filesystem::path> chooseFolder(const std::string& title,
                                                              const std::filesystem::path& startFolder) = 0;

    // filter in the form "VK2L MOD Lists|*.vk2l". The file the player confirmed, or nothing.
    virtual std::optional<std::filesystem::path> chooseFile(const std::string& title, const std::string& filter,
                                                            FileDialog dialog) = 0;
    // Several existing files at once (the window's "Add mod..."), the chooser opened in
    // startFolder (empty: where the system likes); empty when he cancelled. By default the one
    // file chooseFile gives.
    virtual std::vector<std::filesystem::path> chooseFiles(const std::string& title, const std::string& filter,
                                                           const std::filesystem::path& startFolder)
    {
        (void)startFolder;
        if (auto file = chooseFile(title, filter, FileDialog::Open))
            return {std::move(*file)};
        return {};
    }

    // Runs long work as a task that shows its progress under title and can be cancelled: the
    // window runs it on a worker thread behind a dialog with a Cancel button, holding off its
    // own controls meanwhile; the terminal stops it on Ctrl-C. Questions the work asks through
    // this seam meanwhile are asked where the player can answer them, and the work waits. An
    // error of the work comes out of this call. By default the work runs here, shows nothing
    // and is never stopped.
    virtual TaskEnd runTask(const std::string& title, const std::function<void(Progress&)>& work);

    // A box that tells of a success, with a "Don't show this again" check beside its OK button:
    // true when the player ticked the check. By default the information box without the check
    // (the terminal prints the line, and there is nothing to tick).
    virtual bool showSuccess(const std::string& text)
    {
        information(text);
        return false;
    }

    // Shorthands for the boxes with one OK button.
    void warning(const std::string& text) { showMessage(Kind::Warning, text, Buttons::Ok); }
    void error(const std::string& text) { showMessage(Kind::Error, text, Buttons::Ok); }
    void information(const std::string& text) { showMessage(Kind::Information, text, Buttons::Ok); }
    // True when the player answered Yes; byDefault is what Enter answers.
    bool askYesNo(Kind kind, const std::string& text, Answer byDefault = Answer::Yes)
    {
        return showMessage(kind, text, byDefault == Answer::No ? Buttons::YesNoDefaultNo : Buttons::YesNo) == Answer::Yes;
    }
};

} // namespace vk2l
