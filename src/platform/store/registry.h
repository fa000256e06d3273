#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace vk2l {

// The registry access the launcher uses, on HKEY_CURRENT_USER only: open one key, test, read and
// write its values, release it. On Windows this is the real registry. Elsewhere each key is a
// typed text file below the user's configuration folder (see registry_store.h).
//
// Value names match without regard to letter case. Strings and 32-bit numbers are kept apart:
// reading a value as the other type raises "Invalid data type for '<name>'"; a value that cannot
// be written raises "Failed to set data for '<name>'".
class TRegistry {
public:
    TRegistry();
    ~TRegistry();
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    // True when the key is now open. With canCreate, a missing key and its parents are created.
    // A key whose store is damaged raises an error naming the file: it is never taken for empty.
    bool OpenKey(const std::string& key, bool canCreate);
    void CloseKey();

    bool ValueExists(const std::string& name) const;
    // The text of a string value; empty for a value that does not exist.
    std::string ReadString(const std::string& name) const;
    // True for a number other than 0.
    bool ReadBool(const std::string& name) const;
    std::uint32_t ReadInteger(const std::string& name) const;

    void WriteString(const std::string& name, const std::string& value);
    void WriteBool(const std::string& name, bool value);
    void WriteInteger(const std::string& name, std::uint32_t value);

    struct OpenKeyState;

private:
    std::unique_ptr<OpenKeyState> open_;
};

} // namespace vk2l
