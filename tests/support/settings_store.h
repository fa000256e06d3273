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

} // namespace vk2l::test
