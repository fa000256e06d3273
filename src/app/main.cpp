#include "app/launcher_window.h"
#include "app/qt_player.h"
#include "app/text_conversion.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // The launcher reads no command-line arguments; Qt takes its own (platform, style) from them.
    QApplication application(argc, argv);
    QApplication::setApplicationName("Velkaranth 2 MOD Launcher");
    // Lets a Wayland desktop match the window to the installed vk2l.desktop and its icon.
    QGuiApplication::setDesktopFileName("vk2l");

    vk2l::QtPlayer player;
    vk2l::TLauncher launcher(player, vk2l::toPath(QCoreApplication::applicationFilePath()));
    player.setWindow(&launcher);
    launcher.startUp();
    launcher.show();
    return QApplication::exec();
}
