#pragma once

#include "mods/file_winners.h"
#include "win/button.h"
#include "win/edit.h"
#include "win/label.h"
#include "win/layout.h"
#include "win/list_view.h"
#include "win/pane.h"

#include <memory>

namespace vk2l::win {

// "Files...": every file the ticked mods supply, its winner, the mods it overrides and whether
// it replaces a game file, with a filter over the paths and a count. Modal to the window while it
// is open: the ticks and the order it shows cannot change under it.
class FilesView : public Pane {
public:
    enum Id : int { FilesFilter = 5001, FilesTable, FilesCount };
    // Shows the view over owner and returns when the player closes it (Close, Escape, the title
    // bar). shown, when set, runs once the view is on the screen (a test looks at it there).
    static void run(HWND owner, FileWinners winners, const std::function<void(FilesView&)>& shown = {});

    Edit filterEdit;
    ListView table;
    Label countLabel;
    Button closeButton;

protected:
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    explicit FilesView(FileWinners winners) : winners_(std::move(winners)) {}
    void filter();
    FileWinners winners_;
    std::unique_ptr<Box> layout_;
    bool closed_ = false;
};

} // namespace vk2l::win
