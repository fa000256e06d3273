/*
 * Lets one process per store key own a named mutex and a message-only window, and sends later
 * starts to it. handOver() comes first: it claims the mutex or finds the owner's window and sends
 * it the file. When it returns false, listen() makes the receiving window. Its procedure copies a
 * received path, answers the sender and runs open_ from a posted message.
 */
#include "win/single_window.h"

#include "win/app_messages.h"
#include "win/wide.h"

#include <memory>

namespace vk2l::win {

namespace {

const wchar_t receiverClass[] = L"VK2LHandOver";
constexpr ULONG_PTR listFileData = 0x564B324C; // "VK2L"

// A name for kernel objects from the store's key: letters and digits kept, the rest as '_'.
std::wstring objectName(const std::string& storeKey)
{
    std::wstring name = L"VK2L-window-";
    // A backslash has a meaning of its own in kernel object names, so it must go: "Software\Game"
    // gives "VK2L-window-Software_Game".
    for (const wchar_t c : wide(storeKey))
        name += (c < 128 && iswalnum(c)) ? c : L'_';
    return name;
}

} // namespace

SingleWindow::SingleWindow(const std::string& storeKey) : name_(objectName(storeKey)) {}

SingleWindow::~SingleWindow()
{
    // The window goes first, as its procedure uses this object. DestroyWindow works only on the
    // thread that called listen().
    if (receiver_ != nullptr)
        DestroyWindow(receiver_);
    if (owner_ != nullptr)
        CloseHandle(owner_);
}

bool SingleWindow::handOver(const std::optional<std::filesystem::path>& listFile)
{
    // That the name exists is the sign, not who holds the lock, so the mutex is never acquired.
    // The handle stays open as long as this object lives.
    owner_ = CreateMutexW(nullptr, FALSE, (L"Local\\" + name_).c_str());
    if (owner_ == nullptr || GetLastError() != ERROR_ALREADY_EXISTS)
        return false;
    // The owner may still be making its window: it is given a moment to appear.
    HWND running = nullptr;
    // Up to 100 tries 50 ms apart, about 5 seconds in all.
    for (int i = 0; i < 100 && running == nullptr; ++i) {
        running = FindWindowExW(HWND_MESSAGE, nullptr, receiverClass, name_.c_str());
        if (running == nullptr)
            Sleep(50);
    }
    if (running == nullptr)
        return false; // an owner that has no window (it is ending): this start takes over
    if (listFile) {
        const std::wstring path = listFile->wstring();
        // The size is in bytes and includes the NUL: a path of 6 characters takes (6 + 1) * 2 =
        // 14.
        COPYDATASTRUCT data{listFileData, static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t)),
                            const_cast<wchar_t*>(path.c_str())};
        // The data is valid for the receiver only during this call, so it has to be sent, not
        // posted.
        SendMessageW(running, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
    }
    return true;
}

void SingleWindow::listen(std::function<void(const std::filesystem::path& file)> open)
{
    // Stored before the window exists, so a file that arrives at once finds it.
    open_ = std::move(open);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = receiverClass;
    windowClass.lpfnWndProc = procedure;
    RegisterClassExW(&windowClass);
    receiver_ = CreateWindowExW(0, receiverClass, name_.c_str(), 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                windowClass.hInstance, this);
}

LRESULT CALLBACK SingleWindow::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    auto* self = reinterpret_cast<SingleWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (message == WM_COPYDATA && self != nullptr) {
        const auto& data = *reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        if (data.dwData != listFileData || data.cbData < sizeof(wchar_t))
            return FALSE;
        std::wstring path(static_cast<const wchar_t*>(data.lpData), data.cbData / sizeof(wchar_t));
        // The length came from the byte count, so the string is cut at its first NUL: 14 bytes
        // give 7 characters, then 6.
        path.resize(wcsnlen(path.c_str(), path.size()));
        // Loaded once the sender is answered: it is not kept waiting for the boxes.
        PostMessageW(hwnd, RunQueued, 0, reinterpret_cast<LPARAM>(new std::filesystem::path(path)));
        return TRUE;
    }
    if (message == RunQueued && self != nullptr) {
        // Takes over the path allocated for the posted message and frees it after open_ has run.
        const std::unique_ptr<std::filesystem::path> file(reinterpret_cast<std::filesystem::path*>(lParam));
        if (self->open_)
            self->open_(*file);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace vk2l::win
