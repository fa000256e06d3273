/*
 * Reads what a drag over the mod list carries and turns a drop point into a row and a side of it.
 * The page asks for archives first and for a row second, and uses the place only when a row is
 * dropped. The functions keep no state and change neither the list nor the drag's data.
 */
#include "app/list_drops.h"

#include "app/text_conversion.h"
#include "mods/install_layout.h"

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
    std::vector<std::filesystem::path> archives;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            return {};
        std::filesystem::path file = toPath(url.toLocalFile());
        if (!isModArchiveName(file))
            return {};
        archives.push_back(std::move(file));
    }
    return archives;
}

std::optional<int> draggedRow(const QMimeData* data)
{
    if (data == nullptr || !data->hasFormat(rowFormat))
        return std::nullopt;
    QByteArray bytes = data->data(rowFormat);
    QDataStream stream(&bytes, QIODevice::ReadOnly);
    int row = -1;
    int column = -1;
    stream >> row >> column;
    // Data too short for two integers leaves the stream's status other than Ok and counts as no
    // row. The row has no upper limit here: the drop handler compares it with the list's count.
    if (stream.status() != QDataStream::Ok || row < 0)
        return std::nullopt;
    return row;
}

std::optional<DropPlace> dropPlace(const QListWidget& list, QPoint point)
{
    if (list.count() == 0)
        return std::nullopt;
    const QModelIndex under = list.indexAt(point);
    if (!under.isValid()) {
        // Past the rows shown: after the last one shown (hidden rows keep their places).
        for (int row = list.count() - 1; row >= 0; --row) {
            if (!list.isRowHidden(row))
                return DropPlace{ModMove::After, row};
        }
        return std::nullopt;
    }
    const QRect rect = list.visualRect(under);
    // A row 20 pixels high from y 20 has its centre at 29: a drop at 28 goes before it, one at 29
    // after it.
    return DropPlace{point.y() < rect.center().y() ? ModMove::Before : ModMove::After, under.row()};
}

} // namespace vk2l
