// Adds numbered lines to an activity log, as a second launcher writing at the same time would:
// waits until the file GO exists (so that two of them start together), then adds "NAME 0" to
// "NAME COUNT-1" (each followed by PAD dots, so that few lines fill the file), each through the
// log's own writer. Exit 1 when a line did not reach the file.
//
//   vk2l_log_writer LOGFILE GO NAME COUNT PAD

#include "session/activity_log.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: vk2l_log_writer LOGFILE GO NAME COUNT PAD\n");
        return 2;
    }
    const std::filesystem::path go = std::filesystem::u8path(argv[2]);
    for (int wait = 0; wait < 2000 && !std::filesystem::exists(go); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    vk2l::ActivityLog log(std::filesystem::u8path(argv[1]));
    const long count = std::stol(argv[4]);
    const std::string padding(std::stoul(argv[5]), '.');
    for (long i = 0; i < count; ++i)
        log.add(std::string(argv[3]) + " " + std::to_string(i) + padding);
    if (const auto failure = log.takeWriteFailure()) {
        std::fprintf(stderr, "%s\n", failure->c_str());
        return 1;
    }
    return 0;
}
