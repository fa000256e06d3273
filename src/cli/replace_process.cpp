/*
 * Writes a command as one line in POSIX shell quoting, leaving arguments of plain characters bare.
 */
#include "cli/replace_process.h"


namespace vk2l::cli {

std::string commandText(const std::vector<std::string>& command)
{
    std::string text;
    for (const std::string& argument : command) {
        if (!text.empty())
            text += ' ';
        // An empty argument is not plain: it becomes '' instead of vanishing from the line.
        const bool plain = !argument.empty()
                        && argument.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                                                      "%+,-./:=@_")
                               == std::string::npos;
        if (plain) {
            text += argument;
            continue;
        }
        text += '\'';
        // Nothing can be escaped inside single quotes, so a quote closes them, adds \' and reopens
        // them: it's becomes 'it'\''s'.
        for (const char c : argument)
            text += c == '\'' ? std::string("'\\''") : std::string(1, c);
        text += '\'';
    }
    return text;
}

} // namespace vk2l::cli
