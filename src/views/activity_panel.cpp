#include "views/activity_panel.h"

namespace vk2l {

ActivityPanel::ActivityPanel(std::filesystem::path file) : log_(std::move(file)) {}

std::vector<std::string> ActivityPanel::add(const std::string& text)
{
    const LogLine& line = log_.add(text);
    std::vector<std::string> added{panelText(line)};
    if (std::optional<std::string> failure = log_.takeWriteFailure())
        added.push_back(panelText({line.time, std::move(*failure)}));
    shown_.insert(shown_.end(), added.begin(), added.end());
    return added;
}

} // namespace vk2l
