/*
 * Prints indented JSON, leaving non-ASCII text unescaped, and flushes stdout at once.
 */
#include "cli/json_output.h"

#include <iostream>

namespace vk2l::cli {

void printJson(const Json& document)
{
    std::cout << document.dump(2, ' ', false, Json::error_handler_t::replace) << '\n' << std::flush;
}

} // namespace vk2l::cli
