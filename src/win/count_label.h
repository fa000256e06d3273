#pragma once

#include "win/label.h"

namespace vk2l::win {

// The count of ticks beside the filter: the form's width, wider while its text needs more (the
// ", k shown" of a filter, which the filter's own cue then leaves room for, its text typed over
// it). The page lays itself out again when the text changes.
//
// It draws its text itself, right-aligned a little inside its right edge: a static control's
// right-aligned text runs a pixel or two past its edge under Wine, which cut the last letter.
class CountLabel : public Label {
public:
    static constexpr int formWidth96 = 113;
    SIZE idealSize() const override;

protected:
    bool onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void paint(HDC dc) const;
};

} // namespace vk2l::win
