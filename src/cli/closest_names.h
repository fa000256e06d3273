#pragma once

#include <string>
#include <vector>

namespace vk2l::cli {

// The candidates a mistyped name most likely meant, letter case ignored: those equal to it but
// for case, or else those that begin with it ("blue" for "Blue Skies"), or else those that hold
// it, or else those a couple of typing slips away ("lsit" for "list": a swapped pair of letters is
// one slip). The best of these, at most three, in the candidates' order; none when nothing comes
// close.
std::vector<std::string> closestNames(const std::string& given, const std::vector<std::string>& candidates);

} // namespace vk2l::cli
