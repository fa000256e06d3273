/*
 * Decodes an image file into a 32-bit bitmap and draws it scaled in an owner-drawn static control.
 * show() drops the old picture first and stores the new one only when every step has worked, so a
 * failure leaves the box empty. paint() draws whatever is stored when onMessage() is asked to
 * paint.
 */
#include "win/picture.h"

#include "mods/preview_geometry.h"

#include <wincodec.h>

namespace vk2l::win {

namespace {

// Releases its COM pointer at the end of the scope, so each early return in show() frees what was
// made so far. out() does not release an older pointer: use it on an empty one only.
template <typename T>
struct Released {
    T* p = nullptr;
    ~Released()
    {
        if (p != nullptr)
            p->Release();
    }
    T** out() { return &p; }
    T* operator->() const { return p; }
};

} // namespace

Picture::~Picture() { clear(); }

void Picture::create(HWND parent, int id) { Control::create(parent, WC_STATICW, "", SS_OWNERDRAW, 0, id); }

void Picture::clear()
{
    if (pixels_ != nullptr)
        DeleteObject(pixels_);
    pixels_ = nullptr;
    width_ = height_ = 0;
    if (hwnd() != nullptr)
        InvalidateRect(hwnd(), nullptr, TRUE);
}

bool Picture::show(const std::filesystem::path& file)
{
    clear();
    Released<IWICImagingFactory> factory;
    Released<IWICBitmapDecoder> decoder;
    Released<IWICBitmapFrameDecode> frame;
    Released<IWICFormatConverter> converter;
    // The chain stops at the first failure, so each step can rely on the pointers filled before
    // it.
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(factory.out())))
        || FAILED(factory->CreateDecoderFromFilename(file.wstring().c_str(), nullptr, GENERIC_READ,
                                                     WICDecodeMetadataCacheOnDemand, decoder.out()))
        || FAILED(decoder->GetFrame(0, frame.out())) || FAILED(factory->CreateFormatConverter(converter.out()))
        || FAILED(converter->Initialize(frame.p, GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone, nullptr, 0,
                                        WICBitmapPaletteTypeCustom)))
        return false;
    UINT width = 0;
    UINT height = 0;
    converter->GetSize(&width, &height);
    // The limit also keeps the byte count below within a UINT: 16384 * 4 * 16384 is 1,073,741,824.
    if (width == 0 || height == 0 || width > 16384 || height > 16384)
        return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = static_cast<LONG>(width);
    // A negative height makes the rows run from the top down, the order in which CopyPixels writes
    // them.
    info.bmiHeader.biHeight = -static_cast<LONG>(height);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr)
        return false;
    if (FAILED(converter->CopyPixels(nullptr, width * 4, width * height * 4, static_cast<BYTE*>(bits)))) {
        DeleteObject(bitmap);
        return false;
    }
    pixels_ = bitmap;
    width_ = static_cast<int>(width);
    height_ = static_cast<int>(height);
    InvalidateRect(hwnd(), nullptr, TRUE);
    return true;
}

void Picture::paint(HDC dc)
{
    RECT box{};
    GetClientRect(hwnd(), &box);
    FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
    if (pixels_ == nullptr)
        return;
    const auto rect = previewRect(width_, height_, box.right, box.bottom);
    if (!rect)
        return;
    HDC source = CreateCompatibleDC(dc);
    const HGDIOBJ old = SelectObject(source, pixels_);
    SetStretchBltMode(dc, HALFTONE);
    StretchBlt(dc, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, source, 0, 0, width_,
               height_, SRCCOPY);
    // The bitmap must leave the DC again, as clear() could not delete it while it is selected.
    SelectObject(source, old);
    DeleteDC(source);
}

bool Picture::onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    (void)lParam;
    if (paintsItself(message, wParam, [this](HDC dc) { paint(dc); }, result))
        return true;
    // The picture's place depends on the whole box, so all of it is redrawn; paint() fills the
    // background itself, hence no erasing.
    if (message == WM_SIZE)
        InvalidateRect(hwnd(), nullptr, FALSE);
    return false;
}

} // namespace vk2l::win
