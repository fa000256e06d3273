#pragma once

#include "win/control.h"

#include <functional>

namespace vk2l::win {

// The pages' tabs. A change the page refuses (allowed = false) keeps the tab where it is.
class TabControl : public Control {
public:
    void create(HWND parent, int id) { Control::create(parent, WC_TABCONTROLW, "", WS_TABSTOP | WS_CLIPSIBLINGS, 0, id); }
    void addTab(std::string_view caption);
    int current() const { return TabCtrl_GetCurSel(hwnd()); }
    // As a click selects it: the same notifications.
    void select(int index);
    // The area the pages take, in the parent's coordinates.
    RECT pageArea() const;

    struct Changing {
        int from;
        bool allowed = true;
    };
    std::function<void(Changing&)> onChanging;
    std::function<void(int index)> onChanged;

protected:
    LRESULT onNotify(NMHDR& header) override;
};

} // namespace vk2l::win
