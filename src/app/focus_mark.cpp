#include "app/focus_mark.h"

#include "views/focus_mark.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPainter>
#include <QTabBar>

namespace vk2l {

namespace {

// The ring itself: painted in the highlight colour of the control it frames.
class FocusFrame : public QWidget {
public:
    explicit FocusFrame(QWidget* parent) : QWidget(parent)
    {
        setObjectName("FocusMark");
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }
    QColor colour;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), colour);
    }
};

// The control a focus belongs to: a line edit inside a combo box or a spin box stands for it (a
// tab widget's tab bar stands for itself: its current tab is what the keys move).
QWidget* controlOf(QWidget* focused)
{
    QWidget* parent = focused->parentWidget();
    if (parent != nullptr && parent->focusProxy() == focused
        && (qobject_cast<QComboBox*>(parent) != nullptr || qobject_cast<QAbstractSpinBox*>(parent) != nullptr))
        return parent;
    return focused;
}

} // namespace

FocusMark::FocusMark(QObject* owner) : QObject(owner)
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { follow(now); });
    follow(QApplication::focusWidget());
}

FocusMark::~FocusMark()
{
    if (target_ != nullptr)
        target_->removeEventFilter(this);
    delete frame_;
}

QWidget* FocusMark::frame() const { return frame_ != nullptr && frame_->isVisible() ? frame_.data() : nullptr; }

void FocusMark::follow(QWidget* focused)
{
    QWidget* control = focused != nullptr ? controlOf(focused) : nullptr;
    if (control != nullptr && (control->isWindow() || control->parentWidget() == nullptr))
        control = nullptr; // a window has its frame from the desktop
    if (target_ != control) {
        if (target_ != nullptr) {
            target_->removeEventFilter(this);
            if (auto* tabs = qobject_cast<QTabBar*>(target_.data()))
                disconnect(tabs, nullptr, this, nullptr);
        }
        target_ = control;
        if (control != nullptr) {
            control->installEventFilter(this);
            if (auto* tabs = qobject_cast<QTabBar*>(control))
                connect(tabs, &QTabBar::currentChanged, this, &FocusMark::place);
        }
    }
    place();
}

void FocusMark::place()
{
    if (target_ == nullptr || !target_->isVisible()) {
        if (frame_ != nullptr)
            frame_->hide();
        return;
    }
    QWidget* parent = target_->parentWidget();
    if (frame_ == nullptr || frame_->parentWidget() != parent) {
        delete frame_;
        frame_ = new FocusFrame(parent);
    }
    // A tab bar's focus is on its current tab; framed inside it, since the first tab starts at
    // the window's edge.
    const int width = focusMarkPixels;
    QRect framed = target_->geometry();
    if (auto* tabs = qobject_cast<QTabBar*>(target_.data()); tabs != nullptr && tabs->currentIndex() >= 0)
        framed = QRect(tabs->mapToParent(tabs->tabRect(tabs->currentIndex()).topLeft()),
                       tabs->tabRect(tabs->currentIndex()).size())
                     .adjusted(width, width, -width, -width);
    const QRect outer = framed.adjusted(-width, -width, width, width);
    auto* ring = static_cast<FocusFrame*>(frame_.data());
    ring->colour = target_->palette().color(QPalette::Active, QPalette::Highlight);
    ring->setGeometry(outer);
    const QRect inside(width, width, framed.width(), framed.height());
    ring->setMask(QRegion(ring->rect()).subtracted(QRegion(inside)));
    ring->raise();
    ring->show();
    ring->update();
}

bool FocusMark::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == target_) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ParentChange:
        case QEvent::PaletteChange: place(); break;
        default: break;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vk2l
