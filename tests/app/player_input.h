#pragma once

#include <QPoint>
#include <Qt>

class QScrollBar;
class QWidget;

namespace vk2l::test {

// Input as the player gives it: through the window system to the control's window, so that
// focus, modal dialogs and blocked windows take their part, as they do for a real click or key.

// Shows the window and waits until it is the active one (it takes keys); false if it never is.
[[nodiscard]] bool showActive(QWidget& window);
// A left click on the control, at its centre or at a point of its own.
void click(QWidget* control);
void click(QWidget* control, QPoint at);
void doubleClick(QWidget* control, QPoint at);
// ... with keys held, as a Shift+click.
void click(QWidget* control, Qt::KeyboardModifiers modifiers);
// A key pressed and released in the window; it goes to the control that has the focus.
void press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The centre of a scroll bar's handle, in the bar's coordinates.
QPoint handleCentre(const QScrollBar* bar);

} // namespace vk2l::test
