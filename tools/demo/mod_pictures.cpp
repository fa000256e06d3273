/*
 * Paints a mod's screenshot and returns it as JPEG bytes. The mod's name seeds a generator whose
 * numbers place a pale disc and two ranges of hills over a sky shaded from the mod's colour, and
 * the name is written on top. The painting goes from back to front, each layer covering the last.
 */
#include "mod_pictures.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cstdint>

namespace vk2l::demo {

namespace {

// The same hills for the same mod on every run: a small generator seeded by the name (FNV-1a),
// not std::hash, whose values differ between library versions.
class NameRandom {
public:
    explicit NameRandom(const std::string& name)
    {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, which
        // would change the seed from one platform to another.
        for (const char c : name)
            state_ = (state_ ^ static_cast<unsigned char>(c)) * 1099511628211u;
    }
    // A number in [0, 1).
    double next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        // The shift leaves 53 bits, as many as a double holds exactly, so the largest result stays
        // just below 1.
        return static_cast<double>(state_ >> 11) / static_cast<double>(std::uint64_t(1) << 53);
    }

private:
    std::uint64_t state_ = 14695981039346656037u;
};

// A range of hills across the picture, its ridge between top and bottom (fractions of the height).
QPainterPath hills(int width, int height, double top, double bottom, NameRandom& random)
{
    QPainterPath path(QPointF(0, height));
    constexpr int peaks = 6;
    for (int i = 0; i <= peaks; ++i) {
        const double x = width * i / double(peaks);
        // y grows downwards: with height 400, top 0.45 and bottom 0.65, a ridge point lies from
        // 180 to just under 260.
        const double y = height * (top + (bottom - top) * random.next());
        path.lineTo(x, y);
    }
    path.lineTo(width, height);
    path.closeSubpath();
    return path;
}

} // namespace

std::string paintScreenshot(const sample::Screenshot& screenshot)
{
    const int width = screenshot.width;
    const int height = screenshot.height;
    const int side = std::min(width, height);
    const QColor colour = QColor::fromRgb(screenshot.colour);
    NameRandom random(screenshot.modName);

    QImage picture(width, height, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, width * 0.3, height);
    sky.setColorAt(0, colour.lighter(180));
    sky.setColorAt(1, colour.darker(170));
    painter.fillRect(picture.rect(), sky);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 250, 220, 150));
    // Every call to next() moves the shared generator on, so a draw added or removed here also
    // changes the hills below.
    const double radius = side * (0.08 + 0.06 * random.next());
    painter.drawEllipse(QPointF(width * (0.55 + 0.3 * random.next()), height * (0.15 + 0.15 * random.next())), radius,
                        radius);
    painter.setBrush(colour.darker(220));
    painter.drawPath(hills(width, height, 0.45, 0.65, random));
    // The nearer range is darker and its ridge starts at 0.65, where the farther one's ends, so it
    // never hides that ridge.
    painter.setBrush(colour.darker(380));
    painter.drawPath(hills(width, height, 0.65, 0.85, random));

    QFont font("Liberation Sans");
    font.setBold(true);
    // A shorter side of 400 gives letters of 50 pixels; below 96 the minimum of 12 applies.
    font.setPixelSize(std::max(12, side / 8));
    painter.setFont(font);
    const int margin = side / 16;
    const QRect box = picture.rect().adjusted(margin, margin, -margin, -margin);
    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    const QString name = QString::fromStdString(screenshot.modName);
    painter.setPen(QColor(0, 0, 0, 160));
    // The shadow goes first so that the white text lies over it; a side of 480 shifts it 6 pixels
    // right and down.
    painter.drawText(box.translated(side / 120 + 2, side / 120 + 2), flags, name);
    painter.setPen(Qt::white);
    painter.drawText(box, flags, name);
    painter.end();

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG", 90);
    return bytes.toStdString();
}

} // namespace vk2l::demo
