#include "platform/fs/unique_handle.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace vk2l {

#ifdef _WIN32

UniqueHandle::Native UniqueHandle::none() { return INVALID_HANDLE_VALUE; }

bool UniqueHandle::valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }

void UniqueHandle::reset(Native handle) noexcept
{
    if (valid())
        CloseHandle(handle_);
    handle_ = handle;
}

#else

UniqueHandle::Native UniqueHandle::none() { return -1; }

bool UniqueHandle::valid() const { return handle_ >= 0; }

void UniqueHandle::reset(Native handle) noexcept
{
    // A close interrupted by a signal has still released the descriptor on Linux: never retried.
    if (valid())
        ::close(handle_);
    handle_ = handle;
}

#endif

} // namespace vk2l
