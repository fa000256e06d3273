#pragma once

#include "platform/seams/player.h"

#include <functional>

namespace vk2l {

// The boundary between a window's event and its handler: an error the handler raises is shown in
// an error box, once, here, with its own text (the launcher's errors carry the text the player
// sees; another exception's text is shown all the same, never lost; one without a text says
// texts::unknownError). No exception leaves this call, so none ever unwinds through the
// toolkit's frames or a window procedure.
void runGuarded(Player& player, const std::function<void()>& handler) noexcept;

} // namespace vk2l
