/*
 * Converts between the selection text and the bytes of a list file. formatModList() and
 * parseModList() work in memory alone; saveModList() and loadModList() put the file handling
 * around them.
 */
#include "mods/mod_list_file.h"

#include "platform/fs/atomic_file.h"
#include "platform/fs/file_ops.h"
#include "platform/errors/launcher_error.h"
#include "platform/fs/file_stream.h"
#include "platform/paths/native_path.h"

#include <algorithm>

namespace vk2l {

std::string formatModList(const std::string& selectedMods)
{
    return std::string(modListHeader) + "\r\n" + selectedMods + "\r\n";
}

std::string parseModList(std::string_view bytes)
{
    // Byte 26 ends a text file, as it always has on the systems these files come from.
    bytes = bytes.substr(0, bytes.find('\x1A'));
    const std::size_t lineEnd = bytes.find('\n');
    std::string header;
    // Without an LF, lineEnd is npos and the whole text is taken as the header, so a file of just
    // that line loads as an empty selection.
    for (const char c : bytes.substr(0, lineEnd)) {
        if (c != '\r')
            header += c;
    }
    if (header != modListHeader)
        throw LauncherError(notAModList);
    if (lineEnd == std::string_view::npos)
        return {};
    std::string_view rest = bytes.substr(lineEnd + 1);
    // CR LF is tried first: taking only the LF would leave a CR behind, which can read as one
    // more, empty name.
    if (rest.ends_with("\r\n"))
        rest.remove_suffix(2);
    else if (rest.ends_with('\n'))
        rest.remove_suffix(1);
    std::string selection;
    for (std::size_t at = 0; at < rest.size();) {
        const std::size_t end = std::min(rest.find_first_of("\r\n", at), rest.size());
        selection.append(rest.substr(at, end - at)).push_back('\r');
        // Steps over CR LF as one line end: "A\r\nB" becomes "A\rB\r". After a last name without a
        // line end, at passes rest.size() and the loop stops.
        at = end + (rest.substr(end, 2) == "\r\n" ? 2 : 1);
    }
    return selection;
}

void saveModList(const std::filesystem::path& file, const std::string& selectedMods)
{
    AtomicFileWriter writer(file);
    const std::string contents = formatModList(selectedMods);
    writer.stream().write(contents.data(), contents.size());
    writer.commit();
}

std::string loadModList(const std::filesystem::path& file)
{
    FileStream stream = FileStream::openRead(file);
    const std::uint64_t size = stream.size();
    if (size > modListMaxSize)
        throw LauncherError("Not a Velkaranth 2 Launcher list file: \"" + pathText(stream.path()) + "\" is over 1 MiB.");
    std::string bytes(static_cast<std::size_t>(size), '\0');
    stream.readExact(bytes.data(), bytes.size());
    return parseModList(bytes);
}

} // namespace vk2l
