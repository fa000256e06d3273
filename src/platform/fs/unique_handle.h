#pragma once

#include <utility>

namespace vk2l {

// One open file, folder or pipe end of the system, closed when the object goes: a descriptor on
// POSIX, a HANDLE on Windows. Every path out of a function closes what it opened without a close
// written on each of them; release() hands the handle on to whatever takes it over (a DIR
// stream, a FileStream).
class UniqueHandle {
public:
#ifdef _WIN32
    using Native = void*;
#else
    using Native = int;
#endif
    // What no handle is: -1 on POSIX, INVALID_HANDLE_VALUE on Windows (where some calls give a
    // null handle instead, which counts as none too).
    static Native none();

    UniqueHandle() = default;
    explicit UniqueHandle(Native handle) : handle_(handle) {}
    ~UniqueHandle() { reset(); }
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept
    {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    Native get() const { return handle_; }
    bool valid() const;
    explicit operator bool() const { return valid(); }

    // No longer owned: the caller closes it (or something it gave it to does).
    Native release() noexcept { return std::exchange(handle_, none()); }
    // Closes the handle held, if any, and holds this one.
    void reset(Native handle = none()) noexcept;

private:
    Native handle_ = none();
};

} // namespace vk2l
