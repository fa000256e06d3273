// vk2l-demo [--launcher PROGRAM] [--pod PROGRAM] [FOLDER]
// Makes a sample game, sample mods, a settings store and a game runner in a folder of their own
// (see demo_folder.h) and prints that folder: scripts/run --demo starts the launcher on it.

#include "demo_folder.h"
#include "mod_pictures.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <exception>

namespace {

// toStdString gives UTF-8 bytes, and a POSIX path takes them as they are, so folder names with
// accents or other scripts survive the conversion.
std::filesystem::path pathOf(const QString& text) { return std::filesystem::path(text.toStdString()); }

} // namespace

int main(int argc, char* argv[])
{
    // Pictures are painted, never shown: no display is needed, also where there is one.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform plugin while this object is constructed, so the variable above has to
    // be set first. The object lives until main returns, which keeps the fonts usable for
    // paintScreenshot while makeDemo runs.
    QGuiApplication application(argc, argv);
    QCoreApplication::setApplicationName("vk2l-demo");

    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Makes a sample game, sample mods, a settings store holding both folders, and a game runner that "
        "records what it was asked to start, in a folder of their own; prints that folder. The launcher "
        "started with VK2L_REGISTRY_DIR=FOLDER/registry and VK2L_GAME_RUNNER=FOLDER/run-game opens on them "
        "and leaves the player's own game, mods and settings alone.");
    parser.addHelpOption();
    const QCommandLineOption launcher(
        "launcher", "Copy this launcher program, with the Manual folder beside it, to FOLDER/Launcher, so that "
                    "its language backup stays in the demo too.", "program");
    const QCommandLineOption pod("pod", "The vk2l-pod the game runner lists the game's archive with "
                                        "(default: the one beside vk2l-demo).", "program");
    parser.addOption(launcher);
    parser.addOption(pod);
    parser.addPositionalArgument("folder", "An empty or new folder (default: a fresh one below the temporary "
                                           "folder).", "[FOLDER]");
    // parse, unlike process, neither prints nor exits by itself: errors get this program's prefix
    // and status 2, and --help has to be handled below by hand. An unknown option next to --help
    // is still reported as an error.
    if (!parser.parse(QCoreApplication::arguments())) {
        std::fprintf(stderr, "vk2l-demo: %s\n", qPrintable(parser.errorText()));
        return 2;
    }
    if (parser.isSet("help")) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    const QStringList folders = parser.positionalArguments();
    // No folder is fine and leaves options.folder as DemoOptions sets it; a second one is refused
    // before anything is made.
    if (folders.size() > 1) {
        std::fputs("vk2l-demo: one folder at most\n", stderr);
        return 2;
    }

    vk2l::demo::DemoOptions options;
    if (!folders.isEmpty())
        options.folder = pathOf(folders.front());
    // The default is looked for beside this program, not in the current folder. applicationDirPath
    // needs the application object made above.
    options.vk2lPod = pathOf(parser.isSet(pod) ? parser.value(pod)
                                               : QDir(QCoreApplication::applicationDirPath()).filePath("vk2l-pod"));
    if (parser.isSet(launcher))
        options.launcher = pathOf(parser.value(launcher));
    options.painter = vk2l::demo::paintScreenshot;
    try {
        // The path is printed only after makeDemo has returned, so a calling script finds either a
        // finished folder on stdout or nothing there, a message on stderr and status 1.
        const vk2l::demo::DemoFolder demo = vk2l::demo::makeDemo(options);
        std::printf("%s\n", demo.root.c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "vk2l-demo: %s\n", error.what());
        return 1;
    }
    return 0;
}
