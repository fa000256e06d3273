#pragma once

#include <windows.h>

namespace vk2l::win {

// The frame around the control that has the focus (views/focus_mark.h): painted by the control's
// parent in its own client area just outside the control, in COLOR_HIGHLIGHT, so it needs nothing
// of the control's own drawing. The common controls' dotted focus rectangle stays as well.

// The frame's rectangle around control, in its parent's client coordinates.
RECT focusMarkRect(HWND control);
// Paints the frame in pane's device context when the focus is in one of pane's own controls
// (a control inside a combo box counts as the combo box); nothing otherwise.
void paintFocusMark(HWND pane, HDC dc);
// A group box paints over its parent's frame around a control inside it: it paints that part
// of the frame again once it has painted itself.
void paintFocusMarkOver(HWND groupBox);
// ... and clears its inside first, but for the controls in it.
void eraseGroupBox(HWND groupBox, HDC dc);
// The focus came to or left control: its parent paints the frame's place again.
void focusMarkMoved(HWND control);
// Focus cues shown always, not only once a key has been pressed: the window and its controls.
void showFocusCues(HWND window);

} // namespace vk2l::win
