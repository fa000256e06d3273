/*
 * Gives a horizontal scroll bar keyboard focus, turns the keys into slider actions and frames the
 * handle while the bar has the focus.
 */
#include "app/form_scroll_bar.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStyleOptionSlider>

namespace vk2l {

FormScrollBar::FormScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void FormScrollBar::keyPressEvent(QKeyEvent* event)
{
    SliderAction action = SliderNoAction;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up: action = SliderSingleStepSub; break;
    case Qt::Key_Right:
    case Qt::Key_Down: action = SliderSingleStepAdd; break;
    case Qt::Key_PageUp: action = SliderPageStepSub; break;
    case Qt::Key_PageDown: action = SliderPageStepAdd; break;
    case Qt::Key_Home: action = SliderToMinimum; break;
    case Qt::Key_End: action = SliderToMaximum; break;
    // Other keys go to the base class, which decides whether to accept them; returning here keeps
    // the accept() below from swallowing them.
    default: QScrollBar::keyPressEvent(event); return;
    }
    // triggerAction uses the bar's own step sizes and keeps the value within its range, so no
    // limits are checked here.
    triggerAction(action);
    event->accept();
}

void FormScrollBar::paintEvent(QPaintEvent* event)
{
    QScrollBar::paintEvent(event);
    if (!hasFocus())
        return;
    QStyleOptionSlider bar;
    initStyleOption(&bar);
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    // Styles that frame the focus only after Tab would leave a clicked bar unmarked.
    frame.state |= QStyle::State_KeyboardFocusChange;
    // One pixel in from each side, so that the frame lies within the handle.
    frame.rect = style()->subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarSlider, this).adjusted(1, 1, -1, -1);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
}

} // namespace vk2l
