/*
 * Keeps one open key as a list of values in memory, in step with its text file. OpenKey() loads or
 * creates the file, reads look only at the list, and a write changes the list and then saves the
 * whole file again, taking the change back if the save fails. With no key open, strings read as
 * empty, while numbers and writes raise.
 */
#include "platform/store/registry.h"

#include "platform/text/ascii_case.h"
#include "platform/fs/atomic_file.h"
#include "platform/fs/file_ops.h"
#include "platform/errors/launcher_error.h"
#include "platform/paths/native_path.h"
#include "platform/store/registry_store.h"

#include <algorithm>

namespace vk2l {

struct TRegistry::OpenKeyState {
    std::filesystem::path file;
    std::vector<RegistryValue> values;

    // The pointer goes into values, so it holds only until the next write or CloseKey().
    const RegistryValue* find(const std::string& name) const
    {
        const auto found = std::find_if(values.begin(), values.end(),
                                        [&](const RegistryValue& value) { return equalsIgnoringCase(value.name, name); });
        return found == values.end() ? nullptr : &*found;
    }
};

namespace {

// Rewrites the file from the full list, even for one changed value; mode 0600 keeps it to its
// owner. An error on the way leaves before commit() is reached.
void saveKey(const TRegistry::OpenKeyState& key)
{
    AtomicFileWriter writer(key.file, 0600);
    const std::string contents = formatRegistryKeyFile(key.values);
    writer.stream().write(contents.data(), contents.size());
    writer.commit();
}

[[noreturn]] void failToSet(const std::string& name) { throw LauncherError("Failed to set data for '" + name + "'"); }

} // namespace

// Defaulted here, where OpenKeyState is complete, because unique_ptr needs the full type to delete
// it.
TRegistry::TRegistry() = default;
TRegistry::~TRegistry() = default;

bool TRegistry::OpenKey(const std::string& key, bool canCreate)
{
    // The previous key is gone even if the new one fails: open_ is set only once loading has
    // succeeded.
    CloseKey();
    const std::filesystem::path keyFile = registryKeyFile(key);
    if (keyFile.empty())
        return false;
    auto state = std::make_unique<OpenKeyState>();
    state->file = resolveCase(keyFile);
    if (fileExists(state->file)) {
        // This stands outside the try below, so a damaged file raises to the caller instead of
        // returning false.
        state->values = parseRegistryKeyFile(readWholeFile(state->file), state->file);
    } else {
        if (!canCreate)
            return false;
        try {
            forceDirectories(state->file.parent_path()).orThrow();
            saveKey(*state);
        } catch (const LauncherError&) {
            return false; // the caller's first write reports it
        }
    }
    open_ = std::move(state);
    return true;
}

void TRegistry::CloseKey() { open_.reset(); }

bool TRegistry::ValueExists(const std::string& name) const { return open_ && open_->find(name) != nullptr; }

std::string TRegistry::ReadString(const std::string& name) const
{
    const RegistryValue* value = open_ ? open_->find(name) : nullptr;
    if (value == nullptr)
        return {};
    if (value->type != RegistryValue::Type::String)
        throw LauncherError("Invalid data type for '" + name + "'");
    return value->text;
}

// A missing number raises, unlike a missing string, so test ValueExists() first where the value is
// optional; ReadBool() behaves the same.
std::uint32_t TRegistry::ReadInteger(const std::string& name) const
{
    const RegistryValue* value = open_ ? open_->find(name) : nullptr;
    if (value == nullptr)
        throw LauncherError("Failed to get data for '" + name + "'");
    if (value->type != RegistryValue::Type::DWord)
        throw LauncherError("Invalid data type for '" + name + "'");
    return value->number;
}

bool TRegistry::ReadBool(const std::string& name) const { return ReadInteger(name) != 0; }

namespace {

// Replaces the value of that name, its type included, or appends a new one.
void writeValue(TRegistry::OpenKeyState* key, RegistryValue value)
{
    if (key == nullptr)
        failToSet(value.name);
    // The copy lets a failed save restore the list, so later reads don't return a value the file
    // never received.
    std::vector<RegistryValue> before = key->values;
    const auto existing = std::find_if(key->values.begin(), key->values.end(),
                                       [&](const RegistryValue& v) { return equalsIgnoringCase(v.name, value.name); });
    if (existing != key->values.end()) {
        value.name = existing->name; // the registry keeps the spelling the value was created with
        *existing = std::move(value);
    } else {
        key->values.push_back(std::move(value));
    }
    try {
        saveKey(*key);
    } catch (const LauncherError&) {
        key->values = std::move(before);
        throw;
    }
}

} // namespace

void TRegistry::WriteString(const std::string& name, const std::string& value)
{
    try {
        writeValue(open_.get(), {name, RegistryValue::Type::String, value, 0});
    } catch (const LauncherError&) {
        failToSet(name);
    }
}

void TRegistry::WriteInteger(const std::string& name, std::uint32_t value)
{
    try {
        writeValue(open_.get(), {name, RegistryValue::Type::DWord, {}, value});
    } catch (const LauncherError&) {
        failToSet(name);
    }
}

void TRegistry::WriteBool(const std::string& name, bool value) { WriteInteger(name, value ? 1 : 0); }

} // namespace vk2l
