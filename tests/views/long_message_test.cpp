// A box's text too long for its screen, in the parts both windows show: nothing of the text is
// lost or changed, and the question stays last, beside the buttons.
#include "views/long_message.h"

#include <gtest/gtest.h>

namespace vk2l {
namespace {

TEST(LongMessage, TheConflictQuestionAboutManyPairsKeepsEveryPairAndEndsWithItsQuestion)
{
    std::string text = "Conflicts detected between :\r\n";
    for (int pair = 0; pair < 120; ++pair)
        text += "- MOD " + std::to_string(pair) + " and OTHER " + std::to_string(pair) + "\r\n";
    text += "\r\nDo you want to continue anyway?";

    const std::vector<std::string> lines = messageLines(text);
    ASSERT_EQ(lines.size(), 123u);
    EXPECT_EQ(lines[0], "Conflicts detected between :") << "line ends are not part of a line";
    const LongMessage parts = splitLongMessage(lines);
    ASSERT_EQ(parts.head.size(), longMessageHeadLines);
    EXPECT_EQ(parts.head[0], "Conflicts detected between :");
    EXPECT_EQ(parts.last, "Do you want to continue anyway?");
    // Every pair is in the head or the details, in order; the blank line before the question ends them.
    std::vector<std::string> pairs(parts.head.begin() + 1, parts.head.end());
    pairs.insert(pairs.end(), parts.details.begin(), parts.details.end());
    ASSERT_EQ(pairs.size(), 120u);
    EXPECT_EQ(pairs.front(), "- MOD 0 and OTHER 0");
    EXPECT_EQ(pairs.back(), "- MOD 119 and OTHER 119");
}

TEST(LongMessage, AShortTextIsAllHeadAndItsLastLine)
{
    const LongMessage parts = splitLongMessage(messageLines("one\ntwo"));
    EXPECT_EQ(parts.head, (std::vector<std::string>{"one"}));
    EXPECT_TRUE(parts.details.empty());
    EXPECT_EQ(parts.last, "two");
}

TEST(LongMessage, AQuestionWithDetailsThatDoesNotFitShowsOnlyItsFirstAndLastLineAndLosesNothing)
{
    std::string pairs;
    for (int pair = 0; pair < 120; ++pair)
        pairs += "- MOD " + std::to_string(pair) + " and OTHER " + std::to_string(pair) + "\r\n";
    const std::string text = "Conflicts detected between :\r\n" + pairs + "\r\nDo you want to continue anyway?";
    const std::string winners = "Who wins:\r\nX: MOD 0 wins over OTHER 0";

    const ExpandableMessage fits = expandableMessage(text, winners, true);
    EXPECT_EQ(fits.shown, text);
    EXPECT_EQ(fits.details, winners);

    // No pair above the details: the pairs open them, then a blank line, then the winners.
    const ExpandableMessage tooLong = expandableMessage(text, winners, false);
    EXPECT_EQ(tooLong.shown, "Conflicts detected between :\r\n\r\nDo you want to continue anyway?");
    EXPECT_EQ(tooLong.details, pairs + "\r\n" + winners);
    // Without details of its own, the lines between are the details.
    EXPECT_EQ(expandableMessage(text, "", false).details, pairs.substr(0, pairs.size() - 2));
    // Two lines cannot be shorter.
    EXPECT_EQ(expandableMessage("one\r\ntwo", "d", false).shown, "one\r\ntwo");
}

} // namespace
} // namespace vk2l
