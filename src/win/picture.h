#pragma once

#include "win/control.h"

#include <filesystem>

namespace vk2l::win {

// The preview: a mod's screenshot decoded by the Windows Imaging Component when the mod is
// shown, drawn at the box's height with its aspect kept and centred (cut at the sides when
// wider), on the button face. Only the decoded picture is kept, never one per mod.
class Picture : public Control {
public:
    ~Picture() override;
    void create(HWND parent, int id);
    // False when the file cannot be decoded: the box then shows nothing.
    bool show(const std::filesystem::path& file);
    void clear();
    bool hasPicture() const { return pixels_ != nullptr; }

protected:
    bool onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void paint(HDC dc);
    HBITMAP pixels_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

} // namespace vk2l::win
