#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QWidget>

#include <type_traits>

namespace vk2l {

// Creates a control at the place the form gives it: position and size in pixels within its parent.
template <typename Control>
Control* place(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* control = new Control(parent);
    control->setObjectName(name);
    control->setGeometry(left, top, width, height);
    return control;
}

// The same with a caption, for buttons, check boxes, labels and group boxes. The caption of a
// check box or label never ends up cut off: where this platform's font or check mark needs more
// room than the form gave, it grows to the right.
template <typename Control>
Control* place(QWidget* parent, const char* name, const QString& caption, int left, int top, int width, int height)
{
    auto* control = place<Control>(parent, name, left, top, width, height);
    if constexpr (requires { control->setTitle(caption); }) {
        control->setTitle(caption);
    } else {
        control->setText(caption);
        constexpr bool growsWithCaption = std::is_base_of_v<QCheckBox, Control> || std::is_base_of_v<QLabel, Control>;
        if (growsWithCaption && control->sizeHint().width() > width)
            control->resize(control->sizeHint().width(), height);
    }
    return control;
}

} // namespace vk2l
