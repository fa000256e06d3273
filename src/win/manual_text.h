#pragma once

#include <string>
#include <string_view>

namespace vk2l::win {

// The manual's HTML as plain text for the manual page, with no HTML engine: headings on lines of
// their own and underlined, paragraphs apart, list items bulleted, table cells split by tabs,
// links followed by their address in brackets, the common entities decoded; scripts, styles and
// the head left out. Lines end in CR LF.
std::string manualText(std::string_view html);

} // namespace vk2l::win
