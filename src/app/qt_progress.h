#pragma once

#include "platform/seams/task.h"

#include <QPointer>
#include <QProgressDialog>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class QWidget;

namespace vk2l {

class WindowInputHold;

// The progress of a task as the window shows it: a window-modal dialog over the main window with
// the stage's text, the count (entries, and bytes during a copy), a bar (busy when the total is
// not known) and a Cancel button. It appears once the task has run for showAfter, so that short
// work does not flash a dialog, and closes when this object goes. Cancel (or Escape) calls
// cancel once and says that the work is stopping; the task ends at its next step.
//
// From the start the window takes no input (clicks, keys, closing): nothing else may start while
// the task runs on its worker thread. The dialog and the boxes the task asks stay answerable.
//
// Made and destroyed on the window's thread; show() may come from any thread.
class QtProgress : public ProgressView {
public:
    // How long work runs before the dialog appears: long enough that a blink of work shows
    // nothing, short enough that work of a second shows it for most of that second.
    static constexpr std::chrono::milliseconds defaultShowAfter{400};

    // closeAsked runs, after the event, when the player asks the held window to close.
    QtProgress(QWidget* window, QWidget* dialogParent, const QString& title, std::function<void()> cancel,
               std::chrono::milliseconds showAfter = defaultShowAfter, std::function<void()> closeAsked = {});
    ~QtProgress() override;
    QtProgress(const QtProgress&) = delete;
    QtProgress& operator=(const QtProgress&) = delete;

    void show(const ProgressSnapshot& snapshot) override;

    // The dialog, shown or not yet.
    QProgressDialog* dialog() const { return dialog_; }

private:
    void refresh(const ProgressSnapshot& snapshot);
    void cancelled();

    std::unique_ptr<WindowInputHold> hold_;
    QPointer<QProgressDialog> dialog_;
    QString title_;
    std::function<void()> cancel_;
    bool cancelling_ = false;
};

} // namespace vk2l
