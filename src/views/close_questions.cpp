/*
 * Puts the two leave-or-stay questions to the player and turns each answer into a bool, true
 * meaning go ahead.
 */
#include "views/close_questions.h"

#include "platform/fs/file_ops.h"
#include "views/configuration_form.h"
#include "views/window_texts.h"

namespace vk2l {

bool leaveConfigurationPage(LauncherSession& session, const GameSettingsValues& shown, const GameSettingsValues& saved)
{
    // Without the game's own file "Save" writes nothing: there is nothing to lose.
    if (shown == saved || !fileExists(gameSettingsFile(session.state.GameDir)))
        return true;
    // Only a successful save or a discard lets the caller leave; Cancel, and Ok, which these
    // buttons do not offer, fall out to false.
    switch (session.player.showMessage(Player::Kind::Question, texts::unsavedSettings, Player::Buttons::SaveDiscardCancel)) {
    case Player::Answer::Yes: return saveSettings(session, shown);
    case Player::Answer::No: return true;
    case Player::Answer::Ok:
    case Player::Answer::Cancel: break;
    }
    return false;
}

bool stopTaskToClose(Player& player)
{
    return player.askYesNo(Player::Kind::Question, texts::taskRunningOnClose, Player::Answer::No);
}

} // namespace vk2l
