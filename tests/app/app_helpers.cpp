/*
 * Reads and drives the launcher window for the tests by going straight to the mod page's widgets.
 * Rows of the mod list are found by their shown text through rowOf, on which tick and select rest.
 * The other helpers turn widget state into plain strings and values that a test can compare and
 * print.
 */
#include "app_helpers.h"

#include "app/mod_launcher_page.h"

#include <QBuffer>
#include <QPushButton>
#include <QListWidget>
#include <QPlainTextEdit>


namespace vk2l::test {

std::ostream& operator<<(std::ostream& out, const Buttons& b)
{
    return out << "Launch! " << b.launch << ", Backup " << b.backup << ", Restore " << b.restore;
}

Buttons buttonsOf(TLauncher& window)
{
    return {window.modPage->launchButton->isEnabled(), window.modPage->backupButton->isEnabled(),
            window.modPage->restoreButton->isEnabled()};
}

int rowOf(TLauncher& window, const std::string& name)
{
    const QListWidget& list = *window.modPage->modList;
    // The first match wins, and the comparison is exact, case included.
    for (int row = 0; row < list.count(); ++row) {
        if (list.item(row)->text().toStdString() == name)
            return row;
    }
    return -1;
}

void tick(TLauncher& window, const std::string& name, bool ticked)
{
    // An unknown name throws here, so a mistyped mod stops the test instead of ticking nothing.
    const int row = rowOf(window, name);
    if (row < 0)
        throw std::runtime_error("no mod " + name + " in the list");
    window.modPage->modList->item(row)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

std::vector<std::string> tickedMods(TLauncher& window)
{
    std::vector<std::string> names;
    const QListWidget& list = *window.modPage->modList;
    for (int row = 0; row < list.count(); ++row) {
        if (list.item(row)->checkState() == Qt::Checked)
            names.push_back(list.item(row)->text().toStdString());
    }
    return names;
}

void select(TLauncher& window, const std::string& name)
{
    // An unknown name gives row -1, which leaves the list without a current row.
    window.modPage->modList->setCurrentRow(rowOf(window, name));
}

std::string memoText(TLauncher& window) { return window.modPage->readmePanel->toPlainText().toStdString(); }

std::string logText(TLauncher& window) { return window.modPage->logPanel->toPlainText().toStdString(); }

std::vector<std::string> logLines(TLauncher& window)
{
    std::vector<std::string> lines;
    const QStringList shown = window.modPage->logPanel->toPlainText().split('\n', Qt::SkipEmptyParts);
    // Cuts after the first two spaces: "20:42:51  Game started" becomes "Game started".
    for (const QString& line : shown)
        lines.push_back(line.mid(line.indexOf("  ") + 2).toStdString());
    return lines;
}

std::string jpegBytes(int width, int height, std::uint32_t colour)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(QColor::fromRgb(colour));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // QImage::save needs a device already open for writing.
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG", 95);
    return bytes.toStdString();
}

} // namespace vk2l::test
