/*
 * Runs message boxes whose text may be too tall for the screen. Both entry points compare the
 * box's size hint plus a margin with the screen's available height before anything is shown. One
 * then either runs the box itself or builds a dialog from it that answers with the same button
 * codes, so the caller reads the result the same way. The other keeps the box and divides the text
 * between its message and its details.
 */
#include "app/fitting_message_box.h"

#include "app/text_conversion.h"
#include "views/long_message.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStringList>

#include <algorithm>

namespace vk2l {

namespace {

// Room kept free of the box on its screen: its title bar and a margin.
constexpr int screenMargin = 64;
QRect screenRoom(const QWidget* parent)
{
    // Without a parent there is no window to go by, so the primary screen counts.
    const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    return screen->availableGeometry();
}

QString joined(const std::vector<std::string>& lines)
{
    QStringList joined;
    for (const std::string& line : lines)
        joined << toQt(line);
    return joined.join('\n');
}

// The long text's box: icon, first lines, the rest scrollable, the last line, the buttons.
class LongMessageBox : public QDialog {
public:
    // box is never shown itself; it is the source of the title, icon and standard buttons, and it
    // is asked again in reject(). parts is read only in here, so a temporary will do.
    LongMessageBox(QMessageBox& box, const LongMessage& parts) : QDialog(box.parentWidget()), box_(box)
    {
        setObjectName("LongMessageBox");
        setWindowTitle(box.windowTitle());
        setWindowModality(box.windowModality());
        auto* grid = new QGridLayout(this);

        auto* icon = new QLabel(this);
        icon->setPixmap(box.iconPixmap());
        grid->addWidget(icon, 0, 0, 3, 1, Qt::AlignTop);

        head = new QLabel(joined(parts.head), this);
        head->setObjectName("Head");
        head->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(head, 0, 1);

        details = new QPlainTextEdit(joined(parts.details), this);
        details->setObjectName("Details");
        details->setReadOnly(true);
        details->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        details->setTabChangesFocus(true);
        // Without wrapping, each line of the text takes one line of the area, which the height
        // computed below relies on.
        details->setLineWrapMode(QPlainTextEdit::NoWrap);
        grid->addWidget(details, 1, 1);
        grid->setRowStretch(1, 1);

        last = new QLabel(toQt(parts.last), this);
        last->setObjectName("Last");
        last->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(last, 2, 1);

        buttons = new QDialogButtonBox(QDialogButtonBox::StandardButtons(int(box.standardButtons())), this);
        grid->addWidget(buttons, 3, 0, 1, 2);
        // Ends with the clicked button's own code, as QMessageBox::exec() does, not with Accepted
        // or Rejected. The casts through int work because both classes give their standard buttons
        // the same numbers.
        connect(buttons, &QDialogButtonBox::clicked, this,
                [this](QAbstractButton* button) { done(int(buttons->standardButton(button))); });
        if (QPushButton* chosen = box.defaultButton()) {
            // The default button belongs to box, so its counterpart here is looked up by its code.
            QPushButton* same = buttons->button(QDialogButtonBox::StandardButton(int(box.standardButton(chosen))));
            same->setDefault(true);
            same->setFocus();
        }

        // As tall as the text, as far as the screen lets it.
        const QRect room = screenRoom(box.parentWidget());
        const int wanted = details->fontMetrics().lineSpacing() * int(parts.details.size()) + 2 * details->frameWidth()
                           + int(details->document()->documentMargin() * 2);
        details->setMinimumHeight(0);
        // What everything but the text area needs. With 200 for that and 100 lines of 16 px, a
        // frame of 1 and a margin of 4, wanted is 1610 and the sum 1810; a room of 1040 cuts it to
        // 976, and the area scrolls.
        const int others = sizeHint().height() - details->sizeHint().height();
        const int height = std::min(others + wanted, room.height() - screenMargin);
        resize(std::max(sizeHint().width(), box.sizeHint().width()), height);
        setMaximumHeight(room.height() - screenMargin);
    }

    // Escape and the title bar's close give the box's escape answer, as the box's own would.
    void reject() override
    {
        QAbstractButton* escape = box_.escapeButton();
        done(escape != nullptr ? int(box_.standardButton(escape)) : int(QMessageBox::NoButton));
    }

    QLabel* head;
    QPlainTextEdit* details;
    QLabel* last;
    QDialogButtonBox* buttons;

private:
    // Not owned: the box has to outlive this dialog.
    QMessageBox& box_;
};

} // namespace

int execWithDetails(QMessageBox& box, const std::string& details)
{
    const QRect room = screenRoom(box.parentWidget());
    // Measured before the texts are replaced below, so it judges the text as the caller set it.
    const bool fits = box.sizeHint().height() + screenMargin <= room.height();
    const ExpandableMessage parts = expandableMessage(fromQt(box.text()), details, fits);
    const auto shown = [](const std::string& text) { return toQt(text).replace("\r\n", "\n"); };
    box.setText(shown(parts.shown));
    box.setDetailedText(shown(parts.details));
    return box.exec();
}

int execFitting(QMessageBox& box)
{
    const QRect room = screenRoom(box.parentWidget());
    const std::vector<std::string> lines = messageLines(fromQt(box.text()));
    // A text of no more than the head lines and the last one leaves nothing for the scrollable
    // middle, so the box runs as it is, whatever its height.
    if (box.sizeHint().height() + screenMargin <= room.height() || lines.size() <= longMessageHeadLines + 1)
        return box.exec();
    LongMessageBox fitting(box, splitLongMessage(lines));
    // Centred on the screen: a box as tall as the screen has no room to stand over the window.
    fitting.move(room.center() - fitting.rect().center());
    return fitting.exec();
}

} // namespace vk2l
