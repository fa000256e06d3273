#include "app/qt_player.h"

#include "app/text_conversion.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

namespace vk2l {

Player::Answer QtPlayer::showMessage(Kind kind, const std::string& text, Buttons buttons)
{
    static constexpr struct {
        QMessageBox::Icon icon;
        const char* caption;
    } looks[] = {
        {QMessageBox::Warning, "Warning"},
        {QMessageBox::Critical, "Error"},
        {QMessageBox::Information, "Information"},
        {QMessageBox::Question, "Confirm"},
    };
    const auto& look = looks[static_cast<int>(kind)];
    // The launcher's texts break lines with CR LF, as Windows boxes do.
    QString shown = toQt(text);
    shown.replace("\r\n", "\n").replace('\r', '\n');
    QMessageBox box(look.icon, look.caption, shown, QMessageBox::NoButton, window_);
    if (buttons == Buttons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    switch (box.exec()) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
    }
}

std::optional<std::filesystem::path> QtPlayer::chooseFolder(const std::string& title,
                                                           const std::filesystem::path& startFolder)
{
    const QString folder = QFileDialog::getExistingDirectory(window_, toQt(title), toQt(startFolder));
    if (folder.isEmpty())
        return std::nullopt;
    return toPath(folder);
}

std::optional<std::filesystem::path> QtPlayer::chooseFile(const std::string& title, const std::string& filter,
                                                         FileDialog dialog)
{
    const QString qtFilter = qtFileFilter(filter);
    const QString file = dialog == FileDialog::Open
                           ? QFileDialog::getOpenFileName(window_, toQt(title), {}, qtFilter)
                           : QFileDialog::getSaveFileName(window_, toQt(title), {}, qtFilter);
    if (file.isEmpty())
        return std::nullopt;
    return toPath(file);
}

QString qtFileFilter(const std::string& filter)
{
    // Pairs of description and pattern, separated by "|".
    const QStringList parts = toQt(filter).split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
    return filters.join(";;");
}

} // namespace vk2l
