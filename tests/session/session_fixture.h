#pragma once

#include "sample_game.h"
#include "session/launcher_session.h"
#include "support/recorded_start.h"
#include "support/scripted_player.h"
#include "support/settings_store.h"
#include "support/temp_folder.h"

#include <memory>
#include <string>

namespace vk2l::test {

// A launcher session as a front end starts it: a program file in Launcher/ (its folder keeps the
// language backup), a settings store of its own that remembers the sample game in Game/ and the
// mod folder Mods/, the stored choices read, and a game whose start is recorded.
struct SessionFixture {
    SessionFixture();

    GameOutcome backUp(); // Backup, which must succeed
    // A mod folder [VK2L]<name> with these files (paths with "/"), and the catalogue read again.
    void addMod(const std::string& name, const std::vector<std::pair<std::string, std::string>>& files);

    TempFolder root;
    ScopedSettingsStore settings;
    RecordedStart started;
    ScriptedPlayer player;
    std::unique_ptr<LauncherSession> session;
};

} // namespace vk2l::test
