/*
 * Builds and parses the names of the files an atomic write leaves beside its target, so that a
 * leftover can be traced to the process or target it came from. Both forms are a dot, the target's
 * name, a marker and "process-serial". Each parser must stay in step with its builder, because the
 * text of the name is all it reads.
 */
#include "platform/fs/atomic_file.h"

#include <charconv>

namespace vk2l::atomic_file_detail {

namespace {
constexpr std::string_view marker = ".vk2l-";
constexpr std::string_view replacedMarker = ".vk2l-replaced-";

// True only when rest is two decimal numbers joined by one dash and nothing more: "12-3" passes,
// "12-", "-3" and "12-3x" do not. A number too large for its type fails too.
bool processAndSerial(std::string_view rest)
{
    unsigned long process = 0;
    unsigned serial = 0;
    const char* end = rest.data() + rest.size();
    const auto [dash, error] = std::from_chars(rest.data(), end, process);
    if (error != std::errc() || dash == end || *dash != '-')
        return false;
    const auto [last, serialError] = std::from_chars(dash + 1, end, serial);
    return serialError == std::errc() && last == end && dash + 1 != end;
}
} // namespace

std::string temporaryName(const std::string& targetName, unsigned long process, unsigned serial)
{
    return "." + targetName + std::string(marker) + std::to_string(process) + "-" + std::to_string(serial);
}

std::optional<unsigned long> temporaryOwner(std::string_view name)
{
    // The last marker counts, since the target's own name may contain one. A put-aside name
    // matches here as well, but its rest starts with "replaced-", which is no number, so it is
    // turned down.
    const auto at = name.rfind(marker);
    if (!name.starts_with('.') || at == std::string_view::npos || at == 0)
        return std::nullopt;
    const std::string_view rest = name.substr(at + marker.size());
    unsigned long process = 0;
    unsigned serial = 0;
    const char* end = rest.data() + rest.size();
    const auto [dash, error] = std::from_chars(rest.data(), end, process);
    if (error != std::errc() || dash == end || *dash != '-')
        return std::nullopt;
    const auto [last, serialError] = std::from_chars(dash + 1, end, serial);
    if (serialError != std::errc() || last != end || dash + 1 == end)
        return std::nullopt;
    return process;
}

std::string replacedName(const std::string& targetName, unsigned long process, unsigned serial)
{
    return "." + targetName + std::string(replacedMarker) + std::to_string(process) + "-" + std::to_string(serial);
}

std::optional<std::string> replacedTarget(std::string_view name)
{
    const auto at = name.rfind(replacedMarker);
    if (!name.starts_with('.') || at == std::string_view::npos || at <= 1 || !processAndSerial(name.substr(at + replacedMarker.size())))
        return std::nullopt;
    // In ".W32ENSND.POD.vk2l-replaced-12-3" the marker is at 13, so the 12 characters after the
    // leading dot are the target.
    return std::string(name.substr(1, at - 1));
}

} // namespace vk2l::atomic_file_detail
