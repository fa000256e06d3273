#pragma once

namespace vk2l {

// While it lives, this thread's character conversions (those of libarchive among them) take text
// as UTF-8, whatever locale the process was started with. Only this thread changes: other
// threads, and the process's own locale, keep theirs. Where the system converts names itself in
// its own wide characters (Windows), nothing changes.
class Utf8LocaleScope {
public:
    Utf8LocaleScope();
    ~Utf8LocaleScope();
    Utf8LocaleScope(const Utf8LocaleScope&) = delete;
    Utf8LocaleScope& operator=(const Utf8LocaleScope&) = delete;

private:
    void* previous_ = nullptr;
};

} // namespace vk2l
