#pragma once

#include "mods/file_winners.h"

#include <QDialog>

class QAbstractItemView;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace vk2l {

// The height the view's style gives an item of one line of text in the view's font.
int oneLineRowHeight(const QAbstractItemView& view);

// "Files": for every file the ticked mods supply, the mod that wins it (the last in the list),
// the mods it overrides, and whether it replaces a file of the game. The filter box shows the
// paths that hold its text, or that match it when it is a wildcard (* and ?), letter case
// ignored; "/" stands for the archive's "\". Resizable, never larger than its screen; Esc closes it.
class FilesDialog : public QDialog {
    Q_OBJECT
public:
    FilesDialog(FileWinners winners, QWidget* parent);

    QLineEdit* filterEdit;
    QTableWidget* table;
    QLabel* countLabel; // "n of m files shown"

    // The rows whose paths the filter lets through, in table order.
    QStringList shownPaths() const;

private:
    void filter();

    FileWinners winners_;
};

} // namespace vk2l
