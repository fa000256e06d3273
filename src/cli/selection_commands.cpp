// vk2l-cli select, unselect, list: the ticks of the mod list and the mod list files.

#include "cli/cli_session.h"
#include "cli/mod_lookup.h"
#include "mods/mod_list_file.h"
#include "mods/selection.h"
#include "platform/errors/launcher_error.h"
#include "platform/paths/native_path.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace vk2l::cli {

namespace {

// Filled by the parser and read by changeTicks once the command runs. Both select and unselect use
// it, but only select registers a flag for none, so it stays false for unselect.
struct SelectOptions {
    std::vector<std::string> names;
    bool none = false;
};

// The list as the window shows it, read without unpacking anything: only names the list shows
// can be ticked, as in the window.
void readList(CliSession& session) { session.scan(false); }

// Prints what session.state holds at the moment of the call, not the ticks a caller has just
// computed. Callers therefore reach it only after a store that reported success.
void sayTicks(CliSession& session)
{
    const std::vector<std::string> selected = selectionNames(session.state.SelectedMods);
    session.terminal.say("Selected mods: " + (selected.empty() ? std::string("none") : quotedNames(selected)));
}

// What the window's close stores, the ticks collected in list order: made from the selection
// stored now, read again under the lock, so that another command's ticks made meanwhile stay.
void storeTicks(CliSession& session, const std::function<void(std::vector<bool>& ticks)>& change)
{
    // The same names serve ApplySelection and CollectSelection inside the callback, so tick i
    // means the same mod on the way in and on the way out.
    const std::vector<std::string> names = session.modNames();
    const bool stored = session.updateSelection([&](const std::string& selected) {
        std::vector<bool> ticks = ApplySelection(selected, names);
        change(ticks);
        return CollectSelection(names, ticks);
    });
    // Throwing here keeps sayTicks from printing a selection that was never stored.
    if (!stored)
        throw Failure(busyText(session.lock().heldBy()));
    sayTicks(session);
}

// Works in two phases: every name is first resolved to a row, and only then is anything stored, so
// one unknown name leaves the whole selection as it was. The tick argument is the value written to
// the named rows: true for select, false for unselect.
void changeTicks(const Environment& environment, const SelectOptions& options, bool tick)
{
    TerminalPlayer player(environment.terminals, false);
    CliSession session(environment, tick ? "select" : "unselect", player);
    // Returns before the mod folder is read, and the tick argument plays no part. The vector keeps
    // its size because CollectSelection pairs it with the names.
    if (options.none) {
        // "Unselect all" needs no list: nothing stays ticked whatever it shows.
        storeTicks(session, [](std::vector<bool>& ticks) { ticks.assign(ticks.size(), false); });
        return;
    }
    readList(session);
    const std::vector<std::string> names = session.modNames();
    // These are positions in the names taken just above, while storeTicks asks for modNames()
    // again. Nothing between the two may rescan or reorder the list, or the ticks would land on
    // other mods.
    std::vector<std::size_t> rows;
    std::vector<std::string> missing;
    // Goes on after a miss, so that the error can name every unknown mod at once. A name given
    // twice only adds its row twice, which sets the same tick again.
    for (const std::string& name : options.names) {
        if (const std::optional<std::size_t> row = matchModName(names, name))
            rows.push_back(*row);
        else
            missing.push_back(name);
    }
    if (!missing.empty())
        throw Failure("The mod list shows no mod named " + namesWithClosest(missing, names) + ". Nothing was changed.");
    // Rows that were not named keep their stored ticks. With three mods ticked 1, 0, 1, selecting
    // the second gives rows = {1} and the ticks 1, 1, 1; unselecting the first gives rows = {0}
    // and 0, 0, 1.
    storeTicks(session, [&](std::vector<bool>& ticks) {
        for (const std::size_t row : rows)
            ticks[row] = tick;
    });
}

void saveList(const Environment& environment, const std::string& argument)
{
    const std::filesystem::path file = argumentPath(environment, argument);
    TerminalPlayer player(environment.terminals, false);
    CliSession session(environment, "list save", player);
    readList(session);
    // Needs the scan above, since both the names and the ticks follow the rows of the list. The
    // stored selection is only read here, never written back.
    saveModList(file, CollectSelection(session.modNames(), session.storedTicks()));
    player.warning("MOD list exported.");
    player.say(pathText(file));
}

// The list's text; "Not a Velkaranth 2 Launcher list file!" with the file's path on a second line.
std::string loadListFile(const std::filesystem::path& file)
{
    try {
        return loadModList(file);
    } catch (const LauncherError& error) {
        // The message text is all that tells this error from the others here, so the comparison
        // relies on notAModList being the very text that loadModList raises.
        if (std::string(error.what()) == notAModList)
            throw Failure(notAModList, file);
        throw;
    }
}

struct LoadOptions {
    std::string file;
    bool strict = false;
};

// The order matters: takeModList works on the session, reportNamesNotInList may then end a strict
// load, and only storeSelectionAndOrder makes the result last. Storing any earlier would break the
// promise of --strict to change nothing.
void loadList(const Environment& environment, const LoadOptions& options)
{
    const std::filesystem::path file = argumentPath(environment, options.file);
    TerminalPlayer player(environment.terminals, false);
    CliSession session(environment, "list load", player);
    // Read before the mod folder, so an unusable list file ends the command without a scan.
    const std::string loaded = loadListFile(file);
    readList(session);
    // The file's names ticked and its mods moved into its order: a list file is a whole profile.
    reportNamesNotInList(file, session.takeModList(loaded), options.strict);
    if (!session.storeSelectionAndOrder())
        throw Failure(busyText(session.lock().heldBy()));
    sayTicks(session);
}

} // namespace

// The parser writes into the option objects, and the callbacks read them after this function has
// returned. Hence the shared pointers: the copy captured by each callback keeps its object alive
// as long as the table holds the callback.
void addSelectionCommands(CLI::App& app, CommandTable& table)
{
    const char* listNote = "The mod folder is read first (nothing is unpacked): as in the window, only the names that "
                           "the list shows can be ticked. A name means the first mod of exactly that name; else, when "
                           "letter case ignored finds one mod, that one. The selection is stored as the window stores it "
                           "when it closes.";
    auto selectOptions = std::make_shared<SelectOptions>();
    CLI::App* select = app.add_subcommand("select", "Tick mods of the list, keeping the others as they are.");
    CLI::Option* names = select->add_option("names", selectOptions->names, "The mods' names as the list shows them")
                             ->type_name("NAME");
    CLI::Option* none = select->add_flag("--none", selectOptions->none, "Untick every mod (\"Unselect all\").");
    names->excludes(none);
    // Exactly one option must be used, so a bare "select" is an error. Several names still count
    // as one, because they are all values of the single names option.
    select->require_option(1);
    select->footer(listNote);
    table.add(select, [selectOptions](const Environment& environment) { changeTicks(environment, *selectOptions, true); });

    auto unselectOptions = std::make_shared<SelectOptions>();
    CLI::App* unselect = app.add_subcommand("unselect", "Untick mods of the list, keeping the others as they are.");
    // With no flag as an alternative, required() is enough to turn away an "unselect" without
    // names.
    unselect->add_option("names", unselectOptions->names, "The mods' names as the list shows them")
        ->type_name("NAME")
        ->required();
    unselect->footer(listNote);
    table.add(unselect,
              [unselectOptions](const Environment& environment) { changeTicks(environment, *unselectOptions, false); });

    CLI::App* list = app.add_subcommand("list", "Mod list files (.vk2l), which the window's Save list... and Load "
                                                "list... read and write too.");
    // "list" does nothing by itself: it has no entry in the table, so save or load must follow.
    list->require_subcommand(1);
    auto saveFile = std::make_shared<std::string>();
    CLI::App* save = list->add_subcommand("save", "Write the selected mods to a list file (an existing file is replaced).");
    save->add_option("file", *saveFile, "The list file")->type_name("FILE")->required();
    save->footer("The selection is the stored one as the list shows it: names the list does not show are left out, "
                 "as the window leaves them out.");
    table.add(save, [saveFile](const Environment& environment) { saveList(environment, *saveFile); });

    auto loadOptions = std::make_shared<LoadOptions>();
    CLI::App* load = list->add_subcommand("load", "Select the mods a list file names, and only those, and move them "
                                                  "into the file's order.");
    load->add_option("file", loadOptions->file, "The list file")->type_name("FILE")->required();
    load->add_flag("--strict", loadOptions->strict,
                   "Fail, changing nothing, when the file names mods that the list does not show (without it they are "
                   "named on stderr and the others are selected).");
    load->footer(std::string(listNote) + " The selected mods take the rows they hold, in the file's line order; the "
                                         "others keep theirs.");
    table.add(load, [loadOptions](const Environment& environment) { loadList(environment, *loadOptions); });
}

} // namespace vk2l::cli
