#include "app/launcher_window.h"
#include "app/qt_player.h"
#include "app/single_launcher.h"
#include "app/text_conversion.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

constexpr const char* usage = R"(Usage: vk2l [FILE]
The Velkaranth 2 MOD Launcher: choose mods for Velkaranth 2 and start the game with them.

  FILE       a mod list (.vk2l) to load once the launcher has started, as "Load list..." loads
             it; when a launcher runs already, that one loads it and this one ends
  --help     show this text
  --version  show the program's version

Qt's own options (-platform, -style, ...) are taken as well. See also vk2l-cli(1), vk2l-pod(1).
)";

// --help and --version answer on a terminal without a display, so before Qt opens one.
void answerHelpOrVersion(int argc, char* argv[])
{
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::fputs("vk2l " VK2L_VERSION "\n", stdout);
            std::exit(0);
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(usage, stdout);
            std::exit(0);
        }
    }
}

[[noreturn]] void usageError(const QString& text)
{
    std::fprintf(stderr, "vk2l: %s (see vk2l --help)\n", text.toLocal8Bit().constData());
    std::exit(2);
}

// The list file the launcher was opened with (a double click on a .vk2l file, "vk2l FILE"), as
// an absolute path, since start-up changes the current folder; from what Qt left of the
// arguments.
std::optional<std::filesystem::path> listFileArgument()
{
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    QStringList files;
    bool optionsEnd = false;
    for (const QString& argument : arguments) {
        if (!optionsEnd && argument == "--")
            optionsEnd = true;
        else if (!optionsEnd && argument.startsWith('-') && argument != "-")
            usageError("unknown option '" + argument + "'");
        else
            files << argument;
    }
    if (files.size() > 1)
        usageError("one list file at most");
    if (files.isEmpty())
        return std::nullopt;
    return vk2l::toPath(QFileInfo(files.front()).absoluteFilePath());
}

} // namespace

int main(int argc, char* argv[])
{
    answerHelpOrVersion(argc, argv);
    // Qt takes its own arguments (platform, style) first.
    QApplication application(argc, argv);
    // Also the window's X11 class, which desktop/vk2l.desktop names as its StartupWMClass; the
    // desktop file name does the same on Wayland: the desktop shows the entry's icon for the window.
    QApplication::setApplicationName("Velkaranth 2 MOD Launcher");
    QGuiApplication::setDesktopFileName("vk2l");
    const std::optional<std::filesystem::path> listFile = listFileArgument();

    vk2l::SingleLauncher single;
    if (single.handOverOrListen(listFile))
        return 0;

    vk2l::QtPlayer player;
    vk2l::TLauncher launcher(player, vk2l::toPath(QCoreApplication::applicationFilePath()));
    player.setWindow(&launcher);
    launcher.startUp(); // shows the window, then its start-up boxes over it
    if (listFile)
        launcher.openListFile(*listFile);
    single.deliverTo(launcher, [&launcher](const std::filesystem::path& file) { return launcher.openListFile(file); });
    return QApplication::exec();
}
