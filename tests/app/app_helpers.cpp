#include "app_helpers.h"

#include "app/mod_launcher_page.h"

#include <QBuffer>
#include <QListWidget>
#include <QPlainTextEdit>

#include <chrono>
#include <filesystem>
#include <thread>

#include <sys/stat.h>

namespace vk2l::test {

int rowOf(TLauncher& window, const std::string& name)
{
    const QListWidget& list = *window.TabSheet1->CheckListBox1;
    for (int row = 0; row < list.count(); ++row) {
        if (list.item(row)->text().toStdString() == name)
            return row;
    }
    return -1;
}

void tick(TLauncher& window, const std::string& name, bool ticked)
{
    const int row = rowOf(window, name);
    if (row < 0)
        throw std::runtime_error("no mod " + name + " in the list");
    window.TabSheet1->CheckListBox1->item(row)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

std::vector<std::string> tickedMods(TLauncher& window)
{
    std::vector<std::string> names;
    const QListWidget& list = *window.TabSheet1->CheckListBox1;
    for (int row = 0; row < list.count(); ++row) {
        if (list.item(row)->checkState() == Qt::Checked)
            names.push_back(list.item(row)->text().toStdString());
    }
    return names;
}

void select(TLauncher& window, const std::string& name)
{
    window.TabSheet1->CheckListBox1->setCurrentRow(rowOf(window, name));
}

std::string memoText(TLauncher& window) { return window.TabSheet1->Memo1->toPlainText().toStdString(); }

std::string jpegBytes(int width, int height, std::uint32_t colour)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(QColor::fromRgb(colour));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG", 95);
    return bytes.toStdString();
}

namespace {

std::string writeRunner(const TempFolder& folder, const std::string& record)
{
    const std::string script = folder.write("recording-runner", "#!/bin/sh\n"
                                                                "{ echo \"argc=$#\"; for a in \"$@\"; do echo \"arg=$a\"; done; "
                                                                "echo \"cwd=$(pwd)\"; } > '" + record + ".part'\n"
                                                                "mv '" + record + ".part' '" + record + "'\n");
    ::chmod(script.c_str(), 0755);
    return script;
}

} // namespace

RecordingRunner::RecordingRunner(const TempFolder& folder)
    : record_(folder / "runner-record"), runner_("VK2L_GAME_RUNNER", writeRunner(folder, record_))
{
}

std::string RecordingRunner::record() const
{
    for (int i = 0; i < 300 && !std::filesystem::exists(record_); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return std::filesystem::exists(record_) ? readFile(record_) : std::string();
}

} // namespace vk2l::test
