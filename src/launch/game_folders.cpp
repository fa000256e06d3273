/*
 * Recognises a game folder by its executable and, only when there is one, reads the language code
 * out of the sound archive's file name.
 */
#include "launch/game_folders.h"

#include "launch/game_files.h"
#include "platform/fs/file_search.h"
#include "platform/text/ascii_case.h"

namespace vk2l {

namespace {

// "snd.pod" has seven characters, so the code starts nine from the end: "w32ensnd.pod" has twelve,
// and substr(3, 2) gives "en". A shorter name gives an empty code.
std::string codeIn(const std::string& name) { return name.size() >= 9 ? name.substr(name.size() - 9, 2) : std::string(); }

} // namespace

std::optional<std::string> findLanguageCode(const std::filesystem::path& gameDir)
{
    FileSearch search(gameDir / "w32??snd.pod", 47);
    if (!search.found())
        return std::nullopt;
    std::string code = codeIn(search.rec().Name);
    // "MU" is passed over once; when nothing follows, the search keeps the name it had.
    if (asciiUpper(code) == "MU") {
        search.next();
        code = codeIn(search.rec().Name);
    }
    return code;
}

GameFolderCheck examineGameFolder(const std::filesystem::path& folder)
{
    GameFolderCheck check;
    check.executableFound = hasGameExecutable(folder);
    if (check.executableFound)
        check.languageCode = findLanguageCode(folder);
    return check;
}

} // namespace vk2l
