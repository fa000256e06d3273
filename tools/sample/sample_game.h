#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vk2l::sample {

// A game folder and a mod folder to try the launcher on, with everything a real one has that the
// launcher looks at: the demo (scripts/run --demo) and the tests make theirs with these.

struct GameOptions {
    std::string languageCode = "EN";
    const char* executable = "morva2.exe"; // nullptr: none
    std::size_t languageEntries = 300;
    bool soundArchive = true; // W32<code>SND.POD at the size the game ships it, as a sparse file
    bool settingsFile = true; // system/morva.ini (the folder is always there)
};

// The entries of the sample language archive, in its directory order: names and contents.
std::vector<std::pair<std::string, std::string>> languageEntries(std::size_t count);

// GameDir: the executable (a stand-in), "language.pod" (a version-3 archive of the entries
// above), the sound archive, and "system/morva.ini" with the entries the game writes.
void makeGame(const std::filesystem::path& folder, const GameOptions& options = {});

// The contents the sample settings file starts with.
std::string sampleSettings();

// Encodes a picture of the given size, filled with the colour 0xRRGGBB, as a JPEG file's bytes.
using JpegEncoder = std::function<std::string(int width, int height, std::uint32_t colour)>;

// The screenshot a sample mod asks for: whose it is, its size and its main colour (0xRRGGBB).
struct Screenshot {
    std::string modName; // as the launcher lists it, without the tag
    int width = 0;
    int height = 0;
    std::uint32_t colour = 0;
};
// Paints that screenshot and returns a JPEG file's bytes.
using ScreenshotPainter = std::function<std::string(const Screenshot& screenshot)>;

// About a dozen mods below folder: tagged and untagged ones, readmes, screenshots (landscape,
// portrait, square; none without an encoder), one that brings a .pod archive with a "world" folder,
// two that clash on a file. demoRecord, when given, is named in the readme of "Demo notes".
void makeMods(const std::filesystem::path& folder, const JpegEncoder& jpeg = {},
                     const std::filesystem::path& demoRecord = {});
// The same mods with screenshots painted for each mod (the demo's, with the mod's name on them).
void makeMods(const std::filesystem::path& folder, const ScreenshotPainter& paint,
              const std::filesystem::path& demoRecord = {});

// A POSIX shell script that stands in for Wine and the game: it writes what it was asked to start,
// in which folder, and the entries of the game's archive (listed with vk2lPod) to record. The
// archive is looked up when the script runs, in any letter case of its file name: the launcher's
// swap may have renamed it (W32ENSND.POD becomes w32ENsnd.pod).
void writeRunner(const std::filesystem::path& script, const std::filesystem::path& record,
                 const std::filesystem::path& vk2lPod, const std::filesystem::path& gameArchive);

} // namespace vk2l::sample
