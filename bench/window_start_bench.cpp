// The Qt window's start on a mod folder: from the process's start to the window shown and painted
// with every mod listed, and the private memory then. Prints "SECONDS PRIVATE_KIB MODS".
//
//   vk2l_bench_window_start FOLDER      (FOLDER/mods, FOLDER/launcher; the settings store in
//                                        VK2L_REGISTRY_DIR)

#include "app/launcher_window.h"
#include "app/mod_launcher_page.h"
#include "app/qt_player.h"
#include "launch/launcher_settings.h"
#include "platform/store/registry.h"

#include <QApplication>
#include <QListWidget>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Seconds since this process started, from the kernel's own record of its start.
double secondsSinceStart()
{
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i) {
    }
    const double started = std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
    double uptime = 0;
    std::ifstream("/proc/uptime") >> uptime;
    return uptime - started;
}

// The memory only this process holds: its private pages, clean and dirty.
long privateKib()
{
    std::ifstream rollup("/proc/self/smaps_rollup");
    long total = 0;
    for (std::string line; std::getline(rollup, line);)
        if (line.rfind("Private_", 0) == 0)
            total += std::stol(line.substr(line.find(':') + 1));
    return total;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: vk2l_bench_window_start FOLDER\n");
        return 2;
    }
    const fs::path root = fs::absolute(argv[1]);
    vk2l::QtPlayer player;
    vk2l::TLauncher window(player, root / "launcher" / "vk2l");
    player.setWindow(&window);
    window.startUp();
    window.show();
    QListWidget& list = *window.modPage->modList;
    window.repaint(); // painted here and now, as the first expose paints it
    QApplication::processEvents();
    std::printf("%.3f %ld %d\n", secondsSinceStart(), privateKib(), list.count());
    return 0;
}
