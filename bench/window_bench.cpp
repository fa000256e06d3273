// The window with many mods that each bring a large screenshot: starts the real window offscreen
// on them, previews every mod once, and reports how many it showed. Run it under vk2l_measure for
// the peak memory. The screenshots are one 2 MB JPEG linked into every mod folder.
//
//   vk2l_bench_window FOLDER [MODS]

#include "app/launcher_window.h"
#include "app/mod_launcher_page.h"
#include "app/qt_player.h"
#include "launch/launcher_settings.h"
#include "platform/store/registry.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QListWidget>
#include <QRandomGenerator>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: vk2l_bench_window FOLDER [MODS]\n");
        return 2;
    }
    const fs::path root = fs::absolute(argv[1]);
    const int count = argc > 2 ? std::atoi(argv[2]) : 1000;

    // A noisy picture does not compress: 1280 x 1024 at this quality is about 2 MB.
    QImage picture(1280, 1024, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, QRandomGenerator::global()->generate());
    fs::create_directories(root / "mods");
    picture.save(QString::fromStdString((root / "shot.jpg").string()), "JPG", 98);
    for (int m = 0; m < count; ++m) {
        const fs::path mod = root / "mods" / ("[VK2L]Mod " + std::to_string(m));
        fs::create_directories(mod / "art");
        std::ofstream(mod / "readme.txt") << "Mod " << m << "\r\n";
        std::ofstream(mod / "art" / "texture.tex") << m;
        fs::create_hard_link(root / "shot.jpg", mod / "screenshot.jpg");
    }
    qputenv("VK2L_REGISTRY_DIR", QByteArray::fromStdString((root / "registry").string()));
    {
        vk2l::TRegistry key;
        key.OpenKey(vk2l::launcherKey(), true);
        key.WriteString(vk2l::setting::MODDir, (root / "mods").string());
    }
    fs::create_directories(root / "launcher");

    vk2l::QtPlayer player;
    vk2l::TLauncher window(player, root / "launcher" / "vk2l");
    player.setWindow(&window);
    window.startUp();
    window.show();
    QListWidget& list = *window.modPage->modList;
    for (int row = 0; row < list.count(); ++row) {
        list.setCurrentRow(row);
        QApplication::processEvents();
    }
    std::printf("%d mods listed and previewed, screenshots of %ju bytes\n", list.count(),
                static_cast<std::uintmax_t>(fs::file_size(root / "shot.jpg")));
    return 0;
}
