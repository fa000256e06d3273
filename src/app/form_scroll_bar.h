#pragma once

#include <QScrollBar>

namespace vk2l {

// A horizontal scroll bar that the player can work with the keyboard, as he could the form's
// Windows scroll bars: it takes the focus by a click and by Tab, and the keys move it as Windows
// moves a scroll bar that has the focus: Left and Up one small step back, Right and Down one
// forward, Page Up and Page Down one large step, Home and End to the ends. (Qt's own scroll bar
// takes no focus, and its keys run backwards on a horizontal bar.) The handle of the bar that
// has the focus is framed, since the style marks nothing.
class FormScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit FormScrollBar(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace vk2l
