#include "wine_profile_reader.h"

#include <algorithm>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#endif

namespace vk2l::test {

#ifdef _WIN32

std::optional<std::string> wineVersion()
{
    // Wine's ntdll exports its version; Windows' does not.
    using Version = const char*(CDECL*)();
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    const auto version = ntdll ? reinterpret_cast<Version>(reinterpret_cast<void*>(GetProcAddress(ntdll, "wine_get_version"))) : nullptr;
    return version ? std::optional<std::string>(version()) : std::nullopt;
}

std::optional<std::string> wineProfileString(const std::string& path, const std::string& section, const std::string& key)
{
    // The reader cannot say "missing" except through the default, so the default is a text no
    // settings file of the tests holds.
    static const std::string missing = "\x01(missing)\x01";
    std::string windowsPath = path;
    std::replace(windowsPath.begin(), windowsPath.end(), '/', '\\');
    std::string value(1 << 16, '\0'); // more than any value of the tests
    const DWORD size = GetPrivateProfileStringA(section.c_str(), key.c_str(), missing.c_str(), value.data(),
                                                static_cast<DWORD>(value.size()), windowsPath.c_str());
    value.resize(size);
    if (value == missing)
        return std::nullopt;
    return value;
}

#else

std::optional<std::string> wineVersion() { return std::nullopt; }

std::optional<std::string> wineProfileString(const std::string&, const std::string&, const std::string&)
{
    throw std::logic_error("Wine's profile reader exists only in the Windows build");
}

#endif

} // namespace vk2l::test
