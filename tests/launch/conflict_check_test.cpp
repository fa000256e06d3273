/*
 * Finds the ticked mods that bring the same file, words the clash for the player and checks what
 * his answer does. Mods and ticks go in as parallel lists; findConflicts turns them into pairs,
 * and the message and the details are both built from those pairs. Two orders must not be
 * confused: a pair names the mod that claimed a path first, while the details name the last ticked
 * mod that brings it as the winner. CheckConflicts joins the steps and asks through a scripted
 * player.
 */
#include "launch/conflict_check.h"
#include "support/mod_record.h"
#include "support/scripted_player.h"

#include <gtest/gtest.h>

namespace vk2l {
namespace {

ModINFO mod(const std::string& name, const std::vector<std::string>& files) { return test::modRecord(name, files); }

// The part of a ClashingPair most cases compare: the upper-cased names and paths, without the
// names as shown. Equality is field by field, so the order of the paths counts too.
struct PairView {
    std::string first, second;
    std::vector<std::string> paths;
    friend bool operator==(const PairView&, const PairView&) = default;
};
// Lets GoogleTest print pairs by name when a comparison fails, instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const PairView& p) { return out << p.first << "/" << p.second; }

std::vector<PairView> view(const std::vector<ClashingPair>& pairs)
{
    std::vector<PairView> views;
    for (const ClashingPair& pair : pairs)
        views.push_back({pair.first, pair.second, pair.paths});
    return views;
}

TEST(ConflictCheck, ThePathStaysWithTheModThatClaimedItFirst)
{
    // Alpha claims ART\X.TEX, so Beta's copy pairs with Alpha, and Beta claims MAPS\Y.DAT. Gamma
    // then meets both owners, one path each, which makes two pairs; its ART\X.TEX does not pair
    // with Beta, who never owned that path.
    const std::vector<ModINFO> mods = {mod("Alpha", {"ART\\x.tex"}), mod("Beta", {"art\\X.TEX", "MAPS\\y.dat"}),
                                       mod("Gamma", {"ART\\x.tex", "MAPS\\y.dat"})};
    const auto pairs = findConflicts(mods, {true, true, true});
    EXPECT_EQ(view(pairs), (std::vector<PairView>{{"BETA", "ALPHA", {"ART\\X.TEX"}},
                                                  {"GAMMA", "ALPHA", {"ART\\X.TEX"}},
                                                  {"GAMMA", "BETA", {"MAPS\\Y.DAT"}}}));
    // The same pairs as the list shows the mods, for the front ends that list them by name.
    std::vector<std::pair<std::string, std::string>> shown;
    for (const ClashingPair& pair : pairs)
        shown.emplace_back(pair.firstShown, pair.secondShown);
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::string>>{{"Beta", "Alpha"}, {"Gamma", "Alpha"}, {"Gamma", "Beta"}}));
    EXPECT_EQ(conflictMessage(pairs), "Conflicts detected between :\r\n"
                                      "- BETA and ALPHA\r\n"
                                      "- GAMMA and ALPHA\r\n"
                                      "- GAMMA and BETA\r\n"
                                      "\r\n"
                                      "Do you want to continue anyway?");
}

TEST(ConflictCheck, EdgesOfTheRegister)
{
    const struct {
        const char* what;
        std::vector<ModINFO> mods;
        std::vector<bool> ticks;
        std::vector<PairView> pairs;
    } cases[] = {
        {"nothing ticked", {mod("A", {"x"}), mod("B", {"x"})}, {false, false}, {}},
        {"unticked mods do not count", {mod("A", {"x"}), mod("B", {"x"}), mod("C", {"x"})}, {true, false, true},
         {{"C", "A", {"X"}}}},
        {"no shared path", {mod("A", {"a\\x"}), mod("B", {"b\\x"})}, {true, true}, {}},
        {"several shared paths give one line, also with others between",
         {mod("A", {"p", "q", "r"}), mod("B", {"p", "z"}), mod("C", {"z"}), mod("B2", {}), mod("D", {"q", "r"})},
         {true, true, true, true, true},
         {{"B", "A", {"P"}}, {"C", "B", {"Z"}}, {"D", "A", {"Q", "R"}}}},
        {"three mods on one path pair with the first only", {mod("A", {"x"}), mod("B", {"x"}), mod("C", {"x"})},
         {true, true, true}, {{"B", "A", {"X"}}, {"C", "A", {"X"}}}},
        {"names equal but for case never clash", {mod("Foo", {"x"}), mod("FOO", {"x"})}, {true, true}, {}},
        {"letters outside ASCII compare as they are", {mod("A", {"\xE9t\xE9"}), mod("B", {"\xC9T\xC9"})}, {true, true}, {}},
        {"a pair seen the other way round is the same pair", {mod("A", {"x", "y"}), mod("B", {"y", "w"}), mod("A", {"w"})},
         {true, true, true}, {{"B", "A", {"Y", "W"}}}},
    };
    // In the last case the first A claims X and Y, B meets it on Y and claims W, and the second A
    // meets B on W. A against B is the pair already listed as B and A, so W joins Y there instead
    // of opening a new pair.
    for (const auto& c : cases)
        EXPECT_EQ(view(findConflicts(c.mods, c.ticks)), c.pairs) << c.what;
}

TEST(ConflictCheck, OnlyYesGoesOn)
{
    const std::vector<ModINFO> mods = {mod("Alpha", {"x"}), mod("Beta", {"X"})};
    const std::string text = conflictMessage(findConflicts(mods, {true, true}));
    for (const auto answer : {Player::Answer::Yes, Player::Answer::No, Player::Answer::Cancel}) {
        test::ScriptedPlayer player;
        player.expect(Player::Kind::Warning, text, answer);
        // The result is true when the launch must stop, so Yes gives false. Cancel counts as a
        // refusal although the box offers just Yes and No.
        EXPECT_EQ(CheckConflicts(mods, {true, true}, player), answer != Player::Answer::Yes);
        EXPECT_EQ(player.shown().at(0).buttons, Player::Buttons::YesNo);
    }
    test::ScriptedPlayer silent; // no clash: no box at all
    EXPECT_FALSE(CheckConflicts(mods, {true, false}, silent));
}

// The details name, for each clashing file, the mod whose file the launch's build keeps: the
// last ticked one in list order, whichever mod claimed the file first.
TEST(ConflictCheck, TheDetailsNameTheModLowestInTheListAsTheWinnerOfEachFile)
{
    const std::string intro = "The mod lower in the list is laid over the ones above it: the game gets its file.";
    const struct {
        const char* what;
        std::vector<ModINFO> mods;
        std::vector<bool> ticks;
        // One line for each file, however many pairs name it: with three mods on X the pairs are B
        // and A, then C and A, yet X gets a single line with both losers.
        std::vector<std::string> lines;
    } cases[] = {
        {"two mods", {mod("Alpha", {"ART\\x.tex"}), mod("Beta", {"art\\X.TEX"})}, {true, true},
         {"ART\\X.TEX: Beta wins over Alpha"}},
        {"three mods on one file: the last wins, not the one the later pair names",
         {mod("A", {"x"}), mod("B", {"x"}), mod("C", {"x"})}, {true, true, true}, {"X: C wins over A, B"}},
        {"an unticked mod below brings nothing", {mod("A", {"x"}), mod("B", {"x"}), mod("C", {"x"})},
         {true, true, false}, {"X: B wins over A"}},
        {"each file its own winner, in the order the pairs name them",
         {mod("A", {"p", "q"}), mod("B", {"q", "z"}), mod("C", {"z", "p"})}, {true, true, true},
         {"Q: B wins over A", "Z: C wins over B", "P: C wins over A"}},
        {"a mod the pair names second can win a file it brings again further down",
         {mod("A", {"x", "y"}), mod("B", {"y", "w"}), mod("A", {"w"})}, {true, true, true},
         {"Y: B wins over A", "W: A wins over B"}},
    };
    for (const auto& c : cases) {
        std::string expected = intro;
        for (const std::string& line : c.lines)
            expected += "\r\n" + line;
        // In the last case the one pair B and A carries Y and W. B is the last to bring Y, but the
        // second A brings W after B, so the winner changes within the pair.
        EXPECT_EQ(conflictDetails(c.mods, c.ticks, findConflicts(c.mods, c.ticks)), expected) << c.what;
    }
    // Without pairs the text is empty, not the introduction alone.
    EXPECT_EQ(conflictDetails({mod("A", {"x"}), mod("B", {"y"})}, {true, true}, {}), "");

    // The question keeps its text and carries them.
    const std::vector<ModINFO> mods = {mod("Alpha", {"x"}), mod("Beta", {"X"})};
    test::ScriptedPlayer player;
    player.expect(Player::Kind::Warning, conflictMessage(findConflicts(mods, {true, true})), Player::Answer::Yes);
    EXPECT_FALSE(CheckConflicts(mods, {true, true}, player));
    EXPECT_EQ(player.shown().at(0).details, intro + "\r\nX: Beta wins over Alpha");
}

} // namespace
} // namespace vk2l
