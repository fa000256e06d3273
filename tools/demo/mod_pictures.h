#pragma once

#include "sample_game.h"

#include <string>

namespace vk2l::demo {

// A screenshot that looks like one at a glance in the launcher's preview: a gradient sky in the
// mod's colour, a sun and two ranges of hills that differ from mod to mod, and the mod's name
// across it; as a JPEG file's bytes. Needs a QGuiApplication for its font.
std::string paintScreenshot(const sample::Screenshot& screenshot);

} // namespace vk2l::demo
