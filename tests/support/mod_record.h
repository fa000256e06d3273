#pragma once

#include "mods/mod_info.h"

#include <string>
#include <vector>

namespace vk2l::test {

// A catalogue record with a name and a file list only, for the checks that read no files.
ModINFO modRecord(const std::string& name, const std::vector<std::string>& files);

} // namespace vk2l::test
