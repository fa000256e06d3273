/*
 * Lists the files of the ticked mods in a read-only table and narrows it as the filter text
 * changes. The constructor fills the table once, in the order of winners_.files, and nothing sorts
 * it afterwards, so a row number is also an index into that vector. Filtering hides rows and
 * removes none; filter() tests the stored paths with filesFilterPasses and rewrites the count, and
 * shownPaths() reads back the rows left visible.
 */
#include "app/files_dialog.h"

#include "app/text_conversion.h"
#include "platform/text/wildcard.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace vk2l {

namespace {

QString replacementText(GameReplacement replaces)
{
    switch (replaces) {
    case GameReplacement::Yes: return "yes";
    case GameReplacement::No: return "no";
    case GameReplacement::Unknown: break;
    }
    return "unknown"; // no language backup to tell by
}

QString overriddenText(const FileWinner& file)
{
    QStringList names;
    // The last entry is the winner and is left out: mods A, B, C give "A, B". The test is i + 1 <
    // size() because size() is unsigned, and size() - 1 would wrap round for an empty list.
    for (std::size_t i = 0; i + 1 < file.mods.size(); ++i)
        names << toQt(file.mods[i]);
    return names.join(", ");
}

} // namespace

bool filesFilterPasses(const std::string& path, const QString& filter)
{
    QString text = filter.trimmed();
    text.replace('/', '\\');
    // A filter of nothing but spaces is empty after the trim and lets every path through.
    if (text.isEmpty())
        return true;
    if (text.contains('*') || text.contains('?'))
        return matchesWildcard(path, fromQt(text));
    return toQt(path).contains(text, Qt::CaseInsensitive);
}

FilesDialog::FilesDialog(FileWinners winners, QWidget* parent) : QDialog(parent), winners_(std::move(winners))
{
    setObjectName("FilesDialog");
    setWindowTitle("Files of the ticked mods");
    setSizeGripEnabled(true);

    filterEdit = new QLineEdit(this);
    filterEdit->setObjectName("FilesFilter");
    filterEdit->setPlaceholderText("Filter paths: text, or a wildcard such as art/*.tex");
    filterEdit->setClearButtonEnabled(true);

    table = new QTableWidget(static_cast<int>(winners_.files.size()), 4, this);
    table->setObjectName("FilesTable");
    table->setHorizontalHeaderLabels({"Path", "Winner", "Overridden mods", "Replaces a game file"});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setTabKeyNavigation(false); // Tab leaves the table for the Close button
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    for (int row = 0; row < table->rowCount(); ++row) {
        const FileWinner& file = winners_.files[static_cast<std::size_t>(row)];
        const QString cells[] = {toQt(file.path), toQt(file.winner), overriddenText(file),
                                 replacementText(file.replacesGame)};
        // The cells stand in the order of the header labels; shownPaths() relies on the path being
        // in column 0.
        for (int column = 0; column < 4; ++column)
            table->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    table->resizeColumnsToContents();

    countLabel = new QLabel(this);
    countLabel->setObjectName("FilesCount");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filterEdit);
    layout->addWidget(table, 1);
    layout->addWidget(countLabel);
    layout->addWidget(buttons);

    // Connected once the table and the count label exist, since filter() uses both. The direct
    // call below writes the first count, because no textChanged has come yet.
    connect(filterEdit, &QLineEdit::textChanged, this, &FilesDialog::filter);
    filter();

    // As wide as the table wants, within the screen the window stands on.
    const QRect room = (parent != nullptr ? parent->screen() : screen())->availableGeometry();
    const int wanted = table->horizontalHeader()->length() + 48;
    // std::clamp needs its upper bound to be no less than its lower one, hence the inner max: on a
    // screen 500 pixels wide, 500 - 64 = 436 would fall below 480, so the width becomes 480. On a
    // still narrower screen the maximum size set next cuts it down.
    resize(std::clamp(wanted, 480, std::max(480, room.width() - 64)), std::min(480, room.height() - 64));
    setMaximumSize(room.size());
    filterEdit->setFocus();
}

void FilesDialog::filter()
{
    const QString text = filterEdit->text();
    int shown = 0;
    for (int row = 0; row < table->rowCount(); ++row) {
        const bool passes = filesFilterPasses(winners_.files[static_cast<std::size_t>(row)].path, text);
        table->setRowHidden(row, !passes);
        shown += passes ? 1 : 0;
    }
    countLabel->setText(winners_.files.empty() ? QString("No ticked mod supplies a file.")
                                               : QString("%1 of %2 files shown").arg(shown).arg(table->rowCount()));
}

QStringList FilesDialog::shownPaths() const
{
    QStringList paths;
    for (int row = 0; row < table->rowCount(); ++row) {
        if (!table->isRowHidden(row))
            paths << table->item(row, 0)->text();
    }
    return paths;
}

} // namespace vk2l
