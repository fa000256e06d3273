#include "views/activity_panel.h"

namespace vk2l {

ActivityPanel::ActivityPanel(std::filesystem::path file) : log_(std::move(file)) {}

std::vector<std::string> ActivityPanel::add(const std::string& text)
{
    std::vector<std::string> added{panelText(log_.add(text))};
    if (std::optional<std::string> failure = log_.takeWriteFailure())
        added.push_back(std::move(*failure));
    shown_.insert(shown_.end(), added.begin(), added.end());
    return added;
}

} // namespace vk2l
