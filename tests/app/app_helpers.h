#pragma once

#include "app/launcher_window.h"
#include "pod/tpod.h"
#include "support/pod_entry.h"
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
// What the log panel shows, and its lines without their times ("20:42:51  ").
std::string logText(TLauncher& window);
std::vector<std::string> logLines(TLauncher& window);

// Whether "Launch!", "Backup" and "Restore" can be pressed.
struct Buttons {
    bool launch, backup, restore;
    bool operator==(const Buttons&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Buttons& b);
Buttons buttonsOf(TLauncher& window);

// The question the sample mods' "Skin Pack Archive" (sample_game.h) asks when its archive is
// unpacked: it brings a world folder.
inline const std::string skinPackQuestion = "Mod : Skin Pack Archive\r\n\\WORLD directory detected! \r\n"
                                            "Is this a simple skin mod, no changes to the world or dialogue?\r\n"
                                            "(Selecting yes will remove the directory from the mod)";

// A JPEG file's bytes: a picture of that size in one colour.
std::string jpegBytes(int width, int height, std::uint32_t colour);

} // namespace vk2l::test
