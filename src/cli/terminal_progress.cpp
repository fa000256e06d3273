#include "cli/terminal_progress.h"

namespace vk2l::cli {

namespace {
constexpr std::chrono::milliseconds redrawInterval{100};
}

void TerminalProgress::stage(const std::string& what, std::uint64_t total)
{
    what_ = what;
    total_ = total;
    done_ = 0;
    draw();
}

void TerminalProgress::advance(std::uint64_t done)
{
    done_ = done;
    if ((total_ != 0 && done_ == total_) || std::chrono::steady_clock::now() - lastDrawn_ >= redrawInterval)
        draw();
}

void TerminalProgress::draw()
{
    lastDrawn_ = std::chrono::steady_clock::now();
    std::string text = title_;
    if (!what_.empty() && what_ != title_)
        text += ": " + what_;
    text += " " + std::to_string(done_);
    if (total_ != 0)
        text += "/" + std::to_string(total_);
    line_.show(text);
}

} // namespace vk2l::cli
