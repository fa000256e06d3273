#include "app/qt_progress.h"

#include "app/text_conversion.h"

#include <QApplication>
#include <QCloseEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <climits>

namespace vk2l {

// Drops the player's input to one window and every control on it, and refuses its closing.
class WindowInputHold : public QObject {
public:
    WindowInputHold(QWidget* window, std::function<void()> closeAsked)
        : window_(window), closeAsked_(std::move(closeAsked))
    {
        qApp->installEventFilter(this);
    }
    ~WindowInputHold() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!isInput(event->type()) || !watched->isWidgetType())
            return false;
        if (static_cast<QWidget*>(watched)->window() != window_)
            return false;
        // The player asked the window to close: asked what to do once this event is over (the
        // hold gone by then, nothing is asked).
        if (event->type() == QEvent::Close && watched == window_ && closeAsked_)
            QMetaObject::invokeMethod(this, closeAsked_, Qt::QueuedConnection);
        event->ignore(); // an accepted close event would close the window all the same
        return true;
    }

private:
    static bool isInput(QEvent::Type type)
    {
        switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::Close: return true;
        default: return false;
        }
    }

    QWidget* window_;
    std::function<void()> closeAsked_;
};

namespace {

// Shows the dialog once no question of the work is open. A question asked before the dialog
// appeared came over the window alone; shown over it, the dialog (modal to the window) would take
// the player's input from the question, and the work would wait for an answer that cannot come.
void showOnceNothingAsks(QProgressDialog* dialog)
{
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal != dialog->parentWidget()) {
        QTimer::singleShot(50, dialog, [dialog] { showOnceNothingAsks(dialog); });
        return;
    }
    dialog->show();
}

// The dialog stays until the work is over: the title bar's close does not hide it, and Escape
// is its Cancel button.
class WorkDialog : public QProgressDialog {
public:
    explicit WorkDialog(QWidget* parent)
        : QProgressDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    {
    }
    void reject() override { emit canceled(); }

protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

} // namespace

QtProgress::QtProgress(QWidget* window, QWidget* dialogParent, const QString& title, std::function<void()> cancel,
                       std::chrono::milliseconds showAfter, std::function<void()> closeAsked)
    : hold_(std::make_unique<WindowInputHold>(window, std::move(closeAsked))), title_(title), cancel_(std::move(cancel))
{
    auto* dialog = new WorkDialog(dialogParent != nullptr ? dialogParent : window);
    dialog_ = dialog;
    dialog->setObjectName("ProgressDialog");
    dialog->setWindowTitle(title);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setCancelButtonText("Cancel");
    // Qt's own Cancel hides the dialog at once; this one stays, saying that the work stops.
    QObject::disconnect(dialog, &QProgressDialog::canceled, dialog, &QProgressDialog::cancel);
    QObject::connect(dialog, &QProgressDialog::canceled, dialog, [this] { cancelled(); });
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setMinimumWidth(360);
    // This object decides when the dialog appears; Qt's own guess from the bar's speed is off.
    dialog->setRange(0, 0);
    dialog->setValue(0);
    dialog->setMinimumDuration(INT_MAX);
    dialog->setLabelText(title);
    QTimer::singleShot(showAfter, dialog, [dialog] { showOnceNothingAsks(dialog); });
}

QtProgress::~QtProgress()
{
    delete dialog_.data();
}

void QtProgress::show(const ProgressSnapshot& snapshot)
{
    // Queued to the dialog: it goes with the dialog when the task is over first.
    QMetaObject::invokeMethod(dialog_.data(), [this, snapshot] { refresh(snapshot); }, Qt::QueuedConnection);
}

void QtProgress::cancelled()
{
    if (cancelling_)
        return;
    cancelling_ = true;
    cancel_();
    if (QPushButton* button = dialog_->findChild<QPushButton*>())
        button->setEnabled(false);
    dialog_->setLabelText(title_ + "\nCancelling...");
}

void QtProgress::refresh(const ProgressSnapshot& snapshot)
{
    if (cancelling_)
        return;
    dialog_->setLabelText((snapshot.what.empty() ? title_ : toQt(snapshot.what)) + "\n" + toQt(countText(snapshot)));
    // The bytes of a copy move where the entries do not: they drive the bar when known.
    const bool byBytes = snapshot.bytesTotal != 0;
    const std::uint64_t total = byBytes ? snapshot.bytesTotal : snapshot.total;
    if (total == 0) {
        dialog_->setRange(0, 0); // a busy bar
        return;
    }
    // The bar counts in int; a larger total is shown in millionths.
    const int maximum = total <= INT_MAX ? static_cast<int>(total) : 1'000'000;
    const std::uint64_t done = std::min(byBytes ? snapshot.bytesDone : snapshot.done, total);
    dialog_->setRange(0, maximum);
    dialog_->setValue(static_cast<int>(static_cast<long double>(done) / static_cast<long double>(total) * maximum));
}

} // namespace vk2l
