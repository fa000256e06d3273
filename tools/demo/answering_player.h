#pragma once

#include "platform/seams/player.h"

#include <string>
#include <vector>

namespace vk2l::demo {

// A player who answers every box at once, as a player who knows the demo would: OK to messages,
// No to questions (the skin pack keeps its world folder; a launch with conflicts stops). Each box
// is told on stderr, and the errors are kept, so that a picture of a failed step is not taken for
// a good one. Choosers are cancelled.
class AnsweringPlayer : public Player {
public:
    Answer showMessage(Kind kind, const std::string& text, Buttons buttons) override;
    std::optional<std::filesystem::path> chooseFolder(const std::string& title,
                                                      const std::filesystem::path& startFolder) override;
    std::optional<std::filesystem::path> chooseFile(const std::string& title, const std::string& filter,
                                                    FileDialog dialog) override;

    const std::vector<std::string>& errors() const { return errors_; }

private:
    std::vector<std::string> errors_;
};

} // namespace vk2l::demo
