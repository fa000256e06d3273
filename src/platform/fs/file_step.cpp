/*
 * Counts announced file changes and ends the process just before the one whose number the
 * environment gives.
 */
#include "platform/fs/file_step.h"

#include <atomic>
#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <unistd.h>
#endif

namespace vk2l {

namespace {

long stopAtStep()
{
    const char* text = std::getenv("VK2L_STOP_AT_STEP");
    if (text == nullptr)
        return 0;
    char* end = nullptr;
    const long step = std::strtol(text, &end, 10);
    // Text such as "3x", "-1" or "" gives 0, which turns the stop off.
    return end != text && *end == '\0' && step > 0 ? step : 0;
}

[[noreturn]] void endAsKilled()
{
#ifdef _WIN32
    TerminateProcess(GetCurrentProcess(), 137);
#else
    ::kill(::getpid(), SIGKILL);
#endif
    std::_Exit(137);
}

} // namespace

void beforeFileChange()
{
    // The environment is read once, at the first call.
    static const long stopAt = stopAtStep();
    static std::atomic<long> steps{0};
    if (stopAt > 0 && ++steps == stopAt)
        endAsKilled();
}

} // namespace vk2l
