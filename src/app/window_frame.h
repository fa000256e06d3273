#pragma once

#include "launch/window_placement.h"

#include <QFont>

class QScreen;
class QWidget;

namespace vk2l {

// The form's font as the desktop asks for it: Arial (or a face with its metrics) at the form's
// 12 pixels when the desktop's font is that size or smaller, larger with a larger desktop font,
// but never so large that the scaled form leaves the screen.
QFont desktopFormFont(const QScreen* screen);

// The main window's frame: the desktop's form font, content filling the window, and the form's
// size at that font as the smallest size and the first one, at the form's place. The window can
// be resized and maximised; the pages' FormLayouts let the controls follow.
void frameWindow(QWidget& window, QWidget& content);

// Where the window stands now (its size before maximising, when maximised), and putting it back
// there at the next start: on the screen that shows most of it, moved and shrunk until it fits
// that screen, never smaller than the form.
WindowPlacement placementOf(const QWidget& window);
void restorePlacement(QWidget& window, const WindowPlacement& placement);

} // namespace vk2l
