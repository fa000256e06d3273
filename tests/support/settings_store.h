#pragma once

#include "support/temp_folder.h"

#include <string>

namespace vk2l::test {

// The launcher's own settings, for the life of the object, in a store of the test's own: a
// folder (VK2L_REGISTRY_DIR, where the store is files) and a key (VK2L_REGISTRY_KEY) that no other
// test uses, removed at the end on Windows, where the store is the real registry. A player's
// settings are never touched.
class ScopedSettingsStore {
public:
    explicit ScopedSettingsStore(const std::string& folder);
    ~ScopedSettingsStore();
    ScopedSettingsStore(const ScopedSettingsStore&) = delete;
    ScopedSettingsStore& operator=(const ScopedSettingsStore&) = delete;

    const std::string& key() const { return key_; }

private:
    std::string key_;
    ScopedEnvironment folder_;
    ScopedEnvironment keyName_;
};

// A player of the test's own, for the life of the object: home, data, configuration and state
// folders and settings store below root, a key of the registry no one uses (registryKey; "" for
// the launcher's own key in that store), and a game runner that starts nothing. Nothing a
// program run in a test does can reach a real player's files.
class ScopedPlayerFolders {
public:
    ScopedPlayerFolders(const TempFolder& root, const std::string& registryKey);

private:
    ScopedEnvironment home_, data_, config_, state_, registry_, key_, runner_;
};

} // namespace vk2l::test
