/*
 * Runs the window's start-up and close sequences against the session, calling back into the window
 * for all drawing. Start-up fills view_ as it goes: showStoredChoices sets the ticks, the buttons
 * and the game report, and later steps read them, so the order matters. The close and tag box
 * functions keep no state here; they pass the choice to the session and show the busy box when it
 * could not be stored.
 */
#include "views/start_up.h"

#include "launch/game_files.h"
#include "launch/tag_box.h"
#include "mods/selection.h"
#include "session/texts.h"
#include "views/configuration_form.h"
#include "views/window_texts.h"

#include <utility>

namespace vk2l {

namespace {

// Args is deduced from both the function and the arguments. For a const reference parameter the
// two disagree, so those callers name the type themselves, as in step<const std::string&>.
template <typename... Args>
void step(const std::function<void(Args...)>& function, Args... args)
{
    if (function)
        function(args...);
}

} // namespace

// The 26 is the length of the title with its trailing space and has to change with formCaption.
// The version text ends in a space of its own, which keeps it apart from "by".
std::string windowCaption()
{
    // After "Velkaranth 2 MOD Launcher ": the title, then the version, then who made it.
    return std::string(texts::formCaption).insert(26, texts::versionText);
}

StartUp::StartUp(LauncherSession& session, FolderDialog& gameFolderDialog, FolderDialog& modFolderDialog)
    : session_(session), gameFolderDialog_(gameFolderDialog), modFolderDialog_(modFolderDialog)
{
}

void StartUp::run(const StartUpSteps& steps)
{
    LauncherState& state = session_.state;
    state.Initializing = true;
    step<const std::string&>(steps.showCaption, windowCaption());
    readStoredChoices(steps);
    // Has to follow readStoredChoices, because the check judges the report stored in view_ there
    // and does not read the game again.
    if (!state.GameDir.empty())
        checkGameArchives();
    step(steps.scanMods);
    step(steps.applySelection);
    state.Initializing = false;
    step(steps.showFirstPage);
    if (view_.loadManual)
        step(steps.showManual);
}

void StartUp::readStoredChoices(const StartUpSteps& steps)
{
    try {
        session_.readStoredChoices();
    } catch (...) {
        showStoredChoices(steps); // the values read before the one that failed
        throw;
    }
    if (!session_.stored.keyExists) {
        session_.player.warning(texts::firstRun);
        return;
    }
    showStoredChoices(steps);
}

void StartUp::showStoredChoices(const StartUpSteps& steps)
{
    LauncherState& state = session_.state;
    const StoredSettings& stored = session_.stored;
    if (!stored.modDir.empty())
        modFolderDialog_.Directory = stored.modDir;
    {
        // The tag box's rule runs before the game folder is read, as it always has: the folder
        // is not known yet when the stored tick is taken.
        const std::filesystem::path gameDir = std::exchange(state.GameDir, {});
        view_.noTags = tagBoxTick(state, stored.simpleDirs);
        state.GameDir = gameDir;
    }
    step(steps.showNoTags, view_.noTags);
    view_.loadManual = stored.loadManual;
    step(steps.showLoadManual, view_.loadManual);
    // Without a known game folder the buttons and the report keep their defaults, and no recovery
    // is tried.
    if (!stored.gameDirKnown)
        return;
    gameFolderDialog_.Directory = state.GameDir;
    // The launch button is shown before the recovery below; backup and restore get their values
    // only once the recovered state is known.
    if (hasGameExecutable(state.GameDir)) {
        view_.buttons.launch = true;
        step<const ModPageButtons&>(steps.showButtons, view_.buttons);
    }
    if (const std::optional<GameSettingsValues> values = settingsToShow(state.GameDir))
        step<const GameSettingsValues&>(steps.showGameSettings, *values);
    // An interrupted swap is finished before the state is shown; another launcher at work
    // meanwhile leaves it to the next action.
    const GameOutcome recovered = session_.recover();
    // When the recovery was busy, the state is read afresh instead of being taken from its
    // outcome.
    view_.report = recovered.result == GameResult::Busy ? session_.readGame() : recovered.report;
    followGameState(view_.buttons, view_.report);
    step<const ModPageButtons&>(steps.showButtons, view_.buttons);
    if (const std::string text = recoveryText(recovered.recovery, state.LanguageCode); !text.empty())
        session_.player.warning(text);
    // A state that needs telling gets its own box from checkGameArchives later, so the player is
    // not asked for a backup here as well.
    if (view_.buttons.backup && !needsTelling(view_.report))
        session_.player.warning(texts::backupNow);
}

// Shows one box at most: a state that needs telling comes before an archive of the wrong size.
void StartUp::checkGameArchives()
{
    if (needsTelling(view_.report))
        session_.player.warning(stateText(view_.report, windowWords()));
    else if (const std::string warning = archiveSizeWarning(view_.report); !warning.empty())
        session_.player.warning(warning);
}

// The ticks must be in the order of session.modNames(), as the selection pairs the two. It is put
// in the state first, so it stays there even when the save finds the lock held.
void runClose(LauncherSession& session, bool noTags, bool loadManual, const std::vector<bool>& ticks,
              const std::optional<WindowPlacement>& placement)
{
    session.state.SelectedMods = CollectSelection(session.modNames(), ticks);
    if (!session.saveOnClose(noTags, loadManual, session.state.SelectedMods, placement))
        showBusy(session);
}

bool noTagsTick(const LauncherState& state, bool wanted) { return tagBoxTick(state, wanted); }

bool storeNoTags(LauncherSession& session, bool ticked)
{
    if (session.saveSimpleDirs(ticked))
        return true;
    showBusy(session);
    return false;
}

} // namespace vk2l
