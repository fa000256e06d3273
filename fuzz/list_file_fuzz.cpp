// Any bytes as a mod list file ("*.vk2l") that the player loads, and the selection in it applied
// to a list of mods. Whatever the file holds, loading it either gives a selection or fails with
// the one message for a file that is not a list, in time and memory that grow only with the file;
// a selection saved as a list loads back as it was, and the ticks it gives survive the way the
// launcher carries them (collected into the selection text and applied again).

#include "fuzz_support.h"
#include "mods/mod_list_file.h"
#include "mods/selection.h"
#include "platform/errors/launcher_error.h"

#include <algorithm>
#include <optional>

namespace {

namespace fs = std::filesystem;
using namespace vk2l;
using namespace vk2l::fuzz;

std::optional<std::string> parsed(std::string_view bytes)
{
    try {
        return parseModList(bytes);
    } catch (const LauncherError& error) {
        FUZZ_REQUIRE(error.what() == std::string_view(notAModList), std::string("a list file fails only as not a list: ") + error.what());
        return std::nullopt;
    }
}

// A mod list as the scan may show it: mods of the selection and others, a name twice, names that
// differ only in case.
std::vector<std::string> modsShown(const std::vector<std::string>& selected)
{
    std::vector<std::string> names{"Blue Skies", "Night Sky", "blue skies", "Blue Skies"};
    for (std::size_t i = 0; i < selected.size() && i < 64; i += 2)
        names.push_back(selected[i]);
    if (!selected.empty())
        names.insert(names.begin() + 1, selected.back());
    return names;
}

void checkTicks(const std::string& selectedMods)
{
    const std::vector<std::string> selected = selectionNames(selectedMods);
    FUZZ_REQUIRE(selected.size() == static_cast<std::size_t>(std::count(selectedMods.begin(), selectedMods.end(), '\r')),
                 "one name for each carriage return");
    const std::vector<std::string> names = modsShown(selected);
    const std::vector<bool> ticks = ApplySelection(selectedMods, names);
    FUZZ_REQUIRE(ticks.size() == names.size(), "one tick per mod");
    for (std::size_t i = 0; i < names.size(); ++i) {
        const bool named = !names[i].empty() && std::find(selected.begin(), selected.end(), names[i]) != selected.end();
        const bool first = std::find(names.begin(), names.end(), names[i]) == names.begin() + static_cast<std::ptrdiff_t>(i);
        FUZZ_REQUIRE(ticks[i] == (named && first), "the first mod of each selected name is ticked, no other: " + names[i]);
    }
    FUZZ_REQUIRE(ApplySelection(CollectSelection(names, ticks), names) == ticks, "the ticks survive a collect and an apply");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<std::string> selection = parsed(bytes);

    static const fs::path file = sandbox() / "mods.vk2l";
    writeFile(file, bytes);
    std::optional<std::string> loaded;
    try {
        loaded = loadModList(file);
    } catch (const LauncherError& error) {
        FUZZ_REQUIRE(error.what() == std::string_view(notAModList), std::string("a list file fails only as not a list: ") + error.what());
    }
    FUZZ_REQUIRE(loaded == selection, "loading the file gives what its bytes give");

    const std::string_view header = modListHeader;
    if (bytes.starts_with(std::string(header) + "\r\n") || bytes.starts_with(std::string(header) + "\n"))
        FUZZ_REQUIRE(selection, "a file that starts with the header line is a list");
    if (!selection)
        return 0;
    // Line ends are read three ways (CR, CR LF, LF), so the selection is not always a slice of the
    // file; every name in it is, and no longer than the file.
    FUZZ_REQUIRE(selection->size() <= bytes.size(), "the selection is no longer than the file");
    for (const std::string& name : selectionNames(*selection))
        FUZZ_REQUIRE(bytes.find(name) != std::string_view::npos, "each selected name is a part of the file: " + name);
    FUZZ_REQUIRE(parsed(formatModList(*selection)) == selection, "the selection saved as a list loads back as it was");
    checkTicks(*selection);
    return 0;
}
