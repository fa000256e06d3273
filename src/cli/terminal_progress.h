#pragma once

#include "cli/terminal_player.h"
#include "platform/seams/progress.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace vk2l::cli {

// Long work's progress as one line on the terminal: "<title>: <what> <done>/<total>". advance()
// comes once per file, far more often than a terminal can show, so the line is redrawn at most a
// few times a second and whenever a part of the work ends.
class TerminalProgress : public Progress {
public:
    TerminalProgress(ProgressLine& line, std::string title) : line_(line), title_(std::move(title)) {}
    ~TerminalProgress() override { line_.clear(); }

    void stage(const std::string& what, std::uint64_t total) override;
    void advance(std::uint64_t done) override;

private:
    void draw();

    ProgressLine& line_;
    std::string title_;
    std::string what_;
    std::uint64_t total_ = 0;
    std::uint64_t done_ = 0;
    std::chrono::steady_clock::time_point lastDrawn_{};
};

} // namespace vk2l::cli
