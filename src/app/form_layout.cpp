#include "app/form_layout.h"

#include <QFontInfo>
#include <QWidgetItem>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vk2l {

double formScale(const QWidget* widget)
{
    const QFont& font = widget->font();
    const int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    return std::max(1.0, double(pixels) / formFontPixels);
}

QSize scaledFormSize(double scale)
{
    return {int(std::lround(formWindowSize.width() * scale)), int(std::lround(formWindowSize.height() * scale))};
}

FormLayout::FormLayout(QWidget* container) : QLayout(container)
{
    setContentsMargins(0, 0, 0, 0);
}

FormLayout::~FormLayout()
{
    for (const Entry& entry : entries_)
        delete entry.item;
}

void FormLayout::add(QWidget* control, const QRect& formRect, Follow follow, bool growsWithCaption)
{
    addChildWidget(control);
    entries_.push_back({new QWidgetItem(control), formRect, follow, growsWithCaption});
    control->setGeometry(placeOf(entries_.back(), formScale(control->parentWidget()), {}));
    invalidate();
}

void FormLayout::moveTo(QWidget* control, const QRect& formRect)
{
    for (Entry& entry : entries_) {
        if (entry.item->widget() == control)
            entry.formRect = formRect;
    }
    invalidate();
    if (QWidget* container = parentWidget())
        setGeometry(container->rect());
}

void FormLayout::addItem(QLayoutItem* item)
{
    // Items that come without a place (QLayout's own callers) stay where the form's origin is.
    entries_.push_back({item, QRect(), stays, false});
    invalidate();
}

QLayoutItem* FormLayout::itemAt(int index) const
{
    return index >= 0 && index < count() ? entries_[std::size_t(index)].item : nullptr;
}

QLayoutItem* FormLayout::takeAt(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    QLayoutItem* item = entries_[std::size_t(index)].item;
    entries_.erase(entries_.begin() + index);
    invalidate();
    return item;
}

int FormLayout::count() const { return int(entries_.size()); }

QSize FormLayout::sizeHint() const { return minimumSize(); }

QSize FormLayout::minimumSize() const
{
    const QWidget* container = parentWidget();
    const double scale = container != nullptr ? formScale(container) : 1.0;
    QRect bounds;
    for (const Entry& entry : entries_)
        bounds |= placeOf(entry, scale, {});
    return {std::max(0, bounds.right() + 1), std::max(0, bounds.bottom() + 1)};
}

QRect FormLayout::placeOf(const QWidget* control, double scale, QSize growth) const
{
    for (const Entry& entry : entries_) {
        if (entry.item->widget() == control)
            return placeOf(entry, scale, growth);
    }
    return {};
}

QRect FormLayout::placeOf(const Entry& entry, double scale, QSize growth) const
{
    // Both edges of a gap between two controls move by the same rounded share, so the gap stays.
    const auto edge = [scale](int formEdge, double share, int grown) {
        return int(std::lround(formEdge * scale)) + int(std::floor(share * grown));
    };
    const QRect& form = entry.formRect;
    const int left = edge(form.left(), entry.follow.left, growth.width());
    const int top = edge(form.top(), entry.follow.top, growth.height());
    int width = edge(form.left() + form.width(), entry.follow.right, growth.width()) - left;
    const int height = edge(form.top() + form.height(), entry.follow.bottom, growth.height()) - top;
    if (entry.growsWithCaption) {
        // It grows up to the next control to its right on the same line, never over it: a
        // caption's hint holds a few pixels of margin that the gap of the form already gives.
        int room = std::numeric_limits<int>::max();
        for (const Entry& other : entries_) {
            if (&other == &entry || other.growsWithCaption)
                continue;
            const QRect beside = placeOf(other, scale, growth);
            if (beside.left() >= left + width && beside.top() < top + height && beside.bottom() >= top)
                room = std::min(room, beside.left() - left);
        }
        width = std::max(width, std::min(room, entry.item->widget()->sizeHint().width()));
    }
    return {left, top, width, height};
}

void FormLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    QWidget* container = parentWidget();
    if (container == nullptr)
        return;
    const double scale = formScale(container);
    // A page grows as the window does: its tabs and frame keep their size.
    const QSize growth = (container->window()->size() - scaledFormSize(scale)).expandedTo(QSize(0, 0));
    for (const Entry& entry : entries_) {
        // Hidden controls are placed too, so that they appear in the right place when shown.
        if (QWidget* control = entry.item->widget())
            control->setGeometry(placeOf(entry, scale, growth));
        else
            entry.item->setGeometry(placeOf(entry, scale, growth));
    }
}

FormLayout& formLayoutOf(QWidget* container)
{
    if (auto* layout = dynamic_cast<FormLayout*>(container->layout()))
        return *layout;
    return *new FormLayout(container);
}

} // namespace vk2l
