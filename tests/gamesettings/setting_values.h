#pragma once

#include "gamesettings/game_settings.h"

// The values a control of the settings page can hold, for the tables of cases.
namespace vk2l::test {

inline SettingValue ticked(bool on) { return SettingValue{"", on, 0}; }
inline SettingValue at(int position) { return SettingValue{"", false, position}; }
inline SettingValue text(const char* typed) { return SettingValue{typed, false, 0}; }

} // namespace vk2l::test
