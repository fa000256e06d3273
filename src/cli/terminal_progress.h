#pragma once

#include "cli/terminal_player.h"
#include "platform/seams/task.h"

#include <string>

namespace vk2l::cli {

// Long work's progress as one line on the terminal: "<title>: <what> <count>". The task thins
// out the calls; each one redraws the line.
class TerminalProgress : public ProgressView {
public:
    TerminalProgress(ProgressLine& line, std::string title) : line_(line), title_(std::move(title)) {}
    ~TerminalProgress() override { line_.clear(); }
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    void show(const ProgressSnapshot& snapshot) override;

private:
    ProgressLine& line_;
    std::string title_;
};

} // namespace vk2l::cli
