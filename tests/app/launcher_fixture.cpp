/*
 * Builds an installed launcher inside a temporary folder so that tests can drive the real window.
 * The remember and install helpers put down what an earlier run would have left, so tests call
 * them before start(). That call goes through create() and then runs the start-up, while close()
 * lets a test begin a second session on the same settings.
 */
#include "launcher_fixture.h"

#include "launch/backup_restore.h"
#include "launch/launcher_settings.h"
#include "platform/store/registry.h"
#include "sample_game.h"

#include <gtest/gtest.h>

namespace vk2l::test {

// The settings store and the state folder take their paths from root, so root has to stay declared
// before them.
LauncherFixture::LauncherFixture() : settings(root / "registry"), stateHome("XDG_STATE_HOME", root / "state")
{
    root.write("Launcher/vk2l", "");
    root.write("Launcher/Manual/manual.html",
               "<html><body><h1>Velkaranth 2 MOD Launcher</h1><p>Test manual.</p></body></html>");
    root.makeFolder("Mods");
}

LauncherFixture::~LauncherFixture() = default;

void LauncherFixture::rememberString(const std::string& name, const std::string& value) const
{
    TRegistry key;
    key.OpenKey(launcherKey(), true);
    key.WriteString(name, value);
}

void LauncherFixture::rememberNumber(const std::string& name, std::uint32_t value) const
{
    TRegistry key;
    key.OpenKey(launcherKey(), true);
    key.WriteInteger(name, value);
}

void LauncherFixture::installGame(const char* executable) const
{
    sample::GameOptions options;
    options.executable = executable;
    options.settingsFile = false; // the tests that need one write their own
    sample::makeGame(gameDir(), options);
    rememberString(setting::VK2Language, options.languageCode);
}

void LauncherFixture::backUpGame() const
{
    const GameOutcome outcome = Backup({gameDir(), "EN", launcherDir(), {}});
    // A failed ASSERT returns from this helper only; the caller carries on.
    ASSERT_EQ(outcome.result, GameResult::Done) << outcome.reason;
}

TLauncher& LauncherFixture::start()
{
    create().startUp();
    return *window;
}

TLauncher& LauncherFixture::create()
{
    // The assignment builds the new window before it destroys an old one, so a restart calls
    // close() first.
    window = std::make_unique<TLauncher>(player, std::filesystem::path(launcherDir()) / "vk2l");
    return *window;
}

void LauncherFixture::close()
{
    window->close();
    window.reset();
}

} // namespace vk2l::test
