#include "app/qt_progress.h"

#include "app/text_conversion.h"

#include <QApplication>
#include <QCloseEvent>
#include <QProgressDialog>

#include <algorithm>
#include <climits>

namespace vk2l {

// Drops the player's input to one window and every control on it, and refuses its closing.
class WindowInputHold : public QObject {
public:
    explicit WindowInputHold(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
    ~WindowInputHold() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!isInput(event->type()) || !watched->isWidgetType())
            return false;
        if (static_cast<QWidget*>(watched)->window() != window_)
            return false;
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
};

namespace {

// The dialog stays until the work is over: Escape and the title bar's close do not hide it.
class WorkDialog : public QProgressDialog {
public:
    explicit WorkDialog(QWidget* parent)
        : QProgressDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    {
    }
    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

QString countText(std::uint64_t done, std::uint64_t total)
{
    return total == 0 ? QString::number(done) : QString("%1 of %2").arg(done).arg(total);
}

} // namespace

QtProgress::QtProgress(QWidget* window, QWidget* dialogParent, const QString& title,
                       std::chrono::milliseconds showAfter)
    : hold_(std::make_unique<WindowInputHold>(window)), title_(title), showAfter_(showAfter)
{
    running_.start();
    sinceRefresh_.start();
    auto* dialog = new WorkDialog(dialogParent != nullptr ? dialogParent : window);
    dialog_ = dialog;
    dialog->setObjectName("ProgressDialog");
    dialog->setWindowTitle(title);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setCancelButton(nullptr);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setMinimumWidth(360);
    // This object decides when the dialog appears; Qt's own guess from the bar's speed is off.
    dialog->setRange(0, 0);
    dialog->setValue(0);
    dialog->setMinimumDuration(INT_MAX);
    dialog->setLabelText(title);
}

QtProgress::~QtProgress()
{
    delete dialog_.data();
}

void QtProgress::stage(const std::string& what, std::uint64_t total)
{
    what_ = toQt(what);
    total_ = total;
    done_ = 0;
    showWhenDue();
    if (dialog_ != nullptr && dialog_->isVisible())
        refresh();
    QCoreApplication::processEvents();
}

void QtProgress::advance(std::uint64_t done)
{
    done_ = done;
    showWhenDue();
    if (dialog_ != nullptr && dialog_->isVisible() && sinceRefresh_.elapsed() >= refreshEvery.count())
        refresh();
    QCoreApplication::processEvents();
}

void QtProgress::showWhenDue()
{
    if (dialog_ == nullptr || dialog_->isVisible() || running_.elapsed() < showAfter_.count())
        return;
    refresh();
    dialog_->show();
}

void QtProgress::refresh()
{
    sinceRefresh_.restart();
    dialog_->setLabelText((what_.isEmpty() ? title_ : what_) + "\n" + countText(done_, total_));
    if (total_ == 0) {
        dialog_->setRange(0, 0); // a busy bar
        return;
    }
    // The bar counts in int; a larger total is shown in millionths.
    const int maximum = total_ <= INT_MAX ? static_cast<int>(total_) : 1'000'000;
    const std::uint64_t done = std::min(done_, total_);
    dialog_->setRange(0, maximum);
    dialog_->setValue(static_cast<int>(static_cast<long double>(done) / static_cast<long double>(total_) * maximum));
}

} // namespace vk2l
