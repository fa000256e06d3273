/*
 * Reads what a drag over the mod list holds and works out where its drop lands. The page's drag
 * handler asks for archives first, then for a row, and on a drop passes that row to dropPlace.
 * Nothing here changes the list, so the same drag can be read again at each move.
 */
#include "app/list_drops.h"

#include "app/text_conversion.h"
#include "views/game_actions.h"
#include "views/mod_filter.h"

#include <QDataStream>
#include <QListWidget>
#include <QMimeData>
#include <QUrl>

namespace vk2l {

namespace {

// The format Qt's item views drag their own rows in.
const QString rowFormat = "application/x-qabstractitemmodeldatalist";

} // namespace

std::vector<std::filesystem::path> draggedArchives(const QMimeData* data)
{
    if (data == nullptr || !data->hasUrls())
        return {};
    std::vector<std::filesystem::path> files;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            return {};
        files.push_back(toPath(url.toLocalFile()));
    }
    return droppedArchives(files);
}

std::optional<int> draggedRow(const QMimeData* data)
{
    if (data == nullptr || !data->hasFormat(rowFormat))
        return std::nullopt;
    QByteArray bytes = data->data(rowFormat);
    QDataStream stream(&bytes, QIODevice::ReadOnly);
    // The format begins with the first item's row and column; the item data after them stays
    // unread.
    int row = -1;
    int column = -1;
    stream >> row >> column;
    if (stream.status() != QDataStream::Ok || row < 0)
        return std::nullopt;
    return row;
}

std::optional<DropPlace> dropPlace(const QListWidget& list, int dragged, QPoint point)
{
    std::vector<bool> shown;
    for (int row = 0; row < list.count(); ++row)
        shown.push_back(!list.isRowHidden(row));
    const QModelIndex under = list.indexAt(point);
    // A row drawn from y 40 to 59 has its centre at 49, so 48 is the upper half and 49 the lower.
    const bool upperHalf = under.isValid() && point.y() < list.visualRect(under).center().y();
    const auto onRow = under.isValid() ? std::optional<std::size_t>(under.row()) : std::nullopt;
    // Must come before the cast below, which would turn -1 into a huge index.
    if (dragged < 0)
        return std::nullopt;
    const auto request = dropMove(shown, static_cast<std::size_t>(dragged), onRow, upperHalf);
    if (!request)
        return std::nullopt;
    return DropPlace{request->move, static_cast<int>(request->other)};
}

} // namespace vk2l
