#pragma once

#include "mods/mod_order.h"

#include <QPoint>

#include <filesystem>
#include <optional>
#include <vector>

class QListWidget;
class QMimeData;

namespace vk2l {

// What a drag over the mod list carries, and where a dropped row goes.

// The local files a drag carries when every one of them is a downloaded archive the install
// reads (by its name's ending); empty otherwise: a drag that holds anything else is refused whole.
std::vector<std::filesystem::path> draggedArchives(const QMimeData* data);

// The row of the list's own item that a drag carries (the list drags one row at a time).
std::optional<int> draggedRow(const QMimeData* data);

// Where the row dragged, dropped at point of the list's viewport, goes (views/mod_filter.h's
// dropMove, from the row under the point and which half of it): nothing when it stays.
struct DropPlace {
    ModMove move;
    int other;
};
std::optional<DropPlace> dropPlace(const QListWidget& list, int dragged, QPoint point);

} // namespace vk2l
