// vk2l-cli order: the player's order of the mod list, which decides the winner where two mods
// supply one file (the later one wins).

#include "cli/cli_session.h"
#include "cli/mod_lookup.h"

#include <memory>

namespace vk2l::cli {

namespace {

// Filled while the command line is parsed and read by order() afterwards. An empty string counts
// as "not given".
struct OrderOptions {
    std::string mod;
    bool top = false;
    bool bottom = false;
    std::string before;
    std::string after;
};

// Without a MOD this only prints the list; with one it moves the mod first and prints the order
// that results. Both usage checks come before the session is made, so a wrong command line ends
// before any scan.
void order(const Environment& environment, const OrderOptions& options)
{
    const bool toOther = !options.before.empty() || !options.after.empty();
    const bool moves = options.top || options.bottom || toOther;
    if (options.mod.empty() && moves)
        throw UsageError("--top, --bottom, --before and --after move a MOD: name it first.");
    if (!options.mod.empty() && !moves)
        throw UsageError("Say where \"" + options.mod + "\" goes: --top, --bottom, --before OTHER or --after OTHER.");
    TerminalPlayer player(environment.terminals, false);
    CliSession session(environment, "order", player);
    // modRow searches state.Mods, which the scan reads, so no name can be looked up before this.
    session.scan(false);
    if (moves) {
        const std::size_t row = modRow(session, options.mod);
        // The parser lets at most one of the four options through, and moves guarantees that there
        // is one, so After is what remains.
        const ModMove move = options.top      ? ModMove::Top
                           : options.bottom   ? ModMove::Bottom
                           : !options.before.empty() ? ModMove::Before
                                                     : ModMove::After;
        // Top and Bottom have no OTHER; the 0 merely fills the argument for them.
        const std::size_t other = toOther ? modRow(session, options.before.empty() ? options.after : options.before) : 0;
        // Both names went through modRow, which takes the first mod of a name, so the same name
        // twice gives equal rows and ends here before anything moves.
        if (toOther && other == row)
            throw UsageError("A mod cannot move before or after itself.");
        if (!session.moveMod(row, move, other))
            throw Failure(busyText(session.lock().heldBy()));
    }
    for (const std::string& name : session.modNames())
        player.say(name);
}

} // namespace

void addOrderCommand(CLI::App& app, CommandTable& table)
{
    // Parsing writes into the options after this function has returned, so they live on the heap
    // and the callback's copy of the pointer keeps them alive.
    auto options = std::make_shared<OrderOptions>();
    CLI::App* command = app.add_subcommand(
        "order", "Print the mod list's order, or move MOD in it. Where two selected mods supply one file, the later "
                 "one wins it.");
    command->add_option("mod", options->mod, "The mod to move, as the list shows it")->type_name("MOD");
    CLI::Option* top = command->add_flag("--top", options->top, "Move it to the top of the list.");
    CLI::Option* bottom = command->add_flag("--bottom", options->bottom, "Move it to the bottom: it wins its files.");
    CLI::Option* before = command->add_option("--before", options->before, "Move it just above OTHER.")->type_name("OTHER");
    CLI::Option* after = command->add_option("--after", options->after, "Move it just below OTHER: it wins over OTHER.")
                             ->type_name("OTHER");
    // An exclusion holds in both directions, so these three statements cover all six pairs of the
    // four options: 3 + 2 + 1.
    top->excludes(bottom)->excludes(before)->excludes(after);
    bottom->excludes(before)->excludes(after);
    before->excludes(after);
    command->footer("The order is stored with the window's choices, and the window shows the list in it. Mods the "
                    "order does not name yet (new ones) follow the others in the mod folder's order. Loading a list "
                    "file moves the mods it selects into the file's order.");
    table.add(command, [options](const Environment& environment) { order(environment, *options); });
}

} // namespace vk2l::cli
