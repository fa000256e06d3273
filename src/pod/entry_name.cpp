/*
 * Decides from the spelling of an entry name whether it may be unpacked: first the text as a whole
 * is tested, then each component, with the device-name test among those checks.
 */
#include "pod/entry_name.h"

#include "platform/text/ascii_case.h"

namespace vk2l {

bool isWindowsDeviceName(std::string_view component)
{
    // Only the part before the first dot counts, less its trailing blanks: "nul .tar.gz" is
    // compared as NUL.
    std::string_view base = component.substr(0, component.find('.'));
    while (!base.empty() && base.back() == ' ')
        base.remove_suffix(1);
    const std::string upper = asciiUpper(base);
    if (upper == "CON" || upper == "PRN" || upper == "AUX" || upper == "NUL" || upper == "CONIN$" || upper == "CONOUT$")
        return true;
    // The size test keeps upper[3] in range and means COM10 is no device.
    return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) && upper[3] >= '1' && upper[3] <= '9';
}

bool isExtractableName(const LauncherPath& name)
{
    const std::string& text = name.text();
    if (text.empty() || text.front() == '\\' || text.front() == '/' || text.find(':') != std::string::npos)
        return false;
    for (const std::string_view part : name.components()) {
        if (part == ".." || isWindowsDeviceName(part) || part.back() == '.' || part.back() == ' ')
            return false;
    }
    return !name.components().empty();
}

} // namespace vk2l
