#include "platform/text/utf8_locale.h"

#include <clocale>
#include <initializer_list>
#include <locale.h>

namespace vk2l {

namespace {

// Made once and never freed: a locale object may be in use by any thread at any time.
locale_t utf8Locale()
{
    static const locale_t made = [] {
        for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
            if (const locale_t locale = ::newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(nullptr)))
                return locale;
        }
        return static_cast<locale_t>(nullptr);
    }();
    return made;
}

} // namespace

Utf8LocaleScope::Utf8LocaleScope()
{
    if (const locale_t locale = utf8Locale())
        previous_ = ::uselocale(locale);
}

Utf8LocaleScope::~Utf8LocaleScope()
{
    if (previous_ != nullptr)
        ::uselocale(static_cast<locale_t>(previous_));
}

} // namespace vk2l
