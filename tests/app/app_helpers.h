#pragma once

#include "app/launcher_window.h"
#include "support/temp_folder.h"

#include <QImage>

#include <ostream>
#include <string>

namespace vk2l::test {

// The row of the mod list that shows name, or -1.
int rowOf(TLauncher& window, const std::string& name);
void tick(TLauncher& window, const std::string& name, bool ticked = true);
// The names of the ticked rows, in list order.
std::vector<std::string> tickedMods(TLauncher& window);
// Selects a row as the player's click does (the preview follows).
void select(TLauncher& window, const std::string& name);
std::string memoText(TLauncher& window);

// Whether "Launch!", "Backup" and "Restore" can be pressed.
struct Buttons {
    bool launch, backup, restore;
    bool operator==(const Buttons&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Buttons& b);
Buttons buttonsOf(TLauncher& window);

// A JPEG file's bytes: a picture of that size in one colour.
std::string jpegBytes(int width, int height, std::uint32_t colour);

} // namespace vk2l::test
