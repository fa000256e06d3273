// Writes a picture of each page of the window, started on a game folder with a settings file and
// a few mods, for a look at the launcher as a player sees it:  vk2l_screenshots <folder>
#include "app/launcher_window.h"
#include "launcher_fixture.h"
#include "launch/launcher_settings.h"

#include <QApplication>
#include <QTabWidget>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString(".");

    vk2l::test::LauncherFixture launcher;
    launcher.installGame();
    launcher.root.write("Game/system/morva.ini", "[Graphics]\r\ngamePIXX=1024\r\ngamePIXY=768\r\nGameBrightness=0.9\r\n");
    launcher.root.write("Launcher/language.backup", "POD3");
    launcher.rememberString(vk2l::setting::VK2InstallDir, launcher.gameDir());
    launcher.rememberString(vk2l::setting::MODDir, launcher.modDir());
    launcher.rememberNumber(vk2l::setting::LoadManual, 1);
    launcher.root.write("Launcher/Manual/manual.html", vk2l::test::readFile(VK2L_SOURCE_DIR "/Manual/manual.html"));

    vk2l::TLauncher& window = launcher.start();
    window.show();
    for (int page = 0; page < window.PageControl1->count(); ++page) {
        window.PageControl1->setCurrentIndex(page);
        QApplication::processEvents();
        window.grab().save(folder + QString("/page%1.png").arg(page + 1));
    }
    launcher.player.verifyDone();
    return 0;
}
