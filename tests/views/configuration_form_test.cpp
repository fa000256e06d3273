// The configuration page as both windows build it: its controls from one table, the bars'
// labels, the edits' typed-length rule, and Reload and Save around the game's settings file.

#include "session_fixture.h"

#include "platform/fs/advisory_lock.h"
#include "session/session_lock.h"
#include "views/close_questions.h"
#include "views/configuration_form.h"
#include "views/window_texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace vk2l {
namespace {

namespace fs = std::filesystem;
using test::SessionFixture;

// Goes through the settings rows and the controls side by side: entry i of one must belong to
// entry i of the other, so the order of the table is checked along with names, kinds and ranges.
TEST(ConfigurationForm, EachControlIsTheOneItsSettingsRowReadsAndWrites)
{
    // A window builds its controls from this table and reads them back by row: a control of the
    // wrong kind, range or place in it would load or save another entry.
    const auto& rows = gameSettingRows();
    const auto& controls = configurationControls();
    std::set<std::string> names;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const GameSettingRow& row = rows[i];
        const FormControl& control = controls[i];
        EXPECT_STREQ(control.name, row.control) << "row " << i;
        names.insert(control.name);
        switch (row.kind) {
        case SettingControl::Number:
            // A number may be typed into a plain edit or into a combo box that also offers
            // choices; both count as right for such a row.
            EXPECT_TRUE(control.kind == FormControlKind::NumberEdit || control.kind == FormControlKind::EditableCombo) << control.name;
            break;
        case SettingControl::Text:
            EXPECT_EQ(control.kind, FormControlKind::EditableCombo) << control.name;
            break;
        case SettingControl::Flag:
        case SettingControl::Channels:
        case SettingControl::Bits:
            EXPECT_EQ(control.kind, FormControlKind::CheckBox) << control.name;
            // A check box has to carry its own caption, as an empty one would leave the player
            // nothing to read beside it.
            EXPECT_STRNE(control.caption, "") << control.name;
            break;
        case SettingControl::Bar:
            EXPECT_EQ(control.kind, FormControlKind::Bar) << control.name;
            EXPECT_EQ(control.maximum, row.barMaximum) << control.name;
            break;
        }
        if (control.kind == FormControlKind::NumberEdit) {
            EXPECT_EQ(control.typedLength, 4) << control.name; // the edits take four digits
        }
        if (control.kind == FormControlKind::EditableCombo) {
            // The default the page shows is one of the box's items.
            EXPECT_NE(std::find(control.items.begin(), control.items.end(), row.defaultValue), control.items.end())
                << control.name;
        }
        EXPECT_GT(control.rect.width, 0) << control.name;
    }
    // The set drops repeated names, so its size equals the number of rows only if no control name
    // occurs twice.
    EXPECT_EQ(names.size(), rows.size()) << "every control once";

    // Each bar has its label, and the label follows the bar's position.
    for (const BarLabel bar : {BarLabel::Brightness, BarLabel::Latency, BarLabel::TimeFactor}) {
        // There and back: the row found for a bar must lead to the same bar again, and must be a
        // row of the bar kind.
        EXPECT_EQ(barLabelOf(barRow(bar)), bar);
        EXPECT_EQ(rows[barRow(bar)].kind, SettingControl::Bar);
        const auto& labels = configurationLabels();
        EXPECT_NE(std::find_if(labels.begin(), labels.end(),
                               [&](const FormLabel& label) { return std::string(label.name) == barLabelName(bar); }),
                  labels.end());
    }
    // Row 0 is no bar, so it has no bar label; callers get an empty optional rather than some
    // default bar.
    EXPECT_EQ(barLabelOf(0), std::nullopt);
    const std::size_t latency = barRow(BarLabel::Latency);
    // Positions past either end are pulled to that end (700 to 500, -3 to 0), and one within the
    // range stays as it is.
    EXPECT_EQ(clampedBarPosition(latency, 700), 500);
    EXPECT_EQ(clampedBarPosition(latency, -3), 0);
    EXPECT_EQ(clampedBarPosition(latency, 30), 30);
    EXPECT_EQ(barLabelText(BarLabel::Brightness, 80), "Brightness : 80%");
    // The text shows a hundredth of the position with three decimals: 50 reads 0.500.
    EXPECT_EQ(barLabelText(BarLabel::Latency, 50), "Maximum software latency : 0.500");
    EXPECT_EQ(barLabelText(BarLabel::TimeFactor, resetTimeFactorPosition), "Timefactor : 1.000");
}

TEST(ConfigurationForm, ThePlayerTypesAtMostFourCharactersButWhatHeKeptStays)
{
    // before and after are the edit's text around one change; text, cursor and cut are what the
    // limit of four should make of it.
    struct Case {
        const char* what;
        const char* before;
        const char* after;
        const char* text;
        std::size_t cursor;
        bool cut;
    };
    // The expected texts follow from keeping what the change left alone at both ends and cutting
    // only what was put in. From "19" to "1234569" the "1" and "9" stay, which leaves room for two
    // of the new characters: "23" goes in, giving "1239" with the cursor after it at 3. With
    // "-1200" there is no room at all, so the added "5" is dropped and the cursor stays at 3,
    // where it was typed.
    const Case cases[] = {
        {"typing into room", "80", "800", "800", 3, false},
        {"typing a fifth digit is dropped", "1024", "10245", "1024", 4, true},
        {"a paste cut to the room left", "", "123456", "1234", 4, true},
        {"a paste in the middle keeps both ends", "19", "1234569", "1239", 3, true},
        {"a paste over a selection", "1024", "1999994", "1994", 3, true}, // kept "1" and "4": two places left
        {"a loaded longer value is kept whole", "10240", "1024", "1024", 4, false}, // deleting is never cut
        {"typing into a text already too long adds nothing", "-1200", "-12500", "-1200", 3, true},
        {"characters, not bytes", "\xc3\xa9\xc3\xa9", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", 4, true},
    };
    for (const Case& c : cases) {
        const TypedText typed = limitTypedText(c.before, c.after, 4);
        EXPECT_EQ(typed.text, c.text) << c.what;
        EXPECT_EQ(typed.cut, c.cut) << c.what;
        // The cursor matters only when the text was cut; in the other cases the table's number is
        // not compared.
        if (c.cut) {
            EXPECT_EQ(typed.cursor, c.cursor) << c.what;
        }
    }
}

// Created as a local object in each test below, so every test starts with its own session and
// settings file.
struct SettingsFile : SessionFixture {
    std::string file() const { return root / "Game/system/morva.ini"; }
};

// One session goes through all the steps in order, and each step relies on the file and the values
// the one before left behind.
TEST(ConfigurationForm, ReloadAndSaveWorkOnTheGamesOwnFileAndNeverCreateOne)
{
    SettingsFile launcher;
    std::optional<GameSettingsValues> values = settingsToShow(launcher.session->state.GameDir);
    ASSERT_TRUE(values);
    EXPECT_EQ(*values, readGameSettings(launcher.file()));
    EXPECT_EQ((*values)[gameSettingIndex("Edit1")].text, "1024");

    // Save writes what the page shows and says so; Reload reads it back.
    (*values)[gameSettingIndex("Edit1")].text = "1280";
    // Expected boxes are queued before the call, since the player answers while the call is
    // running.
    launcher.player.expectInformation(texts::settingsSaved);
    saveSettings(*launcher.session, *values);
    EXPECT_EQ(reloadSettings(*launcher.session), values);
    // Looks at the raw file as well, because reading back through the launcher's own reader would
    // not show a wrong key or line end that reader and writer share.
    EXPECT_NE(launcher.root.read("Game/system/morva.ini").find("gamePIXX=1280\r\n"), std::string::npos);

    // A value that cannot be written is refused with the field named, and no success is claimed.
    (*values)[gameSettingIndex("Edit2")].text = "abc";
    launcher.player.expectError("Resolution height takes a whole number from 1 to 9999, not \"abc\"; nothing was written.");
    EXPECT_FALSE(saveSettings(*launcher.session, *values));

    // Without the file: start-up keeps what the page shows, Reload says so, Save does nothing.
    fs::remove(launcher.file());
    // No box is queued for this call, so start-up must stay silent about the missing file; a box
    // here would fail the test.
    EXPECT_EQ(settingsToShow(launcher.session->state.GameDir), std::nullopt);
    launcher.player.expectError(texts::settingsNotFound);
    EXPECT_EQ(reloadSettings(*launcher.session), std::nullopt);
    // Nothing is queued here either: Save must show no box, and the check after it makes sure that
    // no file was created.
    saveSettings(*launcher.session, initialGameSettings());
    EXPECT_FALSE(fs::exists(launcher.file()));
    launcher.player.verifyDone();
}

TEST(ConfigurationForm, SaveRefusesValuesTheGameCannotUseAndWritesNothing)
{
    // Each case spoils one field: a sign, a zero, letters, a fifth digit, an empty text, or a
    // depth other than the two allowed. The message must name the field and quote the text as
    // typed.
    const struct {
        const char* control;
        const char* text;
        const char* message;
    } cases[] = {
        {"Edit1", "-5", "Resolution width takes a whole number from 1 to 9999, not \"-5\""},
        {"Edit1", "0", "Resolution width takes a whole number from 1 to 9999, not \"0\""},
        {"Edit1", "abc-", "Resolution width takes a whole number from 1 to 9999, not \"abc-\""},
        {"Edit2", "10240", "Resolution height takes a whole number from 1 to 9999, not \"10240\""},
        {"Edit2", "", "Resolution height takes a whole number from 1 to 9999, not \"\""},
        {"ComboBox1", "24", "Colour depth takes 16 or 32, not \"24\""},
        {"ComboBox1", "0", "Colour depth takes 16 or 32, not \"0\""},
        {"hz", "0", "Frequency takes a whole number of hertz, such as 11025, 22050 or 44100, not \"0\""},
        {"hz", "-44100", "Frequency takes a whole number of hertz, such as 11025, 22050 or 44100, not \"-44100\""},
        {"hz", "fast", "Frequency takes a whole number of hertz, such as 11025, 22050 or 44100, not \"fast\""},
    };
    SettingsFile launcher;
    const std::string before = launcher.root.read("Game/system/morva.ini");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " = " + c.text);
        GameSettingsValues values = *settingsToShow(launcher.session->state.GameDir);
        values[gameSettingIndex("Edit1")].text = "1280"; // before the refused one in the file: not written either
        // Comes after the line above on purpose: in the Edit1 cases it replaces the 1280, while in
        // the others the good width stays beside the refused value and would show up in the file
        // if Save wrote in part.
        values[gameSettingIndex(c.control)].text = c.text;
        launcher.player.expectError(std::string(c.message) + "; nothing was written.");
        EXPECT_FALSE(saveSettings(*launcher.session, values));
        EXPECT_EQ(launcher.root.read("Game/system/morva.ini"), before);
        // Checked in each round, so that a missing box is reported under its own case and does not
        // upset the next one.
        launcher.player.verifyDone();
    }

    // The page's own choices and any whole frequency are saved.
    GameSettingsValues values = *settingsToShow(launcher.session->state.GameDir);
    // 9999 is the highest size the messages allow, and 48000 is not among the frequencies they
    // list, which shows that those are examples and not the full choice.
    values[gameSettingIndex("Edit1")].text = "9999";
    values[gameSettingIndex("ComboBox1")].text = "16";
    values[gameSettingIndex("hz")].text = "48000";
    launcher.player.expectInformation(texts::settingsSaved);
    EXPECT_TRUE(saveSettings(*launcher.session, values));
    EXPECT_EQ(readGameSettings(launcher.file()), values);
    launcher.player.verifyDone();
}

TEST(ConfigurationForm, LeavingThePageWithChangesAsksSaveDiscardOrCancel)
{
    SettingsFile launcher;
    const std::string before = launcher.root.read("Game/system/morva.ini");
    const GameSettingsValues saved = *settingsToShow(launcher.session->state.GameDir);
    GameSettingsValues changed = saved;
    // Flipped rather than set, so that it differs from the saved value whatever the file holds.
    changed[gameSettingIndex("GodModeCheat")].checked = !changed[gameSettingIndex("GodModeCheat")].checked;
    GameSettingsValues refused = changed;
    refused[gameSettingIndex("Edit1")].text = "0";

    // With no box queued, a question asked here would fail the test.
    EXPECT_TRUE(leaveConfigurationPage(*launcher.session, saved, saved)) << "nothing changed: nothing asked";
    const struct {
        const char* name;
        const GameSettingsValues& shown;
        Player::Answer answer;
        bool leaves;
        bool written;
    } cases[] = {
        {"Cancel", changed, Player::Answer::Cancel, false, false},
        {"Discard", changed, Player::Answer::No, true, false},
        {"Save refused", refused, Player::Answer::Yes, false, false},
        {"Save", changed, Player::Answer::Yes, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        launcher.player.expect(Player::Kind::Question, texts::unsavedSettings, c.answer);
        // Answering Yes brings a second box, queued behind the question: the confirmation, or the
        // refusal that keeps the player on the page.
        if (c.answer == Player::Answer::Yes && c.written)
            launcher.player.expectInformation(texts::settingsSaved);
        else if (c.answer == Player::Answer::Yes)
            launcher.player.expectStartingWith(Player::Kind::Error, "Resolution width takes");
        EXPECT_EQ(leaveConfigurationPage(*launcher.session, c.shown, saved), c.leaves);
        launcher.player.verifyDone();
        EXPECT_EQ(launcher.root.read("Game/system/morva.ini") != before, c.written);
    }
    // verifyDone empties the script but not the record, so the first entry is still the question
    // from the "Cancel" case.
    EXPECT_EQ(launcher.player.shown()[0].buttons, Player::Buttons::SaveDiscardCancel);

    // Without the game's file there is nothing Save could write: nothing is asked.
    fs::remove(launcher.file());
    // The values still differ from the saved ones, so it is the missing file alone that lets the
    // player leave unasked.
    EXPECT_TRUE(leaveConfigurationPage(*launcher.session, changed, saved));
    launcher.player.verifyDone();
}

TEST(ConfigurationForm, SaveWhileAnotherLauncherHoldsTheLockChangesNothing)
{
    SettingsFile launcher;
    const std::string before = launcher.root.read("Game/system/morva.ini");
    // Shortens the wait for the lock, so the save gives up soon and the test does not sit out the
    // usual patience.
    launcher.session->lock().setPatience(std::chrono::milliseconds(100));
    // Kept in a variable because the lock has to be held until the save has been tried; the text
    // given here is what the error box names as the holder.
    const std::optional<AdvisoryLock> other = AdvisoryLock::tryTake(launcherLockFile(), "vk2l-cli launch, process 4711");
    ASSERT_TRUE(other);
    GameSettingsValues values = *settingsToShow(launcher.session->state.GameDir);
    values[gameSettingIndex("Edit1")].text = "1280";
    launcher.player.expectStartingWith(Player::Kind::Error, "The launcher's files are in use by vk2l-cli launch, process 4711.");
    saveSettings(*launcher.session, values);
    EXPECT_EQ(launcher.root.read("Game/system/morva.ini"), before);
    launcher.player.verifyDone();
}

} // namespace
} // namespace vk2l
