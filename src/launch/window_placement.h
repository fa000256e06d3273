#pragma once

#include <optional>
#include <string>

namespace vk2l {

// Where the main window stood when it was closed, so that the next start opens it there: its
// inner area's position and size in the desktop's pixels (its size before it was maximised, when
// it was), and whether it was maximised. Kept in the settings store as the text
// "left,top,width,height,maximised", e.g. "275,186,778,440,0".
struct WindowPlacement {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool maximised = false;
    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

std::string placementText(const WindowPlacement& placement);
// Nothing for a text that is not such a placement (hand-edited, from another version): the
// window then opens where the form puts it.
std::optional<WindowPlacement> placementFromText(const std::string& text);

// The stored placement; nothing when there is none or it cannot be read. It never raises: a
// window that cannot find its old place still opens.
std::optional<WindowPlacement> readWindowPlacement();
// Raises "Failed to set data for 'WindowPlacement'" when the store cannot be written.
void storeWindowPlacement(const WindowPlacement& placement);

} // namespace vk2l
