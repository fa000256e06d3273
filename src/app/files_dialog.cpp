/*
 * Builds one table row for each file from the winners it is given, and after that only hides and
 * shows rows, so row n stays file n as long as the dialog lives. Each change of the filter text
 * makes one pass over all rows, which also rewrites the count. shownPaths() reads its answer back
 * from the rows' hidden state instead of keeping a list.
 */
#include "app/files_dialog.h"

#include "app/text_conversion.h"
#include "views/files_view.h"
#include "views/window_texts.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace vk2l {

// Has the style measure a made-up item, so the height is known even for a table without rows.
int oneLineRowHeight(const QAbstractItemView& view)
{
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.font = view.font();
    option.fontMetrics = QFontMetrics(option.font);
    // Without this flag the style takes the item to have no text and leaves the line of text out
    // of the height.
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = QStringLiteral("Xg");
    return view.style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), &view).height();
}

FilesDialog::FilesDialog(FileWinners winners, QWidget* parent) : QDialog(parent), winners_(std::move(winners))
{
    setObjectName("FilesDialog");
    setWindowTitle(texts::filesTitle);
    setSizeGripEnabled(true);

    filterEdit = new QLineEdit(this);
    filterEdit->setObjectName("FilesFilter");
    filterEdit->setPlaceholderText(texts::filesFilterPlaceholder);
    filterEdit->setClearButtonEnabled(true);

    table = new QTableWidget(static_cast<int>(winners_.files.size()), 4, this);
    table->setObjectName("FilesTable");
    table->setHorizontalHeaderLabels({texts::filesColumns[0], texts::filesColumns[1], texts::filesColumns[2],
                                      texts::filesColumns[3]});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setTabKeyNavigation(false); // Tab leaves the table for the Close button
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    // Rows and winners_.files run in parallel: the table's row count comes from the files, so
    // fileRows() has to give a row of four cells for each.
    const std::vector<FileRowCells> rows = fileRows(winners_);
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < 4; ++column) {
            const std::string& cell = rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            table->setItem(row, column, new QTableWidgetItem(toQt(cell)));
        }
    }
    table->resizeColumnsToContents();
    // One line of text per row: the vertical header's own default (the height of a header
    // section, 30 px in Qt 6's styles) would make every row twice that.
    const int line = oneLineRowHeight(*table) + (table->showGrid() ? 1 : 0);
    table->verticalHeader()->setMinimumSectionSize(line);
    table->verticalHeader()->setDefaultSectionSize(line);
    // Fixed, so that neither the contents nor a resize mode can change the height set above.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    countLabel = new QLabel(this);
    countLabel->setObjectName("FilesCount");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close has the reject role, so the button and Esc end the dialog the same way.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filterEdit);
    layout->addWidget(table, 1);
    layout->addWidget(countLabel);
    layout->addWidget(buttons);

    connect(filterEdit, &QLineEdit::textChanged, this, &FilesDialog::filter);
    // Called once by hand: no text has changed yet, and the count label is still empty.
    filter();

    // As wide as the table wants, within the screen the window stands on.
    const QRect room = (parent != nullptr ? parent->screen() : screen())->availableGeometry();
    const int wanted = table->horizontalHeader()->length() + 48;
    // With columns 900 wide, wanted is 948: a room of 1920 gives 948, a room of 800 gives 736. The
    // inner max keeps clamp's upper bound from falling below 480, which clamp does not allow.
    resize(std::clamp(wanted, 480, std::max(480, room.width() - 64)), std::min(480, room.height() - 64));
    setMaximumSize(room.size());
    filterEdit->setFocus();
}

void FilesDialog::filter()
{
    // One answer per file, in the order of winners_.files. A row's number serves as the index, so
    // the table must not be sorted.
    const std::vector<bool> passes = shownFiles(winners_, fromQt(filterEdit->text()));
    std::size_t shown = 0;
    for (int row = 0; row < table->rowCount(); ++row) {
        const bool passed = passes[static_cast<std::size_t>(row)];
        table->setRowHidden(row, !passed);
        shown += passed ? 1 : 0;
    }
    countLabel->setText(toQt(filesCountText(shown, winners_.files.size())));
}

QStringList FilesDialog::shownPaths() const
{
    QStringList paths;
    for (int row = 0; row < table->rowCount(); ++row) {
        // The constructor gave each cell an item, so item() is not null for these rows.
        if (!table->isRowHidden(row))
            paths << table->item(row, 0)->text();
    }
    return paths;
}

} // namespace vk2l
