#pragma once

#include "views/form_size.h"
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <type_traits>
#include <vector>

namespace vk2l {

// The window's inner size in the form, at the form's own font (Arial 12 px). A desktop with a
// larger font gets the whole form scaled by its font's pixel size over 12.
inline constexpr QSize formWindowSize{formClientWidth, formClientHeight};
inline constexpr int formFontPixels = 12;

// How far the form is scaled in the window of widget: its font's pixel height over the form's.
double formScale(const QWidget* widget);
// The window's inner size at that scale: the smallest the window gets, and where it starts.
QSize scaledFormSize(double scale);

// How a control's edges follow the window when it is larger than the form: each number is the
// share of the window's growth by which that edge moves. 0 keeps the edge where the form has it
// (from the left or top), 1 moves it with the window's right or bottom, 0.5 half as far: a
// control with {0, 0, 0.5, 1} takes half of the extra width and all of the extra height.
struct Follow {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};
inline constexpr Follow stays{};
inline constexpr Follow followsBottom{0, 1, 0, 1};

// Places the controls of one page or group box as the form does, each at its position and size
// in the form's pixels, scaled with the window's font. Where the window is larger than the form,
// a control's edges follow the growth as its Follow says. A captioned check box or label never
// ends up cut off: where the font needs more room than the form gave, it grows to the right.
//
// Positions count from the container's top-left corner, inside its frame or not, as the form's
// did; the container grows exactly as the window does (a page), or its controls all stay (a
// group box).
class FormLayout : public QLayout {
public:
    explicit FormLayout(QWidget* container);
    ~FormLayout() override;

    void add(QWidget* control, const QRect& formRect, Follow follow, bool growsWithCaption);
    // Gives a control placed before another place in the form (a panel that folds away and
    // gives its room to the controls above it).
    void moveTo(QWidget* control, const QRect& formRect);
    // Where control stands at scale and with the window's growth given: what setGeometry does.
    QRect placeOf(const QWidget* control, double scale, QSize growth) const;

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    struct Entry {
        QLayoutItem* item;
        QRect formRect;
        Follow follow;
        bool growsWithCaption;
    };
    QRect placeOf(const Entry& entry, double scale, QSize growth) const;
    std::vector<Entry> entries_;
};

// The container's FormLayout, made at the first control placed in it.
FormLayout& formLayoutOf(QWidget* container);

// Creates a control at the place the form gives it: position and size in pixels within its parent.
template <typename Control>
Control* place(QWidget* parent, const char* name, int left, int top, int width, int height, Follow follow = stays)
{
    auto* control = new Control(parent);
    control->setObjectName(name);
    formLayoutOf(parent).add(control, QRect(left, top, width, height), follow, false);
    return control;
}

// The same with a caption, for buttons, check boxes, labels and group boxes.
template <typename Control>
Control* place(QWidget* parent, const char* name, const QString& caption, int left, int top, int width, int height,
               Follow follow = stays)
{
    auto* control = new Control(parent);
    control->setObjectName(name);
    if constexpr (requires { control->setTitle(caption); })
        control->setTitle(caption);
    else
        control->setText(caption);
    constexpr bool growsWithCaption = std::is_base_of_v<QCheckBox, Control> || std::is_base_of_v<QLabel, Control>;
    formLayoutOf(parent).add(control, QRect(left, top, width, height), follow, growsWithCaption);
    return control;
}

} // namespace vk2l
