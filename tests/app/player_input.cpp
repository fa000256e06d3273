/*
 * Turns a test's clicks and keys into events for the top-level window's own handle, not for the
 * control, so that Qt itself finds the receiver. A click's point is mapped from the control to the
 * window first. The handle exists only once the window has been created natively, so the window
 * has to be shown before, as showActive does. handleCentre sends nothing: it works out a point
 * that click can take.
 */
#include "player_input.h"

#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWidget>

namespace vk2l::test {

bool showActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

void click(QWidget* control) { click(control, control->rect().center()); }

void click(QWidget* control, QPoint at)
{
    QWidget* window = control->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, control->mapTo(window, at));
}

void doubleClick(QWidget* control, QPoint at)
{
    QWidget* window = control->window();
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, control->mapTo(window, at));
}

void click(QWidget* control, Qt::KeyboardModifiers modifiers)
{
    QWidget* window = control->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, modifiers, control->mapTo(window, control->rect().center()));
}

void press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(window->windowHandle(), key, modifiers);
}

QPoint handleCentre(const QScrollBar* bar)
{
    // What the bar tells its style when it paints itself.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    // initFrom fills in only what any widget has, so the horizontal state is added by hand for
    // styles that read it instead of the orientation.
    if (bar->orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar).center();
}

} // namespace vk2l::test
