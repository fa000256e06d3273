// Writes a picture of each page of the window, started on a game folder with a settings file and
// a few mods, and one of the progress dialog of long work over the window, for a look at the
// launcher as a player sees it:  vk2l_screenshots <folder>
#include "app/configuration_page.h"
#include "app/launcher_window.h"
#include "app/qt_player.h"
#include "app/mod_launcher_page.h"
#include "app_helpers.h"
#include "launcher_fixture.h"
#include "sample_game.h"
#include "launch/launcher_settings.h"

#include <QApplication>
#include <QPainter>
#include <QProgressDialog>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <thread>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString(".");

    vk2l::test::LauncherFixture launcher;
    launcher.installGame();
    launcher.root.write("Game/system/morva.ini",
                        "[Graphics]\r\ngamePIXX=10240\r\ngamePIXY=-1200\r\nGameBrightness=0.9\r\n");
    launcher.backUpGame();
    vk2l::sample::makeMods(launcher.modDir(), vk2l::test::jpegBytes);
    launcher.rememberString(vk2l::setting::Selectedmods, "Blue Skies\rCrimson Armour\r");
    launcher.player.expect(vk2l::Player::Kind::Warning, vk2l::test::skinPackQuestion, vk2l::Player::Answer::No);
    launcher.rememberString(vk2l::setting::VK2InstallDir, launcher.gameDir());
    launcher.rememberString(vk2l::setting::MODDir, launcher.modDir());
    launcher.rememberNumber(vk2l::setting::LoadManual, 1);
    launcher.root.write("Launcher/Manual/manual.html", vk2l::test::readFile(VK2L_SOURCE_DIR "/Manual/manual.html"));

    vk2l::TLauncher& window = launcher.start();
    vk2l::test::select(window, "Crimson Armour");
    window.show();
    window.activateWindow();
    QApplication::processEvents();
    for (int page = 0; page < window.pages->count(); ++page) {
        window.pages->setCurrentIndex(page);
        if (page == 1)
            window.configurationPage->latencyBar->setFocus(); // the page shows which bar the keys move
        QApplication::processEvents();
        window.grab().save(folder + QString("/page%1.png").arg(page + 1));
    }

    // The dialog is a window of its own: drawn over the window where it stands.
    window.pages->setCurrentIndex(0);
    vk2l::QtPlayer seam(&window);
    seam.setProgressShowAfter(std::chrono::milliseconds(0));
    for (const std::uint64_t total : {std::uint64_t(5000), std::uint64_t(0)}) {
        std::atomic<bool> taken{false};
        QTimer::singleShot(0, [&] {
            const bool shown = QTest::qWaitFor([&] {
                auto* dialog = window.findChild<QProgressDialog*>();
                return dialog != nullptr && dialog->isVisible() && dialog->labelText().contains("1234");
            }, 5000);
            if (!shown)
                qFatal("The progress dialog did not show: no screenshot of it");
            auto* dialog = window.findChild<QProgressDialog*>();
            QPixmap shot = window.grab();
            QPainter(&shot).drawPixmap(dialog->geometry().topLeft() - window.geometry().topLeft(), dialog->grab());
            shot.save(folder + (total != 0 ? "/progress.png" : "/progress-busy.png"));
            taken = true;
            taken.notify_all();
        });
        seam.runTask("Launch!", [&](vk2l::Progress& progress) {
            progress.stage(total != 0 ? "Writing the game's archive" : "Unpacking the language backup", total);
            std::this_thread::sleep_for(vk2l::Task::showEvery + std::chrono::milliseconds(10)); // the count shows after the pause
            progress.advance(1234);
            taken.wait(false);
        });
    }
    launcher.player.verifyDone();
    return 0;
}
