#pragma once

#include "platform/seams/progress.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <QString>

#include <chrono>
#include <cstdint>
#include <memory>

class QWidget;

namespace vk2l {

class WindowInputHold;

// The progress of long work as the window shows it: a window-modal dialog over the main window
// with the stage's text, the count and a bar (busy when the total is not known), and no cancel
// button, since the core's work cannot stop half-way. It appears once the work has run for
// showAfter, so that short work does not flash a dialog, and closes when this object goes.
//
// From the start the window takes no input (clicks, keys, closing): the work runs on the GUI
// thread and pumps events, and nothing else may start meanwhile. The work's own message boxes
// stay answerable; the player seam opens them over this dialog.
class QtProgress : public Progress {
public:
    // How long work runs before the dialog appears: long enough that a blink of work shows
    // nothing, short enough that work of a second shows it for most of that second.
    static constexpr std::chrono::milliseconds defaultShowAfter{400};
    // How often the dialog's text and bar follow the count: events are handled at every step,
    // but redrawing the dialog 100,000 times for a big archive would cost more than the work.
    static constexpr std::chrono::milliseconds refreshEvery{40};

    QtProgress(QWidget* window, QWidget* dialogParent, const QString& title,
               std::chrono::milliseconds showAfter = defaultShowAfter);
    ~QtProgress() override;
    QtProgress(const QtProgress&) = delete;
    QtProgress& operator=(const QtProgress&) = delete;

    void stage(const std::string& what, std::uint64_t total) override;
    void advance(std::uint64_t done) override;

    // The dialog, shown or not yet.
    QProgressDialog* dialog() const { return dialog_; }

private:
    void showWhenDue();
    void refresh();

    std::unique_ptr<WindowInputHold> hold_;
    QPointer<QProgressDialog> dialog_;
    QString title_;
    QString what_;
    std::uint64_t total_ = 0;
    std::uint64_t done_ = 0;
    std::chrono::milliseconds showAfter_;
    QElapsedTimer running_;
    QElapsedTimer sinceRefresh_;
};

} // namespace vk2l
