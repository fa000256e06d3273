/*
 * Counts nested scopes, so onChange runs only as the count leaves or regains zero.
 */
#include "views/busy.h"

namespace vk2l {

BusyCount::Scope::Scope(BusyCount& count) : count_(count)
{
    if (count_.count_++ == 0 && count_.onChange)
        count_.onChange(true);
}

BusyCount::Scope::~Scope()
{
    if (--count_.count_ == 0 && count_.onChange)
        count_.onChange(false);
}

} // namespace vk2l
