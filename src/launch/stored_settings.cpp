/*
 * Moves the launcher's settings between the settings store and a StoredSettings struct or single
 * arguments. Reading opens the key without making it and copies each value that is present;
 * writing goes through writeValue, which makes the key when needed and stores one value. Nothing
 * is kept between calls, as each opens the key afresh. Folders are held as text in the store, so
 * they are converted in both directions.
 */
#include "launch/stored_settings.h"

#include "launch/launcher_settings.h"
#include "platform/paths/native_path.h"
#include "platform/store/registry.h"

namespace vk2l {

StoredSettings readStoredSettings()
{
    // When a value raises, this local is lost with the values already read; a caller that wants
    // those uses the other overload.
    StoredSettings stored;
    readStoredSettings(stored);
    return stored;
}

void readStoredSettings(StoredSettings& stored)
{
    // Clears what an earlier read left, so a reused struct shows defaults for absent values, and
    // keyExists is false when the key cannot be opened.
    stored = {};
    TRegistry registry;
    if (!registry.OpenKey(launcherKey(), false))
        return;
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
        // Set before the read, so it stays true when the value is empty or its read raises.
        stored.gameDirKnown = true;
        stored.gameDir = pathFromText(registry.ReadString(setting::VK2InstallDir));
    }
    if (registry.ValueExists(setting::ModOrder))
        stored.modOrder = registry.ReadString(setting::ModOrder);
    if (registry.ValueExists(setting::SilencedBoxes))
        stored.silencedBoxes = registry.ReadString(setting::SilencedBoxes);
    if (registry.ValueExists(setting::RecentLists))
        stored.recentLists = registry.ReadString(setting::RecentLists);
}

namespace {

// Writes one value, the key made when missing (a key that cannot be made shows in the write).
template <typename Write>
void writeValue(Write write)
{
    TRegistry registry;
    registry.OpenKey(launcherKey(), true);
    write(registry);
}

} // namespace

void storeLanguageCode(const std::string& languageCode)
{
    // Capturing by reference is enough, since writeValue runs the lambda before it returns.
    writeValue([&](TRegistry& key) { key.WriteString(setting::VK2Language, languageCode); });
}

void storeSimpleDirs(bool ticked)
{
    writeValue([&](TRegistry& key) { key.WriteBool(setting::SimpleDirs, ticked); });
}

void storeSelectedMods(const std::string& selectedMods)
{
    writeValue([&](TRegistry& key) { key.WriteString(setting::Selectedmods, selectedMods); });
}

void storeLoadManual(bool ticked)
{
    writeValue([&](TRegistry& key) { key.WriteBool(setting::LoadManual, ticked); });
}

void storeGameDir(const std::filesystem::path& gameDir)
{
    // pathText must stay the counterpart of the pathFromText in readStoredSettings.
    writeValue([&](TRegistry& key) { key.WriteString(setting::VK2InstallDir, pathText(gameDir)); });
}

void storeModDir(const std::filesystem::path& modDir)
{
    writeValue([&](TRegistry& key) { key.WriteString(setting::MODDir, pathText(modDir)); });
}

void storeModOrder(const std::string& modOrder)
{
    writeValue([&](TRegistry& key) { key.WriteString(setting::ModOrder, modOrder); });
}

void storeSilencedBoxes(const std::string& names)
{
    writeValue([&](TRegistry& key) { key.WriteString(setting::SilencedBoxes, names); });
}

} // namespace vk2l

namespace vk2l {

void storeRecentLists(const std::string& files)
{
    // The text replaces the whole stored list, so a caller adding one file passes the older ones
    // too.
    writeValue([&](TRegistry& key) { key.WriteString(setting::RecentLists, files); });
}

} // namespace vk2l
