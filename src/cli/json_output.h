#pragma once

#include <nlohmann/json.hpp>

namespace vk2l::cli {

// Objects keep their keys in the order they were added: the page's order, the window's order.
using Json = nlohmann::ordered_json;

// The document alone on stdout, so that jq can read it. Names and paths are the file system's
// bytes; any that are not UTF-8 show U+FFFD where JSON cannot hold them.
void printJson(const Json& document);

} // namespace vk2l::cli
