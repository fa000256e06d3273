#include "launch/stored_settings.h"

#include "launch/launcher_settings.h"
#include "platform/paths/native_path.h"
#include "platform/store/registry.h"

namespace vk2l {

StoredSettings readStoredSettings()
{
    StoredSettings stored;
    TRegistry registry;
    if (!registry.OpenKey(launcherKey(), false))
        return stored;
    stored.keyExists = true;
    // The order of the window's start-up, so that a damaged value fails at the same point.
    if (registry.ValueExists(setting::VK2Language))
        stored.languageCode = registry.ReadString(setting::VK2Language);
    if (registry.ValueExists(setting::MODDir))
        stored.modDir = pathFromText(registry.ReadString(setting::MODDir));
    if (registry.ValueExists(setting::SimpleDirs))
        stored.simpleDirs = registry.ReadBool(setting::SimpleDirs);
    if (registry.ValueExists(setting::Selectedmods))
        stored.selectedMods = registry.ReadString(setting::Selectedmods);
    if (registry.ValueExists(setting::LoadManual))
        stored.loadManual = registry.ReadBool(setting::LoadManual);
    if (registry.ValueExists(setting::VK2InstallDir)) {
        stored.gameDirKnown = true;
        stored.gameDir = pathFromText(registry.ReadString(setting::VK2InstallDir));
    }
    return stored;
}

void storeLanguageCode(const std::string& languageCode)
{
    TRegistry registry;
    registry.OpenKey(launcherKey(), true);
    registry.WriteString(setting::VK2Language, languageCode);
}

void storeSimpleDirs(bool ticked)
{
    TRegistry registry;
    registry.OpenKey(launcherKey(), true);
    registry.WriteBool(setting::SimpleDirs, ticked);
}

void storeSelectedMods(const std::string& selectedMods)
{
    TRegistry registry;
    registry.OpenKey(launcherKey(), true);
    registry.WriteString(setting::Selectedmods, selectedMods);
}

} // namespace vk2l
