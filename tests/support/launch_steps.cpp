/*
 * Holds a fixed table of conditions on a progress report, each recognising one point of the
 * rebuild. Stage texts are compared whole, so a stage reworded in the rebuild must be reworded
 * here too, or its step is never reached.
 */
#include "support/launch_steps.h"

namespace vk2l::test {

const std::vector<LaunchStep>& launchSteps()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<LaunchStep> steps = {
        {"reading the language backup",
         [](const std::string& stage, std::uint64_t done, std::uint64_t, std::uint64_t) {
             return stage == "Reading the language backup" && done == 1;
         }},
        {"laying the mods' files over it",
         [](const std::string& stage, std::uint64_t done, std::uint64_t, std::uint64_t) {
             return stage == "Laying the mods' files over it" && done == 1;
         }},
        {"writing the first entry",
         [](const std::string& stage, std::uint64_t done, std::uint64_t, std::uint64_t) {
             return stage == "Writing the game's archive" && done == 1;
         }},
        {"in the middle of the large mod file",
         [](const std::string& stage, std::uint64_t, std::uint64_t, std::uint64_t bytes) {
             return stage == "Writing the game's archive" && bytes >= (8 << 20) && bytes < largeModFile;
         }},
        {"after the last entry",
         [](const std::string& stage, std::uint64_t done, std::uint64_t total, std::uint64_t) {
             // Without the test for zero, a report of 0 out of 0 would pass for the end.
             return stage == "Writing the game's archive" && total != 0 && done == total;
         }},
    };
    return steps;
}

} // namespace vk2l::test
