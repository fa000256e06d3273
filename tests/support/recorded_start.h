#pragma once

#include "support/temp_folder.h"

#include <filesystem>
#include <memory>
#include <string>

namespace vk2l::test {

// What the launcher starts instead of the game, recording what it was asked to start and in which
// folder: "argc=1\narg=<program>\ncwd=<folder>\n". On POSIX that is a runner script in place of
// Wine (VK2L_GAME_RUNNER). On Windows, where the shell starts the game itself, it is a small
// program that a game folder gets as its executable (placeGame).
class RecordedStart {
public:
    explicit RecordedStart(const TempFolder& folder);
    ~RecordedStart();

    // Makes path a program that can be started: on POSIX anything will do (the runner starts it),
    // on Windows it becomes the recording program.
    void placeGame(const std::filesystem::path& path) const;

    // The record once the start has happened; "" when nothing was started within a few seconds.
    std::string record() const;
    // Waits for the last start's record, then forgets it, so that record() waits for the next one.
    void forget() const;

private:
    std::string record_;
    std::unique_ptr<ScopedEnvironment> environment_;
};

} // namespace vk2l::test
