/*
 * Points environment variables at a folder and registry key of the test's own. The members set the
 * variables as they are constructed and restore them as they are destroyed, last one first, so
 * key_ must stay declared before keyName_, which is built from it.
 */
#include "support/settings_store.h"

#include <atomic>

#ifdef _WIN32
#include "platform/text/windows_text.h"
#include <process.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace vk2l::test {

namespace {

std::string uniqueKey()
{
    static std::atomic<unsigned> serial{0};
#ifdef _WIN32
    const long process = _getpid();
#else
    const long process = ::getpid();
#endif
    // In process 4120 the first two keys end in 4120-0 and 4120-1; the atomic counter keeps them
    // distinct across threads.
    return "Software\\VK2L tests\\" + std::to_string(process) + "-" + std::to_string(serial++);
}

} // namespace

ScopedSettingsStore::ScopedSettingsStore(const std::string& folder)
    : key_(uniqueKey()), folder_("VK2L_REGISTRY_DIR", folder), keyName_("VK2L_REGISTRY_KEY", key_)
{
}

ScopedSettingsStore::~ScopedSettingsStore()
{
#ifdef _WIN32
    RegDeleteTreeW(HKEY_CURRENT_USER, wideText(key_).c_str());
#endif
}

ScopedPlayerFolders::ScopedPlayerFolders(const TempFolder& root, const std::string& registryKey)
    : home_("HOME", root / "home"), data_("XDG_DATA_HOME", root / "data"), config_("XDG_CONFIG_HOME", root / "config"),
      state_("XDG_STATE_HOME", root / "state"), registry_("VK2L_REGISTRY_DIR", root / "registry"),
      key_("VK2L_REGISTRY_KEY", registryKey), runner_("VK2L_GAME_RUNNER", "/bin/false")
{
}

} // namespace vk2l::test
