#include "platform/text/utf8_locale.h"

namespace vk2l {

// Windows' readers hand names out as UTF-16, which the reader turns into UTF-8 itself.
Utf8LocaleScope::Utf8LocaleScope() = default;
Utf8LocaleScope::~Utf8LocaleScope() = default;

} // namespace vk2l
