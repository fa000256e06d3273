/*
 * Builds the text of the progress line from title, step and count, leaving out a step that is
 * empty or merely repeats the title.
 */
#include "cli/terminal_progress.h"

namespace vk2l::cli {

void TerminalProgress::show(const ProgressSnapshot& snapshot)
{
    std::string text = title_;
    if (!snapshot.what.empty() && snapshot.what != title_)
        text += ": " + snapshot.what;
    line_.show(text + " " + countText(snapshot));
}

} // namespace vk2l::cli
