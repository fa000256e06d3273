#include "support/recorded_start.h"

#include <chrono>
#include <fstream>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace vk2l::test {

namespace fs = std::filesystem;

RecordedStart::RecordedStart(const TempFolder& folder) : record_(folder / "start-record")
{
#ifdef _WIN32
    environment_ = std::make_unique<ScopedEnvironment>("VK2L_FAKE_GAME_RECORD", record_);
#else
    const std::string script = folder.write("recording-runner", "#!/bin/sh\n"
                                                                "{ echo \"argc=$#\"; for a in \"$@\"; do echo \"arg=$a\"; done; "
                                                                "echo \"cwd=$(pwd)\"; } > '" + record_ + "'\n"
                                                                "touch '" + record_ + ".done'\n");
    ::chmod(script.c_str(), 0755);
    environment_ = std::make_unique<ScopedEnvironment>("VK2L_GAME_RUNNER", script);
#endif
}

RecordedStart::~RecordedStart() = default;

void RecordedStart::placeGame(const fs::path& path) const
{
#ifdef _WIN32
    // The recording program lies beside the test program that uses it.
    wchar_t self[MAX_PATH * 4];
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH * 4);
    fs::copy_file(fs::path(std::wstring(self, length)).parent_path() / "vk2l_fake_game.exe", path,
                  fs::copy_options::overwrite_existing);
#else
    if (!fs::exists(path))
        std::ofstream(path) << "MZ";
#endif
}

std::string RecordedStart::record() const
{
    for (int i = 0; i < 500 && !fs::exists(record_ + ".done"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return fs::exists(record_) ? readFile(record_) : std::string();
}

void RecordedStart::forget() const
{
    // The last start may still be writing its record: a record removed under it would come back
    // and pass for the next start's.
    (void)record();
    fs::remove(record_ + ".done");
    fs::remove(record_);
}

} // namespace vk2l::test
