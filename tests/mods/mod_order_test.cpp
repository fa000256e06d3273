/*
 * Checks the functions that work out, store and change the order in which mods are listed. An
 * order is a vector of catalogue indices, and the stored form is a string of names, so most cases
 * turn indices back into names with shown() and compare those. listOrder() builds an order from
 * stored names, formatModOrder() writes one back, moveMod() and orderForList() derive a new order
 * from an old one, and arrangeMods() applies an order to the mods themselves.
 */
#include "mods/mod_order.h"
#include "mods/selection.h"

#include <gtest/gtest.h>

namespace vk2l {
namespace {

using Rows = std::vector<std::size_t>;
using Names = std::vector<std::string>;

// The names of the list in the given order.
Names shown(const Names& catalogue, const Rows& order)
{
    Names names;
    // at() throws on an index outside the catalogue, so a wrong order ends the test instead of
    // reading past the vector.
    for (const std::size_t i : order)
        names.push_back(catalogue.at(i));
    return names;
}

TEST(ModOrder, StoredNamesFirstThenNewModsInCatalogueOrderAndGoneOnesDropped)
{
    // Each stored name claims the first row of that name not yet claimed. With catalogue A, B, C
    // and stored C, A, B the order is {2, 0, 1}. A name with no unclaimed row left is passed over,
    // and rows nobody claimed follow at the end.
    const struct {
        const char* what;
        Names catalogue;
        Names stored;
        Names list;
    } cases[] = {
        {"never reordered", {"A", "B", "C"}, {}, {"A", "B", "C"}},
        {"reordered", {"A", "B", "C"}, {"C", "A", "B"}, {"C", "A", "B"}},
        {"new mods follow, in catalogue order", {"A", "New1", "B", "New2", "C"}, {"C", "B", "A"}, {"C", "B", "A", "New1", "New2"}},
        {"gone mods drop out", {"A", "C"}, {"C", "Gone", "A"}, {"C", "A"}},
        {"names are exact", {"a", "A"}, {"A", "a"}, {"A", "a"}},
        {"two mods of one name keep their places", {"Foo", "Bar", "Foo"}, {"Foo", "Bar", "Foo"}, {"Foo", "Bar", "Foo"}},
        {"a name stored once places the first of two", {"Foo", "Bar", "Foo"}, {"Bar", "Foo"}, {"Bar", "Foo", "Foo"}},
        {"a name stored twice for one mod", {"A", "B"}, {"B", "B", "A"}, {"B", "A"}},
        {"empty catalogue", {}, {"A"}, {}},
    };
    for (const auto& c : cases) {
        // The second check below compares row numbers, not names, so it also notices two mods of
        // one name changing places, which the first check cannot see.
        const Rows order = listOrder(c.catalogue, c.stored);
        EXPECT_EQ(shown(c.catalogue, order), c.list) << c.what;
        // Stored and read again, the order is the same.
        EXPECT_EQ(listOrder(c.catalogue, selectionNames(formatModOrder(order, c.catalogue))), order) << c.what;
    }
}

TEST(ModOrder, CatalogueOrderIsStoredAsNothingAndOtherOrdersAsNamesEndedByCR)
{
    // The second name holds a line feed and the third holds bytes that are not valid UTF-8. Both
    // must pass through unchanged, because only CR separates names.
    const Names catalogue = {"Blue Skies", "Night\nSky", "\xE9t\xE9"};
    EXPECT_EQ(formatModOrder({0, 1, 2}, catalogue), "");
    EXPECT_EQ(formatModOrder({2, 0, 1}, catalogue), "\xE9t\xE9\rBlue Skies\rNight\nSky\r");
}

TEST(ModOrder, MovesTopBottomBeforeAfterAndOneStep)
{
    const Names catalogue = {"A", "B", "C", "D"};
    // Row and place are the same number in this starting order. Moving row 0 before row 2 takes A
    // out, leaving B C D, and puts it in front of C: BACD.
    const Rows start = {0, 1, 2, 3};
    const struct {
        const char* what;
        std::size_t row;
        ModMove move;
        // Read for Before and After only; the other moves pass 0.
        std::size_t other;
        const char* list;
    } cases[] = {
        {"top", 2, ModMove::Top, 0, "CABD"},       {"top of the top", 0, ModMove::Top, 0, "ABCD"},
        {"bottom", 1, ModMove::Bottom, 0, "ACDB"}, {"up", 2, ModMove::Up, 0, "ACBD"},
        {"up at the top", 0, ModMove::Up, 0, "ABCD"}, {"down", 1, ModMove::Down, 0, "ACBD"},
        {"down at the bottom", 3, ModMove::Down, 0, "ABCD"},
        {"before a later mod", 0, ModMove::Before, 2, "BACD"}, {"before an earlier mod", 3, ModMove::Before, 1, "ADBC"},
        {"after a later mod", 0, ModMove::After, 2, "BCAD"},   {"after an earlier mod", 3, ModMove::After, 0, "ADBC"},
        {"after the last", 1, ModMove::After, 3, "ACDB"},       {"before itself", 1, ModMove::Before, 1, "ABCD"},
        {"a row out of range", 7, ModMove::Top, 0, "ABCD"},     {"another out of range", 1, ModMove::After, 9, "ABCD"},
    };
    for (const auto& c : cases) {
        std::string list;
        for (const std::string& name : shown(catalogue, moveMod(start, c.row, c.move, c.other)))
            list += name;
        EXPECT_EQ(list, c.list) << c.what;
    }
}

TEST(ModOrder, AListFileMovesItsModsIntoItsLineOrderInTheirOwnRows)
{
    const Names catalogue = {"A", "B", "C", "D", "E"};
    // The places held by the listed mods are filled again in the list's order. For D, B in A B C D
    // E those are places 1 and 3, so D goes to 1 and B to 3 while A, C and E stay.
    const struct {
        const char* what;
        Rows order;
        Names listNames;
        Names list;
    } cases[] = {
        {"two swapped, the others stay", {0, 1, 2, 3, 4}, {"D", "B"}, {"A", "D", "C", "B", "E"}},
        {"already in order", {0, 1, 2, 3, 4}, {"B", "D"}, {"A", "B", "C", "D", "E"}},
        {"all reversed", {0, 1, 2, 3, 4}, {"E", "D", "C", "B", "A"}, {"E", "D", "C", "B", "A"}},
        {"unknown and repeated names change nothing", {0, 1, 2, 3, 4}, {"C", "Gone", "C", "A"}, {"C", "B", "A", "D", "E"}},
        {"from a reordered list", {4, 3, 2, 1, 0}, {"A", "E"}, {"A", "D", "C", "B", "E"}},
        {"one name", {0, 1, 2, 3, 4}, {"C"}, {"A", "B", "C", "D", "E"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown(catalogue, orderForList(c.order, catalogue, c.listNames)), c.list) << c.what;

    // Of two mods of one name, the list ticks the first shown, so that is the one that moves.
    const Names twins = {"Foo", "Bar", "Foo"};
    // Rows are compared here because {1, 0, 2} and {1, 2, 0} would both show as Bar, Foo, Foo.
    EXPECT_EQ(orderForList({0, 1, 2}, twins, {"Bar", "Foo"}), (Rows{1, 0, 2}));
}

TEST(ModOrder, ArrangingTheCataloguePutsRowRAtIndexR)
{
    // {2, 0, 1} differs from its inverse {1, 2, 0}, which would give B, C, A, so applying the
    // order the wrong way round fails. The file on B shows that whole records move, not just
    // names.
    std::vector<ModINFO> mods(3);
    mods[0].Name = "A";
    mods[1].Name = "B";
    mods[1].Files = {LauncherPath("art\\b.tex")};
    mods[2].Name = "C";
    arrangeMods(mods, {2, 0, 1});
    ASSERT_EQ(mods.size(), 3u);
    EXPECT_EQ(mods[0].Name, "C");
    EXPECT_EQ(mods[1].Name, "A");
    EXPECT_EQ(mods[2].Name, "B");
    EXPECT_EQ(mods[2].Files, std::vector<LauncherPath>{LauncherPath("art\\b.tex")});
}

} // namespace
} // namespace vk2l
