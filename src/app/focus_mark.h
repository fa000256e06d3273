#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace vk2l {

// Draws views/focus_mark.h's frame around whichever control of the application has the focus:
// one frame widget, a sibling above the control in its parent, masked to the ring so that it
// neither hides the control nor takes its clicks. It follows the focus, and the control when it
// moves, changes size or hides; on a tab bar it frames the current tab. The same for every kind
// of control and every style, where a style sheet or a proxy style would need one rule per kind.
class FocusMark : public QObject {
    Q_OBJECT
public:
    explicit FocusMark(QObject* owner);
    ~FocusMark() override;

    // The control framed now; nullptr when no frame shows.
    QWidget* marked() const { return target_; }
    // The frame's widget, for a look at where it stands; nullptr when none shows.
    QWidget* frame() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(QWidget* focused);
    void place();

    QPointer<QWidget> target_;
    QPointer<QWidget> frame_;
};

} // namespace vk2l
