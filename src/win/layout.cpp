/*
 * Measures and places controls in a row or column, with boxes nested inside boxes. The add
 * functions only record items; nothing is measured until minimum() or place() runs. Both get an
 * item's size from itemSize(), which calls minimum() on a nested box, and place() goes down the
 * tree by handing each nested box its rectangle as the new area. Placing takes two passes, because
 * the room to share out is known only once the items' own lengths are summed.
 */
#include "win/layout.h"

#include "win/dpi.h"

#include <algorithm>

namespace vk2l::win {

Box& Box::add(Control& control, int stretch, int length96, int across96)
{
    // Only the address is kept, so the control must outlive the box.
    items_.push_back({&control, nullptr, stretch, length96, across96});
    return *this;
}

Box& Box::add(std::unique_ptr<Box> box, int stretch, int length96)
{
    items_.push_back({nullptr, std::move(box), stretch, length96, -1});
    return *this;
}

Box& Box::addSpace(int length96, int stretch)
{
    items_.push_back({nullptr, nullptr, stretch, length96, -1});
    return *this;
}

SIZE Box::itemSize(const Item& item, UINT dpi) const
{
    SIZE size{0, 0};
    if (item.control != nullptr)
        size = item.control->idealSize();
    else if (item.box)
        size = item.box->minimum(dpi);
    const bool row = direction_ == Direction::Row;
    LONG& along = row ? size.cx : size.cy;
    LONG& across = row ? size.cy : size.cx;
    if (item.length > 0 || (item.control == nullptr && !item.box))
        along = scaled(item.length, dpi);
    if (item.across > 0)
        across = scaled(item.across, dpi);
    return size;
}

SIZE Box::minimum(UINT dpi) const
{
    const bool row = direction_ == Direction::Row;
    LONG along = 0;
    LONG across = 0;
    for (const Item& item : items_) {
        const SIZE size = itemSize(item, dpi);
        along += row ? size.cx : size.cy;
        across = std::max(across, row ? size.cy : size.cx);
    }
    // An empty box has no gaps; without the check their count would come out as minus one.
    if (!items_.empty())
        along += scaled(spacing_, dpi) * static_cast<LONG>(items_.size() - 1);
    const LONG padding = 2 * scaled(padding_, dpi);
    return row ? SIZE{along + padding, across + padding} : SIZE{across + padding, along + padding};
}

void Box::place(const RECT& outer, UINT dpi) const
{
    const int padding = scaled(padding_, dpi);
    const RECT area{outer.left + padding, outer.top + padding, outer.right - padding, outer.bottom - padding};
    const bool row = direction_ == Direction::Row;
    const LONG room = row ? area.right - area.left : area.bottom - area.top;
    const LONG thickness = row ? area.bottom - area.top : area.right - area.left;
    std::vector<LONG> lengths;
    LONG used = items_.empty() ? 0 : scaled(spacing_, dpi) * static_cast<LONG>(items_.size() - 1);
    int stretches = 0;
    for (const Item& item : items_) {
        const SIZE size = itemSize(item, dpi);
        // A stretching item without a fixed length starts at zero and gets only its share; one
        // with both gets the share on top of its length.
        const LONG length = item.stretch > 0 && item.length == 0 ? 0 : (row ? size.cx : size.cy);
        lengths.push_back(length);
        used += length;
        stretches += item.stretch;
    }
    // When the items need more than the room there is, nothing is shared and they keep their
    // lengths, running past the box's end.
    const LONG spare = std::max<LONG>(0, room - used);
    LONG given = 0;
    int stretchSoFar = 0;
    LONG at = row ? area.left : area.top;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        LONG length = lengths[i];
        if (item.stretch > 0 && stretches > 0) {
            // Shares rounded so that they add up to the spare room exactly.
            stretchSoFar += item.stretch;
            // The running total less what was already given: 100 spare over three equal items
            // gives 33, 66 - 33 = 33 and 100 - 66 = 34.
            const LONG share = spare * stretchSoFar / stretches - given;
            given += share;
            length += share;
        }
        LONG across = thickness;
        LONG offset = 0;
        // Centred across the box and never thicker than it: a control 14 high in a row 24 high
        // starts 5 below its top.
        if (item.across > 0 || (item.control != nullptr && item.across == 0)) {
            const SIZE size = itemSize(item, dpi);
            across = std::min<LONG>(thickness, row ? size.cy : size.cx);
            offset = (thickness - across) / 2;
        }
        const RECT rect = row ? RECT{at, area.top + offset, at + length, area.top + offset + across}
                              : RECT{area.left + offset, at, area.left + offset + across, at + length};
        if (item.control != nullptr)
            item.control->place(rect);
        else if (item.box)
            item.box->place(rect, dpi);
        at += length + scaled(spacing_, dpi);
    }
}

} // namespace vk2l::win
