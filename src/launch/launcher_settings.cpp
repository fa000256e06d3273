/*
 * Names the registry key of the settings; an empty VK2L_REGISTRY_KEY counts as unset.
 */
#include "launch/launcher_settings.h"

#include <cstdlib>

namespace vk2l {

std::string launcherKey()
{
    const char* chosen = std::getenv("VK2L_REGISTRY_KEY");
    return chosen != nullptr && *chosen != '\0' ? chosen : "Software\\Mallowen\\VK2Launcher";
}

} // namespace vk2l
