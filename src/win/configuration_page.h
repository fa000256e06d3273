#pragma once

#include "gamesettings/game_settings.h"
#include "win/button.h"
#include "win/combo_box.h"
#include "win/edit.h"
#include "win/label.h"
#include "win/pane.h"
#include "win/track_bar.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace vk2l::win {

// The second page, "VK2 Configuration": the controls views/configuration_form.h lists, placed
// where the form has them (its 96-DPI rectangles, scaled), the bars as track bars with the
// labels that follow them, "Reset to 1.0", Reload and Save. Control IDs: settingId + the
// setting's row.
class ConfigurationPage : public Pane {
public:
    enum Id : int { settingId = 4000, groupId = 4100, labelId = 4200, ResetTimeFactor = 4300, Reload, Save };

    void create(HWND parent, int id);
    GameSettingsValues values() const;
    // Every control set from values; a bar that moves updates its label.
    void showValues(const GameSettingsValues& values);
    HWND control(std::size_t row) const;
    void layOut(); // at the window's DPI

    Button resetTimeFactorButton;
    Button reloadButton;
    Button saveButton;
    std::function<void()> onReload;
    std::function<void()> onSave;

protected:
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct Setting {
        std::unique_ptr<Edit> edit;
        std::unique_ptr<ComboBox> combo;
        std::unique_ptr<CheckBox> check;
        std::unique_ptr<TrackBar> bar;
    };
    std::array<Setting, gameSettingCount> settings_;
    std::vector<std::unique_ptr<Label>> groups_;
    std::vector<std::unique_ptr<Label>> labels_;
};

} // namespace vk2l::win
