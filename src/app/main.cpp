#include "app/launcher_window.h"
#include "app/qt_player.h"
#include "app/text_conversion.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // The launcher reads no command-line arguments; Qt takes its own (platform, style) from them.
    QApplication application(argc, argv);
    // Also the window's X11 class, which desktop/vk2l.desktop names as its StartupWMClass; the
    // desktop file name does the same on Wayland: the desktop shows the entry's icon for the window.
    QApplication::setApplicationName("Velkaranth 2 MOD Launcher");
    QGuiApplication::setDesktopFileName("vk2l");

    vk2l::QtPlayer player;
    vk2l::TLauncher launcher(player, vk2l::toPath(QCoreApplication::applicationFilePath()));
    player.setWindow(&launcher);
    launcher.startUp();
    launcher.show();
    return QApplication::exec();
}
