/*
 * Shows a success box unless its name was silenced, and stores the player's wish to silence it.
 */
#include "views/success_box.h"

#include "views/game_actions.h"

namespace vk2l {

const char* successBoxName(SuccessBox box)
{
    switch (box) {
    case SuccessBox::BackupDone: return "BackupDone";
    case SuccessBox::RestoreDone: return "RestoreDone";
    case SuccessBox::ListExported: break;
    }
    return "ListExported";
}

bool showSuccess(LauncherSession& session, SuccessBox box, const std::string& text)
{
    const std::string name = successBoxName(box);
    if (session.boxSilenced(name))
        return false;
    // The order of the conditions matters: silenceBox runs only when the player ticked the check,
    // and the busy box follows only when storing that failed.
    if (session.player.showSuccess(text) && !session.silenceBox(name))
        showBusy(session);
    return true;
}

} // namespace vk2l
