#pragma once

#include "app/launcher_window.h"
#include "support/temp_folder.h"

#include <QImage>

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

// A JPEG file's bytes: a picture of that size in one colour.
std::string jpegBytes(int width, int height, std::uint32_t colour);

} // namespace vk2l::test
