/*
 * Passes the registry calls through to the real Windows registry. OpenKey() holds one handle below
 * HKEY_CURRENT_USER until CloseKey(), the next OpenKey() or destruction; reads and writes go
 * straight to the system with nothing cached. Names and text are converted to UTF-16 on the way in
 * and back on the way out. With no key open, strings read as empty, while numbers and writes
 * raise.
 */
#include "platform/store/registry.h"

#include "platform/errors/launcher_error.h"
#include "platform/text/windows_text.h"

#include <windows.h>

namespace vk2l {

struct TRegistry::OpenKeyState {
    HKEY key = nullptr;
    // The key stays null when opening failed, and then there is nothing to close.
    ~OpenKeyState()
    {
        if (key != nullptr)
            RegCloseKey(key);
    }

    // The value's type and size; false when it does not exist.
    bool query(const std::string& name, DWORD& type, DWORD& size) const
    {
        // Passing no data buffer makes the call report just the type and the size in bytes.
        return RegQueryValueExW(key, wideText(name).c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS;
    }
};

// Defaulted here, where OpenKeyState is complete, because unique_ptr needs the full type to delete
// it.
TRegistry::TRegistry() = default;
TRegistry::~TRegistry() = default;

bool TRegistry::OpenKey(const std::string& key, bool canCreate)
{
    CloseKey();
    auto state = std::make_unique<OpenKeyState>();
    const std::wstring name = wideText(key);
    // RegCreateKeyExW also opens a key that exists and creates missing parents. Both calls ask for
    // write access, so a key the user may only read doesn't open, and any error, not just a
    // missing key, returns false.
    const LONG result = canCreate ? RegCreateKeyExW(HKEY_CURRENT_USER, name.c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE,
                                                    nullptr, &state->key, nullptr)
                                  : RegOpenKeyExW(HKEY_CURRENT_USER, name.c_str(), 0, KEY_READ | KEY_WRITE, &state->key);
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
    if (!open_ || !open_->query(name, type, size))
        return {};
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        throw LauncherError("Invalid data type for '" + name + "'");
    // The stored text may lack its terminator, so the buffer has room for one more character.
    // "abc" stored with its terminator is 8 bytes: the buffer gets 5 characters, the read returns
    // 8 bytes, so 4 remain, and the loop below drops the zero to leave 3.
    std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
    size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (RegQueryValueExW(open_->key, wideText(name).c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size)
        != ERROR_SUCCESS)
        throw LauncherError("Failed to get data for '" + name + "'");
    text.resize(size / sizeof(wchar_t));
    while (!text.empty() && text.back() == L'\0')
        text.pop_back();
    return narrowText(text);
}

std::uint32_t TRegistry::ReadInteger(const std::string& name) const
{
    DWORD type = 0, size = 0;
    if (!open_ || !open_->query(name, type, size))
        throw LauncherError("Failed to get data for '" + name + "'");
    if (type != REG_DWORD)
        throw LauncherError("Invalid data type for '" + name + "'");
    DWORD number = 0;
    // The call takes the buffer's size in and gives the bytes written back through the same
    // variable.
    size = sizeof number;
    if (RegQueryValueExW(open_->key, wideText(name).c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&number), &size)
        != ERROR_SUCCESS)
        throw LauncherError("Failed to get data for '" + name + "'");
    return number;
}

bool TRegistry::ReadBool(const std::string& name) const { return ReadInteger(name) != 0; }

void TRegistry::WriteString(const std::string& name, const std::string& value)
{
    const std::wstring text = wideText(value);
    // The size is in bytes and counts the terminator, as REG_SZ requires: "ab" is written as 6
    // bytes.
    if (!open_
        || RegSetValueExW(open_->key, wideText(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)))
               != ERROR_SUCCESS)
        throw LauncherError("Failed to set data for '" + name + "'");
}

void TRegistry::WriteInteger(const std::string& name, std::uint32_t value)
{
    const DWORD number = value;
    if (!open_
        || RegSetValueExW(open_->key, wideText(name).c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                          sizeof number)
               != ERROR_SUCCESS)
        throw LauncherError("Failed to set data for '" + name + "'");
}

void TRegistry::WriteBool(const std::string& name, bool value) { WriteInteger(name, value ? 1 : 0); }

} // namespace vk2l
