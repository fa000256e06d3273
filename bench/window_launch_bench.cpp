// The window's half of bench/window-responsiveness: the real window (offscreen) on a folder that
// vk2l_bench_launch made, every mod ticked, "Launch!" clicked. A timer on the window's thread,
// due every few milliseconds, records the longest gap between its ticks: first while the launch
// runs, then, as the peer in the same run, while the same window stands idle for as long.
//
//   vk2l_bench_window_launch FOLDER
// prints: <launch seconds> <longest gap during the launch, ms> <longest gap idle, ms>

#include "app/launcher_window.h"
#include "app/mod_launcher_page.h"
#include "app/qt_player.h"
#include "launch/launcher_settings.h"
#include "platform/store/registry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;

namespace {

// The window's boxes, written out and answered Yes: nobody sits at an offscreen window.
class AnsweringPlayer : public vk2l::QtPlayer {
public:
    Answer showMessage(Kind, const std::string& text, Buttons buttons) override
    {
        std::cerr << "box: " << text << '\n';
        return buttons == Buttons::Ok ? Answer::Ok : Answer::Yes;
    }
};

// The longest time between two ticks of a timer on the window's thread.
class GapMeter {
public:
    explicit GapMeter(int every)
    {
        timer_.setInterval(every);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            longest_ = std::max(longest_, since_.nsecsElapsed());
            since_.restart();
        });
    }
    void start()
    {
        longest_ = 0;
        since_.start();
        timer_.start();
    }
    double stopMilliseconds()
    {
        timer_.stop();
        return static_cast<double>(std::max(longest_, since_.nsecsElapsed())) / 1e6;
    }

private:
    QTimer timer_;
    QElapsedTimer since_;
    qint64 longest_ = 0;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: vk2l_bench_window_launch FOLDER\n");
        return 2;
    }
    const fs::path root = fs::absolute(argv[1]);
    qputenv("VK2L_REGISTRY_DIR", QByteArray::fromStdString((root / "registry").string()));
    qputenv("VK2L_GAME_RUNNER", "true"); // the launch starts nothing that lasts
    {
        vk2l::TRegistry key;
        key.OpenKey(vk2l::launcherKey(), true);
        key.WriteString(vk2l::setting::VK2InstallDir, (root / "Game").string());
        key.WriteString(vk2l::setting::VK2Language, "EN");
        key.WriteString(vk2l::setting::MODDir, (root / "Mods").string());
    }

    AnsweringPlayer player;
    vk2l::TLauncher window(player, root / "Launcher" / "vk2l");
    player.setWindow(&window);
    window.startUp();
    window.show();
    QListWidget& list = *window.modPage->modList;
    for (int row = 0; row < list.count(); ++row)
        list.item(row)->setCheckState(Qt::Checked);
    QApplication::processEvents();

    GapMeter meter(5);
    QElapsedTimer launching;
    double launchGap = 0;
    qint64 launchMilliseconds = 0;
    QEventLoop measuring;
    QTimer::singleShot(0, [&] {
        meter.start();
        launching.start();
        window.modPage->launchButton->click();
        launchMilliseconds = launching.elapsed();
        launchGap = meter.stopMilliseconds();
        measuring.quit();
    });
    measuring.exec();

    meter.start();
    QEventLoop idle;
    QTimer::singleShot(static_cast<int>(launchMilliseconds), &idle, &QEventLoop::quit);
    idle.exec();
    const double idleGap = meter.stopMilliseconds();

    std::printf("%.2f %.1f %.1f\n", static_cast<double>(launchMilliseconds) / 1000.0, launchGap, idleGap);
    return 0;
}
