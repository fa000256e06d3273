/*
 * Runs a real launcher window over a folder tree of its own and plays the person in front of it. A
 * test queues its answers on the player, calls start(), drives the controls with the messages that
 * a click or key ends in, and reads texts and states back; close() has to come before another
 * start(). A task's work runs through the progress dialog with Pausing in between, which can stop
 * the work once at a chosen point and press Cancel from the worker's side. Boxes asked for on the
 * worker are answered on the window's thread.
 */
#include "window_fixture.h"

#include "launch/backup_restore.h"
#include "launch/launcher_settings.h"
#include "platform/store/registry.h"
#include "sample_game.h"
#include "win/progress_dialog.h"
#include "win/wide.h"

#include <commctrl.h>
#include <objbase.h>
#include <wincodec.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace vk2l::test {

namespace {

// Once per test program: the common controls 6 classes and COM for the pickers and pictures.
struct WindowSystem {
    WindowSystem()
    {
        // The awareness is set before the windows are made, since Windows fixes it for a window
        // when the window is created.
        SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES | ICC_TAB_CLASSES
                                                           | ICC_BAR_CLASSES | ICC_PROGRESS_CLASS};
        InitCommonControlsEx(&controls);
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    }
};

// A static local is built on the first call only, so this may be called from wherever the window
// system is needed. COM is entered for the thread of that first call.
void windowSystem() { static WindowSystem once; }

} // namespace

Player::Answer WindowPlayer::showMessage(Kind kind, const std::string& text, Buttons buttons)
{
    // Asked from the worker, answered on the window's thread, as the real boxes are.
    const Answer answer = thread_.call([&] { return ScriptedPlayer::showMessage(kind, text, buttons); });
    // Raised only after the answer is there: Pausing watches this count from the worker's thread
    // to learn that the question about closing has been answered.
    ++boxesAnswered_;
    return answer;
}

// The work's progress passed on to the dialog's task; at the test's point the player presses
// Cancel (or Escape) in the dialog, on the window's thread, and the work waits until the stop
// has come through.
class WindowPlayer::Pausing : public Progress {
public:
    Pausing(Progress& real, WindowPlayer& player, PausePoint point) : real_(real), player_(player), point_(std::move(point)) {}
    void stage(const std::string& what, std::uint64_t total) override
    {
        // The figures are stored first, so the test's point is judged by the new ones, and the
        // dialog is told last, so a pause comes before it shows this step. Setting done_ and
        // bytes_ to 0 keeps the last stage's figures from meeting the point in a new stage.
        stage_ = what;
        total_ = total;
        done_ = bytes_ = 0;
        pauseWhenDue();
        real_.stage(what, total);
    }
    void advance(std::uint64_t done) override
    {
        done_ = done;
        pauseWhenDue();
        real_.advance(done);
    }
    void bytes(std::uint64_t done, std::uint64_t total) override
    {
        bytes_ = done;
        pauseWhenDue();
        real_.bytes(done, total);
    }
    bool stopRequested() const override { return real_.stopRequested(); }

private:
    // Runs on the worker's thread, within a progress report, so the work stands still for as long
    // as this takes. An empty point means that no pause was asked for, and the report simply goes
    // through.
    void pauseWhenDue()
    {
        if (!point_ || !point_(stage_, done_, total_, bytes_))
            return;
        // Cleared before anything else, so the pause happens once even if the point's condition
        // stays true for later reports.
        point_ = nullptr;
        WindowPlayer& player = player_;
        Pressed& pressed = player.pressed_;
        pressed.reached = true;
        // The dialog appears on the window's thread; the player waits for it as he would.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        HWND dialog = nullptr;
        // The dialog is made on another thread and may not exist yet, or not be visible yet. The
        // limit of 20 seconds is shared by the waits below; if it runs out here, reached is set
        // but dialogShown is not.
        while ((dialog = win::ProgressDialog::current()) == nullptr || !IsWindowVisible(dialog)) {
            if (std::chrono::steady_clock::now() > until)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        pressed.dialogShown = true;
        pressed.windowDisabled = !IsWindowEnabled(player.window_);
        HWND cancel = GetDlgItem(dialog, IDCANCEL);
        if (player.cancelKey_ == CancelKey::CloseWindow) {
            // The window's close while the work runs asks; the work goes on until it is answered,
            // and on only when the answer was No.
            const int answeredBefore = player.boxesAnswered_.load();
            // Posted, because the worker must not be held inside the window's handling of the
            // close; it watches the count of answered boxes.
            PostMessageW(player.window_, WM_CLOSE, 0, 0);
            while (player.boxesAnswered_.load() == answeredBefore && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            // The count rises a moment before the answer can turn into a stop. The stop gets 200
            // ms to come through; if it hasn't by then, the answer is taken as No and the work
            // goes on.
            for (const auto settle = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
                 !real_.stopRequested() && std::chrono::steady_clock::now() < settle;)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            if (!real_.stopRequested())
                return;
        } else if (player.cancelKey_ == CancelKey::Button) {
            // What a click on it ends in: its BN_CLICKED to the dialog.
            PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
        } else {
            // Through the dialog's own message loop, as a key press arrives.
            PostMessageW(cancel, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
            // The low word is the repeat count, 1, and the next byte the scan code of Escape, also
            // 1. The release has bits 30 and 31 set as well, for a key that was down and is being
            // let go.
            PostMessageW(cancel, WM_KEYUP, VK_ESCAPE, static_cast<LPARAM>(0xC0010001));
        }
        while (!real_.stopRequested() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // What the dialog says now, read on its thread.
        player.thread_.call([&player, dialog] {
            wchar_t text[512] = {};
            GetDlgItemTextW(dialog, win::ProgressDialog::TextId, text, 512);
            player.pressed_.textAfter = win::narrow(text);
            player.pressed_.cancelGreyedAfter = !IsWindowEnabled(GetDlgItem(dialog, IDCANCEL));
            return 0;
        });
    }
    Progress& real_;
    WindowPlayer& player_;
    PausePoint point_;
    std::string stage_;
    std::uint64_t total_ = 0, done_ = 0, bytes_ = 0;
};

TaskEnd WindowPlayer::runTask(const std::string& title, const std::function<void(Progress&)>& work)
{
    // Taken out of the player, so a point holds for one task. The next task runs without a pause
    // unless the test sets a new point; Pausing then only passes the reports on.
    PausePoint point = std::exchange(point_, nullptr);
    return win::ProgressDialog::run(
        window_, title,
        [&](Progress& real) {
            Pausing pausing(real, *this, point);
            work(pausing);
        },
        std::chrono::milliseconds(0), this);
}

// The comma expression calls windowSystem() first and then yields the path for settings.
// LOCALAPPDATA points below root too, so what is written there stays in the test's own tree.
WindowFixture::WindowFixture()
    : settings((windowSystem(), root / "registry")), localAppData("LOCALAPPDATA", root / "state")
{
    root.write("Launcher/vk2l.exe", "");
    root.write("Launcher/Manual/manual.html",
               "<html><head><title>x</title></head><body><h1>Velkaranth 2 MOD Launcher</h1>"
               "<p>Test <b>manual</b> &amp; more.</p><ul><li>One</li><li>Two</li></ul></body></html>");
    root.makeFolder("Mods");
}

// A test that called close() itself has left window null, and nothing is closed twice.
WindowFixture::~WindowFixture()
{
    if (window)
        close();
}

// Brings about by direct calls what the window's folder and backup buttons would: a game, its
// backup and the stored folders. Call it before start(), which reads them. A failed backup leaves
// this function at once, with nothing stored.
void WindowFixture::installBackedUpGame(const RecordedStart& runner, bool settingsFile)
{
    sample::GameOptions options;
    options.settingsFile = settingsFile;
    sample::makeGame(gameDir(), options);
    runner.placeGame(gameDir() / "morva2.exe");
    ASSERT_EQ(Backup({gameDir(), "EN", launcherDir(), {}}).result, GameResult::Done);
    TRegistry store;
    store.OpenKey(launcherKey(), true);
    store.WriteString(setting::VK2InstallDir, gameDir().string());
    store.WriteString(setting::MODDir, modDir().string());
    store.WriteString(setting::VK2Language, "EN");
}

win::LauncherWindow& WindowFixture::start()
{
    window = std::make_unique<win::LauncherWindow>(player, root / "Launcher/vk2l.exe");
    // The player needs the handle before startUp(), which may already show a box. The pump
    // afterwards handles what the start has posted, so the caller gets a settled window. The
    // reference is good until close().
    player.setWindow(window->hwnd());
    window->startUp(SW_SHOWNORMAL);
    pumpMessages(0, window.get());
    return *window;
}

void WindowFixture::close()
{
    // Sent, so the close has been handled on return and IsWindow can tell at once whether it was
    // refused. The object goes only after its handle has been checked.
    SendMessageW(window->hwnd(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window->hwnd())) << "the window did not close";
    window.reset();
    // The WM_QUIT its end posted is not for the next window.
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        ;
}

void click(HWND button, bool shift)
{
    BYTE keys[256];
    GetKeyboardState(keys);
    const BYTE before = keys[VK_SHIFT];
    // 0x80 is the bit for a key held down. It is put into this thread's keyboard state, where the
    // button's handler finds it; the send returns after the handler is done, so the old state can
    // be put back at once.
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(keys);
    // What a click ends in: the button's BN_CLICKED to its parent.
    SendMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
    keys[VK_SHIFT] = before;
    SetKeyboardState(keys);
}

void tickMod(win::LauncherWindow& window, const std::string& name)
{
    HWND list = window.modPage.modList.hwnd();
    const auto names = window.session().modNames();
    const auto found = std::find(names.begin(), names.end(), name);
    ASSERT_NE(found, names.end()) << name;
    // The place in the session's names isn't the place in the table, so rowOf translates it. A
    // negative row means that the mod isn't shown and cannot be ticked by key.
    const int row = window.modPage.modList.rowOf(static_cast<std::size_t>(found - names.begin()));
    ASSERT_GE(row, 0) << name << " is not shown";
    window.modPage.modList.setCurrentRow(row);
    SetFocus(list);
    // Space ticks the current row, as the player's key does.
    SendMessageW(list, WM_KEYDOWN, VK_SPACE, 0);
    SendMessageW(list, WM_KEYUP, VK_SPACE, 0);
}

std::vector<std::string> tickedMods(win::LauncherWindow& window)
{
    std::vector<std::string> ticked;
    win::ListView& list = window.modPage.modList;
    for (int row = 0; row < list.rowCount(); ++row)
        if (list.ticked(row))
            ticked.push_back(window.state().Mods[list.itemAt(row)].Name);
    // Sorted by name, so that the table's present order doesn't matter to the tests.
    std::sort(ticked.begin(), ticked.end());
    return ticked;
}

std::string memoText(win::LauncherWindow& window)
{
    std::string text = window.modPage.readmePanel.text();
    std::string lines;
    // Drops a '\r' only where '\n' follows: "a\r\nb" becomes "a\nb", and a '\r' on its own stays.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            lines += text[i];
    return lines;
}

std::vector<std::string> logLines(win::LauncherWindow& window)
{
    std::vector<std::string> lines;
    const std::string text = window.modPage.logPanel.text();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        if (!line.empty()) {
            // Whatever stands before the first two blanks is cut off, so "12:00  Game started"
            // gives "Game started". A line without two blanks is kept whole, and empty lines are
            // left out.
            const std::size_t gap = line.find("  ");
            lines.push_back(gap == std::string::npos ? line : line.substr(gap + 2));
        }
        start = end + 2;
    }
    return lines;
}

std::string lastLogLine(win::LauncherWindow& window)
{
    const std::vector<std::string> lines = logLines(window);
    return lines.empty() ? std::string() : lines.back();
}

// Lets a failed comparison print the buttons in words, such as "launch 1, backup 0, restore 1".
std::ostream& operator<<(std::ostream& out, const Buttons& buttons)
{
    return out << "launch " << buttons.launch << ", backup " << buttons.backup << ", restore " << buttons.restore;
}

Buttons buttonsOf(win::LauncherWindow& window)
{
    return {window.modPage.launchButton.enabled(), window.modPage.backupButton.enabled(),
            window.modPage.restoreButton.enabled()};
}

void pumpMessages(int milliseconds, win::LauncherWindow* window)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    // The body runs at least once: with 0 milliseconds it handles what is waiting and returns
    // without sleeping.
    do {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            // As in the program's own loop, the window sees a message first; one that it has used
            // up isn't dispatched again.
            if (window != nullptr && win::preTranslate(*window, message))
                continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (milliseconds > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (std::chrono::steady_clock::now() < until);
}

void pressKey(win::LauncherWindow& window, WPARAM key, Modifiers modifiers)
{
    BYTE keys[256];
    GetKeyboardState(keys);
    BYTE before[256];
    std::copy(std::begin(keys), std::end(keys), std::begin(before));
    // The general and the left-hand code are set together, so a handler that asks for either sees
    // the key. Keys not asked for are cleared, whatever the real keyboard says.
    keys[VK_CONTROL] = keys[VK_LCONTROL] = modifiers.control ? 0x80 : 0;
    keys[VK_SHIFT] = keys[VK_LSHIFT] = modifiers.shift ? 0x80 : 0;
    keys[VK_MENU] = keys[VK_LMENU] = modifiers.alt ? 0x80 : 0;
    SetKeyboardState(keys);
    // Other programs of the test run may have taken the desktop's active window meanwhile: the
    // player comes back to this one first, which puts the focus back where it was.
    if (GetActiveWindow() != window.hwnd()) {
        SetForegroundWindow(window.hwnd());
        SetActiveWindow(window.hwnd());
    }
    // Asked only after the window is active again, since a thread whose window lost activation may
    // have no focus window.
    HWND focus = GetFocus();
    const UINT scan = MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC);
    const LPARAM context = modifiers.alt ? (1 << 29) : 0;
    // As the keyboard delivers it: to the focus, through the window's own loop; F10 and every
    // key with Alt as system keys.
    const bool system = modifiers.alt || key == VK_F10;
    // Repeat count 1 in the low word, the scan code from bit 16, and bit 29 set when Alt is down.
    // Escape without Alt gives 0x00010001.
    PostMessageW(focus, system ? WM_SYSKEYDOWN : WM_KEYDOWN, key, static_cast<LPARAM>(1 | (scan << 16)) | context);
    pumpMessages(0, &window);
    // The focus is asked for anew: the key press has been handled by now and may have moved it,
    // and the release belongs to the control that has it now.
    PostMessageW(GetFocus(), system ? WM_SYSKEYUP : WM_KEYUP, key,
                 static_cast<LPARAM>(1 | (scan << 16) | (3u << 30)) | context);
    pumpMessages(0, &window);
    SetKeyboardState(before);
}

std::string jpegBytes(int width, int height, std::uint32_t colour)
{
    windowSystem();
    IWICImagingFactory* factory = nullptr;
    IStream* stream = nullptr;
    IWICBitmapEncoder* encoder = nullptr;
    IWICBitmapFrameEncode* frame = nullptr;
    std::string bytes;
    // Each step runs only if the one before it succeeded. After a failure the pointers made so far
    // are still released below, and the result is an empty string.
    if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory)))
        && SUCCEEDED(CreateStreamOnHGlobal(nullptr, TRUE, &stream))
        && SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatJpeg, nullptr, &encoder))
        && SUCCEEDED(encoder->Initialize(stream, WICBitmapEncoderNoCache))
        && SUCCEEDED(encoder->CreateNewFrame(&frame, nullptr)) && SUCCEEDED(frame->Initialize(nullptr))
        && SUCCEEDED(frame->SetSize(static_cast<UINT>(width), static_cast<UINT>(height)))) {
        WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
        frame->SetPixelFormat(&format);
        std::vector<BYTE> pixels(static_cast<std::size_t>(width) * 3 * static_cast<std::size_t>(height));
        for (std::size_t i = 0; i + 2 < pixels.size(); i += 3) {
            // The format wants blue, green, red, while colour holds red highest: 0x102030 is
            // stored as 30, 20, 10. The rows have no padding, so a 2 by 2 picture takes 12 bytes.
            pixels[i] = static_cast<BYTE>(colour & 0xFF);
            pixels[i + 1] = static_cast<BYTE>((colour >> 8) & 0xFF);
            pixels[i + 2] = static_cast<BYTE>((colour >> 16) & 0xFF);
        }
        frame->WritePixels(static_cast<UINT>(height), static_cast<UINT>(width) * 3, static_cast<UINT>(pixels.size()),
                           pixels.data());
        // The frame has to be committed before its encoder; only then is the stream's size that of
        // the whole picture.
        frame->Commit();
        encoder->Commit();
        STATSTG stat{};
        stream->Stat(&stat, STATFLAG_NONAME);
        bytes.resize(static_cast<std::size_t>(stat.cbSize.QuadPart));
        LARGE_INTEGER zero{};
        // Writing has left the stream's position behind the data, so it goes back to the start
        // before the reading.
        stream->Seek(zero, STREAM_SEEK_SET, nullptr);
        ULONG read = 0;
        stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
        bytes.resize(read);
    }
    // Released in the reverse order of their making. The stream's memory goes with it, which is
    // why the bytes were copied out before.
    for (IUnknown* object : std::initializer_list<IUnknown*>{frame, encoder, stream, factory})
        if (object != nullptr)
            object->Release();
    return bytes;
}

} // namespace vk2l::test
