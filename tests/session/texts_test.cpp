// The words the player reads for a held file, in the window's words (vk2l-cli's are its own
// commands, tested where it runs).

#include "session/texts.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vk2l {
namespace {

namespace fs = std::filesystem;

TEST(Texts, AHeldFileIsNamedWithWhatHoldsItOrAnotherProgram)
{
    GameOutcome outcome;
    outcome.result = GameResult::FileInUse;
    // Joined with the path operator, so the separator is the platform's own; the expected text
    // takes the same string and holds on each system.
    outcome.file = fs::path("Game") / "W32ENSND.POD";
    const std::string file = "\"" + outcome.file.string() + "\"";
    EXPECT_EQ(gameOutcomeMessage(outcome, GameAction::Launch, windowWords()).text,
              "Another program, perhaps the game, is using " + file + ": close it, then press \"Launch!\".\r\nNothing was changed.");
    // With a reason set, its text takes the place of "Another program, perhaps the game"; the
    // action only changes the button named.
    outcome.reason = "Velkaranth 2";
    EXPECT_EQ(gameOutcomeMessage(outcome, GameAction::Restore, windowWords()).text,
              "Velkaranth 2 is using " + file + ": close it, then press \"Restore\".\r\nNothing was changed.");
}

TEST(Texts, ASuccessIsAnInformationUnlessARecoveryHadToFinishSomethingFirst)
{
    for (const GameAction action : {GameAction::Backup, GameAction::Restore}) {
        SCOPED_TRACE(action == GameAction::Backup ? "Backup" : "Restore");
        // A fresh outcome for each action, so the recovery flag and the failure set below do not
        // carry over to the next round.
        GameOutcome outcome;
        outcome.report.paths.languageCode = "EN";
        const Message plain = gameOutcomeMessage(outcome, action, windowWords());
        EXPECT_EQ(plain.kind, Player::Kind::Information);

        outcome.recovery.namesArranged = true;
        const Message recovered = gameOutcomeMessage(outcome, action, windowWords());
        EXPECT_EQ(recovered.kind, Player::Kind::Warning);
        EXPECT_NE(recovered.text, plain.text) << "the recovery's line comes first";
        // The success text must stand unchanged at the end. Were the recovered text shorter, the
        // unsigned subtraction would wrap and substr would throw.
        EXPECT_EQ(recovered.text.substr(recovered.text.size() - plain.text.size()), plain.text);

        // The recovery flag is still set here, so this covers a failure that follows a recovery.
        outcome.result = GameResult::FileInUse;
        EXPECT_NE(gameOutcomeMessage(outcome, action, windowWords()).kind, Player::Kind::Information);
    }
}

} // namespace
} // namespace vk2l
