#include "views/handler_errors.h"

#include "platform/errors/launcher_error.h"
#include "views/window_texts.h"

#include <exception>

namespace vk2l {

void runGuarded(Player& player, const std::function<void()>& handler) noexcept
{
    try {
        try {
            handler();
        } catch (const LauncherError& error) {
            player.error(error.what());
        } catch (const std::exception& error) {
            // Not one of the launcher's own errors (memory, a library): still shown, never lost.
            player.error(error.what());
        } catch (...) {
            player.error(texts::unknownError);
        }
    } catch (...) {
        // The box itself failed (no memory for it): nothing more can be shown.
    }
}

} // namespace vk2l
