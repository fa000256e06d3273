#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace vk2l {

// A folder opened in the desktop's file manager, watched until the opener says how it went.
// On Linux the opener is the desktop's own, xdg-open (searched in PATH), started with an argument
// vector: it picks the file manager, and a desktop with no program for folders makes it end with
// a failure status soon after it starts, without a window. That end is what ended() reports, so
// the window can say so instead of doing nothing. (Windows opens folders through Explorer in the
// window itself, where the shell's call answers at once.)
class FolderOpener {
public:
    FolderOpener() = default;
    FolderOpener(const FolderOpener&) = delete;
    FolderOpener& operator=(const FolderOpener&) = delete;
    // An opener still running is left to run (it may be the file manager itself), and its end is
    // collected in the background so that it leaves no zombie.
    ~FolderOpener();

    // Starts the opener on folder: empty, or why nothing could be started.
    std::string start(const std::filesystem::path& folder);
    // Nothing while the opener runs; once it has ended, "" when it opened the folder, else why not.
    std::optional<std::string> ended();

private:
    long process_ = -1;
};

} // namespace vk2l
