/*
 * Shows the program's questions, messages and file dialogs and turns their results into plain
 * answers, paths or lists. The WinPlayer methods that open one run it through thread_.call and
 * wait for its result. Short texts go to the system's message box; long ones, and those with
 * details, a check box or Save and Discard, go to showTaskBox(). Cancelled file dialogs give an
 * empty result. runTask() hands work to ProgressDialog, whose window then owns the boxes while it
 * is visible.
 */
#include "win/win_player.h"

#include "views/long_message.h"
#include "views/window_texts.h"
#include "win/progress_dialog.h"
#include "win/wide.h"

#include <commctrl.h>
#include <commdlg.h>
#include <shobjidl.h>

namespace vk2l::win {

namespace {

// The longest text the system's box shows whole on a screen of the least height Windows runs on.
constexpr std::size_t boxLines = 30;

std::string joinedLines(const std::vector<std::string>& lines)
{
    std::string joined;
    // The separator depends on what is joined so far, so empty lines at the start add nothing: "",
    // "a", "b" gives a and b on two lines.
    for (const std::string& line : lines)
        joined += (joined.empty() ? "" : "\r\n") + line;
    return joined;
}

// The button IDs of Save and Discard; Cancel is the system's IDCANCEL.
enum : int { SaveButton = 1000, DiscardButton };

} // namespace

Player::Answer showTaskBox(HWND owner, Player::Kind kind, const TaskBoxParts& parts, Player::Buttons buttons,
                           bool* dontShowAgain)
{
    // Both tables are indexed by the value of kind, so their order has to follow that enum.
    static const wchar_t* const captions[] = {L"Warning", L"Error", L"Information", L"Confirm"};
    static const PCWSTR icons[] = {TD_WARNING_ICON, TD_ERROR_ICON, TD_INFORMATION_ICON, TD_INFORMATION_ICON};
    // config only points to these strings, so they must live until TaskDialogIndirect returns.
    const std::wstring content = editLines(parts.text);
    const std::wstring details = editLines(parts.details);
    const std::wstring check = wide(texts::dontShowAgain);
    static const TASKDIALOG_BUTTON saveDiscard[] = {{SaveButton, L"&Save"}, {DiscardButton, L"&Discard"}};
    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof config;
    config.hwndParent = owner;
    // Allows Escape and the title bar's close even without a Cancel button; both then come back as
    // IDCANCEL.
    config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_SIZE_TO_CONTENT;
    config.pszWindowTitle = captions[static_cast<int>(kind)];
    config.pszMainIcon = icons[static_cast<int>(kind)];
    config.pszContent = content.c_str();
    if (!details.empty()) {
        config.pszExpandedInformation = details.c_str();
        // Opened below the buttons: however long the details, the question and its buttons stay
        // where they were, on the screen.
        config.dwFlags |= TDF_EXPAND_FOOTER_AREA;
    }
    if (dontShowAgain != nullptr)
        config.pszVerificationText = check.c_str();
    switch (buttons) {
    case Player::Buttons::Ok:
        config.dwCommonButtons = TDCBF_OK_BUTTON;
        config.nDefaultButton = IDOK;
        break;
    case Player::Buttons::YesNo:
    case Player::Buttons::YesNoDefaultNo:
        config.dwCommonButtons = TDCBF_YES_BUTTON | TDCBF_NO_BUTTON;
        config.nDefaultButton = buttons == Player::Buttons::YesNoDefaultNo ? IDNO : IDYES;
        break;
    case Player::Buttons::SaveDiscardCancel:
        config.pButtons = saveDiscard;
        config.cButtons = 2;
        config.dwCommonButtons = TDCBF_CANCEL_BUTTON;
        config.nDefaultButton = SaveButton;
        break;
    }
    int pressed = 0;
    BOOL ticked = FALSE;
    // A box that cannot be shown counts as closed without a choice: Ok for an Ok box, Cancel or No
    // for the others. ticked stays FALSE then.
    if (FAILED(TaskDialogIndirect(&config, &pressed, nullptr, dontShowAgain != nullptr ? &ticked : nullptr)))
        pressed = IDCANCEL;
    if (dontShowAgain != nullptr)
        *dontShowAgain = ticked != FALSE;
    switch (pressed) {
    case IDOK: return Player::Answer::Ok;
    case IDYES:
    // Save and Discard have no answers of their own: they are reported as Yes and No.
    case SaveButton: return Player::Answer::Yes;
    case IDNO:
    case DiscardButton: return Player::Answer::No;
    default:
        // Escape and the title bar's close: No where the box has no Cancel, as the system's boxes do.
        if (buttons == Player::Buttons::Ok)
            return Player::Answer::Ok;
        return buttons == Player::Buttons::SaveDiscardCancel ? Player::Answer::Cancel : Player::Answer::No;
    }
}

Player::Answer showBox(HWND owner, Player::Kind kind, const std::string& text, Player::Buttons buttons)
{
    static constexpr struct {
        const wchar_t* caption;
        UINT icon;
    } looks[] = {
        {L"Warning", MB_ICONWARNING},
        {L"Error", MB_ICONERROR},
        {L"Information", MB_ICONINFORMATION},
        {L"Confirm", MB_ICONQUESTION},
    };
    // Indexed by kind as in showTaskBox(), so the rows keep the same order.
    const auto& look = looks[static_cast<int>(kind)];
    // 30 lines still go to the message box; 31 go to the task dialog.
    if (const std::vector<std::string> lines = messageLines(text); lines.size() > boxLines) {
        // A text longer than a box can show, as a task dialog of the same kind, title and buttons
        // that fits: the first lines and the question, the rest in its details, which expand on
        // request.
        const LongMessage parts = splitLongMessage(lines);
        return showTaskBox(owner, kind, {joinedLines(parts.head) + "\r\n\r\n" + parts.last, joinedLines(parts.details)},
                           buttons);
    }
    // The system's message box has no Save, Discard and Cancel: a task dialog with those three.
    if (buttons == Player::Buttons::SaveDiscardCancel)
        return showTaskBox(owner, kind, {text, {}}, buttons);
    const std::wstring shown = editLines(text);
    // MB_TASKMODAL disables the thread's top-level windows even when owner is null.
    UINT style = look.icon | MB_TASKMODAL;
    if (buttons == Player::Buttons::Ok)
        style |= MB_OK;
    else
        style |= MB_YESNO | (buttons == Player::Buttons::YesNoDefaultNo ? MB_DEFBUTTON2 : MB_DEFBUTTON1);
    // The system's box wraps its text to the screen and scrolls nothing off it.
    switch (MessageBoxW(owner, shown.c_str(), look.caption, style)) {
    case IDOK: return Player::Answer::Ok;
    case IDYES: return Player::Answer::Yes;
    case IDNO: return Player::Answer::No;
    // Reached when the box could not be shown: a question then counts as answered No.
    default: return buttons == Player::Buttons::Ok ? Player::Answer::Ok : Player::Answer::No;
    }
}

// Turns "Lists|*.vk2l" into the form the file dialogs read: "Lists", NUL, "*.vk2l", then two NULs,
// one ending the last string and one the list.
std::wstring dialogFilter(const std::string& filter)
{
    std::wstring result = wide(filter);
    for (wchar_t& c : result)
        if (c == L'|')
            c = L'\0';
    result.append(2, L'\0');
    return result;
}

HWND WinPlayer::dialogOwner() const
{
    // A progress dialog still waiting to appear is passed over, since a box should not be owned by
    // a hidden window.
    if (HWND progress = ProgressDialog::current(); progress != nullptr && IsWindowVisible(progress))
        return progress;
    return window_;
}

Player::Answer WinPlayer::showMessage(Kind kind, const std::string& text, Buttons buttons)
{
    // The owner is looked up inside the call, when the box is about to open, and not when the
    // caller asks. Capturing by reference works because the caller waits for the answer.
    return thread_.call([&] { return showBox(dialogOwner(), kind, text, buttons); });
}

Player::Answer showBoxWithDetails(HWND owner, Player::Kind kind, const std::string& text, const std::string& details,
                                  Player::Buttons buttons)
{
    // The last argument says whether the text fits into the box whole.
    const ExpandableMessage parts = expandableMessage(text, details, messageLines(text).size() <= boxLines);
    return showTaskBox(owner, kind, {parts.shown, parts.details}, buttons);
}

Player::Answer WinPlayer::showMessageWithDetails(Kind kind, const std::string& text, const std::string& details,
                                                 Buttons buttons)
{
    return thread_.call([&] { return showBoxWithDetails(dialogOwner(), kind, text, details, buttons); });
}

bool WinPlayer::showSuccess(const std::string& text)
{
    // The answer is the check box's state: true when no more such messages are wanted. The Ok
    // itself tells nothing.
    return thread_.call([&] {
        bool silence = false;
        showTaskBox(dialogOwner(), Kind::Information, {text, {}}, Buttons::Ok, &silence);
        return silence;
    });
}

std::optional<std::filesystem::path> WinPlayer::chooseFolder(const std::string& title,
                                                            const std::filesystem::path& startFolder)
{
    return thread_.call([&]() -> std::optional<std::filesystem::path> {
        IFileOpenDialog* dialog = nullptr;
        if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&dialog))))
            return std::nullopt;
        std::optional<std::filesystem::path> chosen;
        DWORD options = 0;
        dialog->GetOptions(&options);
        // The dialog's own options are kept and added to. FOS_FORCEFILESYSTEM limits the choice to
        // items with a real path, which SIGDN_FILESYSPATH needs below.
        dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST);
        dialog->SetTitle(wide(title).c_str());
        IShellItem* start = nullptr;
        // A start folder that cannot be resolved, such as a deleted one, is passed over, and the
        // dialog opens where it would by itself.
        if (!startFolder.empty()
            && SUCCEEDED(SHCreateItemFromParsingName(startFolder.wstring().c_str(), nullptr, IID_PPV_ARGS(&start)))) {
            dialog->SetFolder(start);
            start->Release();
        }
        // Cancel comes back as a failure code, so chosen stays empty.
        if (SUCCEEDED(dialog->Show(dialogOwner()))) {
            IShellItem* item = nullptr;
            if (SUCCEEDED(dialog->GetResult(&item))) {
                PWSTR path = nullptr;
                if (SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &path))) {
                    chosen = std::filesystem::path(path);
                    // The path has been copied by now; the shell's string belongs to the caller
                    // and is freed with the COM allocator.
                    CoTaskMemFree(path);
                }
                item->Release();
            }
        }
        dialog->Release();
        return chosen;
    });
}

std::optional<std::filesystem::path> WinPlayer::chooseFile(const std::string& title, const std::string& filter,
                                                          FileDialog kind)
{
    return thread_.call([&]() -> std::optional<std::filesystem::path> {
        const std::wstring filters = dialogFilter(filter);
        const std::wstring caption = wide(title);
        // Both input and output: its leading NUL means that no file name is suggested. nMaxFile
        // counts characters, not bytes.
        std::wstring file(32768, L'\0');
        OPENFILENAMEW dialog{};
        dialog.lStructSize = sizeof dialog;
        dialog.hwndOwner = dialogOwner();
        dialog.lpstrFilter = filters.c_str();
        dialog.lpstrFile = file.data();
        dialog.nMaxFile = static_cast<DWORD>(file.size());
        dialog.lpstrTitle = caption.c_str();
        // Appended when the player types a name without an extension.
        dialog.lpstrDefExt = L"vk2l";
        // OFN_NOCHANGEDIR puts the process's current folder back after browsing, so relative paths
        // keep their meaning. Opening demands an existing file; saving asks before it replaces
        // one.
        dialog.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR
                     | (kind == FileDialog::Open ? OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST : OFN_OVERWRITEPROMPT);
        const BOOL chosen = kind == FileDialog::Open ? GetOpenFileNameW(&dialog) : GetSaveFileNameW(&dialog);
        if (!chosen)
            return std::nullopt;
        // Built from c_str() to stop at the first NUL; the string itself keeps its full length.
        return std::filesystem::path(file.c_str());
    });
}

std::vector<std::filesystem::path> WinPlayer::chooseFiles(const std::string& title, const std::string& filter,
                                                      const std::filesystem::path& startFolder)
{
    return thread_.call([&] {
        std::vector<std::filesystem::path> files;
        const std::wstring filters = dialogFilter(filter);
        const std::wstring caption = wide(title);
        const std::wstring start = startFolder.wstring();
        // Holds the whole selection. If it does not fit, the call fails and the list is empty, as
        // after Cancel.
        std::wstring buffer(65536, L'\0');
        OPENFILENAMEW dialog{};
        dialog.lStructSize = sizeof dialog;
        dialog.hwndOwner = dialogOwner();
        dialog.lpstrFilter = filters.c_str();
        dialog.lpstrFile = buffer.data();
        dialog.nMaxFile = static_cast<DWORD>(buffer.size());
        dialog.lpstrTitle = caption.c_str();
        dialog.lpstrInitialDir = start.empty() ? nullptr : start.c_str();
        dialog.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_ALLOWMULTISELECT;
        if (!GetOpenFileNameW(&dialog))
            return files;
        // One file: its path. Several: the folder, then each name, each ended by a NUL.
        const wchar_t* at = buffer.c_str();
        const std::filesystem::path first(at);
        at += wcslen(at) + 1;
        // A second NUL right after the first string means a single file, so first is its full
        // path. Otherwise first is the folder: "C:\Mods", "a.zip" and "b.zip" give C:\Mods\a.zip
        // and C:\Mods\b.zip.
        if (*at == L'\0')
            return std::vector<std::filesystem::path>{first};
        for (; *at != L'\0'; at += wcslen(at) + 1)
            files.push_back(first / at);
        return files;
    });
}

TaskEnd WinPlayer::runTask(const std::string& title, const std::function<void(Progress&)>& work)
{
    // Passes itself as the asker, so a close during the work is put to the player through these
    // same boxes.
    return ProgressDialog::run(window_, title, work, ProgressDialog::defaultShowAfter, this);
}

} // namespace vk2l::win
