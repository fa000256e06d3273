#pragma once

#include <cstdint>
#include <string>

namespace vk2l {

// How long work (a scan, an archive being unpacked or built, a launch) tells the player how far
// it has got. The work calls stage() when it starts a new part and advance() often, once per
// folder entry or file: that call is also the moment at which the window handles its pending
// events, so that it repaints while the work runs. Both must stay cheap.
class Progress {
public:
    virtual ~Progress() = default;

    // A new part of the work: what it does ("Writing the game's archive") and how many steps it
    // has (0 when that is not known in advance).
    virtual void stage(const std::string& what, std::uint64_t total) = 0;

    // done steps of the current part are finished.
    virtual void advance(std::uint64_t done) = 0;
};

// For callers that want no report.
Progress& noProgress();

} // namespace vk2l
