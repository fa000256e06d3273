/*
 * Reads and writes the values of one key at a time under HKEY_CURRENT_USER. OpenKey() puts the
 * handle into open_, the other methods work on it, and it is closed when its OpenKeyState is
 * destroyed. With no key open, ValueExists() gives false and ReadString() an empty string, while
 * ReadInteger(), ReadBool() and the writers throw LauncherError.
 */
#include "platform/registry.h"

#include "platform/launcher_error.h"

#include <windows.h>

namespace vk2l {

struct TRegistry::OpenKeyState {
    HKEY key = nullptr;
    ~OpenKeyState()
    {
        if (key != nullptr)
            RegCloseKey(key);
    }

    // The value's type and size; false when it does not exist.
    bool query(const std::string& name, DWORD& type, DWORD& size) const
    {
        // With a null data pointer the call reports only type and size and copies nothing.
        return RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS;
    }
};

TRegistry::TRegistry() = default;
TRegistry::~TRegistry() = default;

bool TRegistry::OpenKey(const std::string& key, bool canCreate)
{
    // The previous key goes first, so after a failed open no key is open and later writes throw
    // instead of landing in the old key.
    CloseKey();
    auto state = std::make_unique<OpenKeyState>();
    const LONG result = canCreate ? RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE,
                                                    nullptr, &state->key, nullptr)
                                  : RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ | KEY_WRITE, &state->key);
    if (result != ERROR_SUCCESS)
        return false;
    open_ = std::move(state);
    return true;
}

void TRegistry::CloseKey() { open_.reset(); }

bool TRegistry::ValueExists(const std::string& name) const
{
    DWORD type = 0, size = 0;
    return open_ && open_->query(name, type, size);
}

std::string TRegistry::ReadString(const std::string& name) const
{
    DWORD type = 0, size = 0;
    // A missing value reads the same as an empty one; ValueExists() tells them apart.
    if (!open_ || !open_->query(name, type, size))
        return {};
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        throw LauncherError("Invalid data type for '" + name + "'");
    std::string text(size, '\0');
    if (RegQueryValueExA(open_->key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size)
        != ERROR_SUCCESS)
        throw LauncherError("Failed to get data for '" + name + "'");
    // size now holds the bytes really copied. The registry may keep a string with or without its
    // NUL, so trailing ones are trimmed: "abc" from WriteString() arrives as 4 bytes and leaves as
    // 3 characters.
    text.resize(size);
    while (!text.empty() && text.back() == '\0')
        text.pop_back();
    return text;
}

std::uint32_t TRegistry::ReadInteger(const std::string& name) const
{
    DWORD type = 0, size = 0;
    if (!open_ || !open_->query(name, type, size))
        throw LauncherError("Failed to get data for '" + name + "'");
    if (type != REG_DWORD)
        throw LauncherError("Invalid data type for '" + name + "'");
    DWORD number = 0;
    // size goes in as the room in number and comes out as the bytes copied, so the figure from
    // query() is replaced first.
    size = sizeof number;
    if (RegQueryValueExA(open_->key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&number), &size)
        != ERROR_SUCCESS)
        throw LauncherError("Failed to get data for '" + name + "'");
    return number;
}

// Any number but 0 is true, and a missing value throws as in ReadInteger().
bool TRegistry::ReadBool(const std::string& name) const { return ReadInteger(name) != 0; }

void TRegistry::WriteString(const std::string& name, const std::string& value)
{
    // The + 1 stores the terminating NUL, which REG_SZ data is expected to include.
    if (!open_
        || RegSetValueExA(open_->key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>(value.size() + 1))
               != ERROR_SUCCESS)
        throw LauncherError("Failed to set data for '" + name + "'");
}

void TRegistry::WriteInteger(const std::string& name, std::uint32_t value)
{
    const DWORD number = value;
    if (!open_
        || RegSetValueExA(open_->key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number)
               != ERROR_SUCCESS)
        throw LauncherError("Failed to set data for '" + name + "'");
}

void TRegistry::WriteBool(const std::string& name, bool value) { WriteInteger(name, value ? 1 : 0); }

} // namespace vk2l
