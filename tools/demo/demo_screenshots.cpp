// vk2l-demo-screenshots DEMO OUT
// Plays a short session on the launcher's window, offscreen, in a demo folder made by
// `vk2l-demo --launcher`: Backup, three mods ticked and launched, the list read again, one mod
// selected; then writes a picture of each page to OUT (mod-launcher.png, configuration.png,
// manual.png); then Night Sky ticked too, Blue Skies moved below it, and the Files view over the
// window (files.png). The README shows them; scripts/screenshots makes them anew.

#include "answering_player.h"
#include "demo_folder.h"

#include "app/files_dialog.h"
#include "app/launcher_window.h"
#include "app/manual_page.h"
#include "app/mod_launcher_page.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>

#include <cstdio>
#include <filesystem>

namespace {

bool tick(QListWidget& list, const QString& name)
{
    const QList<QListWidgetItem*> found = list.findItems(name, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    found.front()->setCheckState(Qt::Checked);
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Pictures of the launcher's three pages in a demo folder made by vk2l-demo "
                                     "--launcher, taken offscreen after Backup with three mods ticked.");
    parser.addHelpOption();
    parser.addPositionalArgument("demo", "The demo folder.");
    parser.addPositionalArgument("out", "The folder the pictures go to.");
    parser.process(application);
    if (parser.positionalArguments().size() != 2) {
        std::fputs("vk2l-demo-screenshots: give the demo folder and the folder for the pictures\n", stderr);
        return 2;
    }
    // Absolute: the launcher's scan and backup change the current folder.
    const vk2l::demo::DemoFolder demo{
        std::filesystem::absolute(parser.positionalArguments().at(0).toStdString())};
    const QDir out(QDir(parser.positionalArguments().at(1)).absolutePath());

    // The launcher as scripts/run --demo starts it: the demo's settings store and runner.
    qputenv("VK2L_REGISTRY_DIR", QByteArray::fromStdString(demo.registry().string()));
    qunsetenv("VK2L_REGISTRY_KEY");
    qputenv("VK2L_GAME_RUNNER", QByteArray::fromStdString(demo.runner().string()));
    qputenv("XDG_STATE_HOME", QByteArray::fromStdString(demo.state().string()));

    vk2l::demo::AnsweringPlayer player;
    vk2l::TLauncher window(player, demo.launcherDir() / "vk2l");
    window.startUp();
    window.show();
    QApplication::processEvents();

    vk2l::ModLauncherPage& page = *window.modPage;
    page.backupButton->click(); // Backup
    QListWidget& list = *page.modList;
    for (const char* mod : {"Blue Skies", "Crimson Armour", "Town Names"}) {
        if (!tick(list, mod)) {
            std::fprintf(stderr, "vk2l-demo-screenshots: the mod list has no \"%s\"\n", mod);
            return 1;
        }
    }
    // A few lines in the activity log: the launch, and the list read again.
    page.launchButton->click();
    page.refreshAction->trigger();
    list.setCurrentItem(list.findItems("Crimson Armour", Qt::MatchExactly).front());
    emit window.manualPage->loadManualClicked();
    QApplication::processEvents();
    if (!player.errors().empty()) {
        std::fputs("vk2l-demo-screenshots: the session failed (see the error above); no pictures taken\n", stderr);
        return 1;
    }

    const char* names[] = {"mod-launcher.png", "configuration.png", "manual.png"};
    for (int index = 0; index < window.pages->count() && index < 3; ++index) {
        window.pages->setCurrentIndex(index);
        QApplication::processEvents();
        const QString file = out.filePath(names[index]);
        if (!window.grab().save(file)) {
            std::fprintf(stderr, "vk2l-demo-screenshots: cannot write %s\n", qPrintable(file));
            return 1;
        }
        std::printf("%s\n", qPrintable(file));
    }

    // Two mods that replace the day sky, the later one winning; the Files view filtered to the sky.
    window.pages->setCurrentIndex(0);
    tick(list, "Night Sky");
    const int blue = list.row(list.findItems("Blue Skies", Qt::MatchExactly).front());
    const int night = list.row(list.findItems("Night Sky", Qt::MatchExactly).front());
    window.moveModInList(blue, vk2l::ModMove::After, night);
    page.filesButton->click();
    QApplication::processEvents();
    vk2l::FilesDialog* files = window.filesDialog;
    if (files == nullptr || !player.errors().empty()) {
        std::fputs("vk2l-demo-screenshots: the Files view did not open\n", stderr);
        return 1;
    }
    files->resize(window.width() - 120, window.height() - 120);
    files->move(window.geometry().center() - files->rect().center());
    files->filterEdit->setText("art/");
    QApplication::processEvents();
    // The view is a window of its own: drawn over the window where it stands.
    QPixmap shot = window.grab();
    QPainter(&shot).drawPixmap(files->geometry().topLeft() - window.geometry().topLeft(), files->grab());
    const QString file = out.filePath("files.png");
    if (!shot.save(file)) {
        std::fprintf(stderr, "vk2l-demo-screenshots: cannot write %s\n", qPrintable(file));
        return 1;
    }
    std::printf("%s\n", qPrintable(file));
    return 0;
}
