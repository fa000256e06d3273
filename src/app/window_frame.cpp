/*
 * Dresses a top-level window in the form's font, size and position, and converts its geometry to
 * and from a stored placement. frameWindow has to run before restorePlacement, which takes the
 * window's minimum size, set there, as the floor for a stored size. The font is picked from the
 * primary screen, while a placement is fitted to the screen that shows most of it.
 */
#include "app/window_frame.h"

#include "app/form_layout.h"

#include <QApplication>
#include <QEvent>
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace vk2l {

namespace {

// Where the form opened the window.
constexpr QPoint formPosition{275, 186};

// Only an overlap larger than 0 replaces the primary screen, so a rectangle on a monitor that is
// now unplugged falls back to it; on equal overlaps the earlier screen stays.
QScreen* screenShowingMostOf(const QRect& rect)
{
    QScreen* best = QGuiApplication::primaryScreen();
    qint64 bestArea = 0;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect shown = screen->availableGeometry() & rect;
        const qint64 area = qint64(shown.width()) * shown.height();
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    return best;
}

class FocusAlwaysMarked : public QObject {
public:
    using QObject::QObject;

protected:
    // The cast relies on the filter being installed on widgets only. Returning false lets the
    // window handle the event as usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Show || type == QEvent::WindowActivate || type == QEvent::FocusIn)
            static_cast<QWidget*>(watched)->setAttribute(Qt::WA_KeyboardFocusChange);
        return false;
    }
};

} // namespace

QFont desktopFormFont(const QScreen* screen)
{
    // QFontInfo gives pixels even for a font set in points. A desktop font of 18 pixels against
    // the form's 12 gives 1.5.
    double scale = std::max(1.0, double(QFontInfo(QApplication::font()).pixelSize()) / formFontPixels);
    if (screen != nullptr) {
        const QSize room = screen->availableGeometry().size();
        // A small screen can push the scale below 1; the font size below still stops at
        // formFontPixels. Rounding down there keeps the form within the room: 12 * 1.3 = 15.6
        // becomes 15.
        scale = std::min({scale, double(room.width()) / formWindowSize.width(), double(room.height()) / formWindowSize.height()});
    }
    QFont font;
    font.setFamilies({"Arial", "Liberation Sans", "Arimo", "Helvetica"});
    font.setPixelSize(std::max(formFontPixels, int(std::floor(formFontPixels * scale))));
    return font;
}

void frameWindow(QWidget& window, QWidget& content)
{
    window.setFont(desktopFormFont(QGuiApplication::primaryScreen()));
    // The focus is always marked, not only once the player has used Tab: styles draw the focus
    // frame only in a window that says the keyboard has moved the focus, and Qt forgets that
    // whenever the window is shown.
    window.setAttribute(Qt::WA_KeyboardFocusChange);
    window.installEventFilter(new FocusAlwaysMarked(&window));
    auto* fill = new QVBoxLayout(&window);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(&content);
    // Needs the font set above, since the form is measured at that font.
    const QSize size = scaledFormSize(formScale(&window));
    window.setMinimumSize(size);
    window.resize(size);
    window.move(formPosition);
}

WindowPlacement placementOf(const QWidget& window)
{
    const bool maximised = window.isMaximized();
    // A minimised window also reports its normal geometry, so that its restored size is what gets
    // stored.
    const QRect normal = maximised || window.isMinimized() ? window.normalGeometry() : window.geometry();
    return {normal.left(), normal.top(), normal.width(), normal.height(), maximised};
}

void restorePlacement(QWidget& window, const WindowPlacement& placement)
{
    const QRect wanted(placement.left, placement.top, placement.width, placement.height);
    const QRect room = screenShowingMostOf(wanted)->availableGeometry();
    // The minimum is applied last and so wins over the screen's size.
    const QSize size = wanted.size().boundedTo(room.size()).expandedTo(window.minimumSize());
    // QRect::right() is left + width - 1, hence the + 1. In a room from 0 to 1919, a window 800
    // wide wanted at 1500 moves to 1120. The outer max keeps the left edge in view when the window
    // is wider than the room.
    const int left = std::max(room.left(), std::min(wanted.left(), room.right() + 1 - size.width()));
    const int top = std::max(room.top(), std::min(wanted.top(), room.bottom() + 1 - size.height()));
    window.setGeometry(left, top, size.width(), size.height());
    // Set after the geometry, which is then the size the window returns to when it is no longer
    // maximised.
    if (placement.maximised)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

} // namespace vk2l
