/*
 * Checks the text form in which ticked mods are kept, the list file that carries it, and the
 * placing of the preview picture. A selection is one string of names, each ended by CR;
 * CollectSelection() makes it from ticks and ApplySelection() turns it back into ticks. The list
 * file wraps that string in a header line and a final line end, and parseModList() also brings
 * files with other line ends to the same form. The preview cases are independent of the rest.
 */
#include "mods/mod_list_file.h"
#include "mods/preview_geometry.h"
#include "mods/selection.h"
#include "platform/errors/launcher_error.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace vk2l {
namespace {

using test::TempFolder;

TEST(Selection, CollectsTheTickedNamesEachEndedByACarriageReturn)
{
    const std::vector<std::string> names = {"Foo", "Skipped", "Bar"};
    // Names and ticks run in parallel: the tick at an index belongs to the name at that index.
    EXPECT_EQ(CollectSelection(names, {true, false, true}), "Foo\rBar\r");
    EXPECT_EQ(CollectSelection(names, {false, false, false}), "");
    EXPECT_EQ(CollectSelection({}, {}), "");
}

TEST(Selection, TicksTheFirstItemOfEachNameExactly)
{
    const std::vector<std::string> names = {"Foo", "foo", "Bar", "Foo"};
    // The ticks come back in the order of names, not of the selection, and a name with no item is
    // passed over without stopping the walk.
    const struct {
        const char* selected;
        std::vector<bool> ticks;
    } cases[] = {
        {"Foo\rBar\r", {true, false, true, false}},
        {"foo\r", {false, true, false, false}},         // letter case counts
        {"Foo\rFoo\r", {true, false, false, false}},    // only the first of two equal items
        {"\r\rBar\r", {false, false, true, false}},     // empty pieces tick nothing
        {"Missing\rBar\r", {false, false, true, false}},
        {"Bar\rFoo", {false, false, true, false}},      // a last piece without CR ends the walk
        {"Bar\nFoo\n", {false, false, false, false}},   // LF is part of a name
        {"", {false, false, false, false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ApplySelection(c.selected, names), c.ticks) << c.selected;
    EXPECT_TRUE(ApplySelection("Foo\r", {}).empty());
}

TEST(ModListFile, SavingAndLoadingGiveBackTheSelectionByteForByte)
{
    TempFolder folder;
    // The last selection has bytes that are not UTF-8 and an empty piece at its end; neither may
    // be tidied away in the file.
    for (const std::string& selection : {std::string("Foo\rBar\r"), std::string(), std::string("\xE9t\xE9\r\r")}) {
        saveModList(folder / "list.vk2l", selection);
        EXPECT_EQ(folder.read("list.vk2l"), "Velkaranth 2 Launcher MOD list\r\n" + selection + "\r\n");
        EXPECT_EQ(loadModList(folder / "list.vk2l"), selection);
    }
}

TEST(ModListFile, ReadsWhatHandsAndOtherSystemsWrite)
{
    // A line end is added by saving after the CR of the last name, so exactly that one must come
    // off again. In a file written by hand the line ends themselves separate the names, and each
    // becomes a CR. A last name without a line end still gets its CR, because ApplySelection()
    // ignores a piece without one.
    const struct {
        const char* what;
        std::string bytes;
        std::string selection;
    } cases[] = {
        {"as saved", "Velkaranth 2 Launcher MOD list\r\nFoo\rBar\r\r\n", "Foo\rBar\r"},
        {"as saved, with empty pieces", "Velkaranth 2 Launcher MOD list\r\n\r\rBar\r\r\n", "\r\rBar\r"},
        {"header only, with its line end", "Velkaranth 2 Launcher MOD list\r\n", ""},
        {"header only, without a line end", "Velkaranth 2 Launcher MOD list", ""},
        {"an empty selection as saved", "Velkaranth 2 Launcher MOD list\r\n\r\n", ""},
        {"LF line ends, one name a line", "Velkaranth 2 Launcher MOD list\nFoo\nBar\n", "Foo\rBar\r"},
        {"LF line ends, no line end at the last", "Velkaranth 2 Launcher MOD list\nFoo\nBar", "Foo\rBar\r"},
        {"CR LF line ends, one name a line", "Velkaranth 2 Launcher MOD list\r\nFoo\r\nBar\r\n", "Foo\rBar\r"},
        {"a saved list whose CR LF became LF", "Velkaranth 2 Launcher MOD list\nFoo\rBar\r\n", "Foo\rBar\r"},
        {"a stray CR in the header", "Velkaranth 2 Launcher\r MOD list\r\nFoo\r\r\n", "Foo\r"},
        {"byte 26 ends the file", std::string("Velkaranth 2 Launcher MOD list\r\nFoo\r\r\n\x1Agarbage"), "Foo\r"},
        {"a name without a line end", "Velkaranth 2 Launcher MOD list\r\nab", "ab\r"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseModList(c.bytes), c.selection) << c.what;
}

TEST(ModListFile, NamesNoModHasAreReportedOnce)
{
    const std::vector<std::string> names = {"Foo", "Bar", "Foo"};
    // The unknown names come in the order of their first appearance. "Gone" and "gone" differ in
    // letter case, so both are reported, but the second "Gone" is not.
    const struct {
        const char* selected;
        std::vector<std::string> unknown;
    } cases[] = {
        {"Foo\rBar\r", {}},
        {"Gone\rFoo\rgone\rGone\r", {"Gone", "gone"}}, // letter case counts, as for the ticks
        {"\r\rBar\r", {}},                              // empty pieces are not names
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(namesNotInList(c.selected, names), c.unknown) << c.selected;
}

TEST(ModListFile, AFileOverOneMebibyteIsRefusedByName)
{
    TempFolder folder;
    const std::string header = "Velkaranth 2 Launcher MOD list\r\n";
    // The header takes 32 bytes and the ending 3, so 1048541 letters bring the file to exactly
    // 1048576 bytes, the largest accepted. The selection read back is the letters and one CR,
    // 1048542 bytes.
    const std::string atLimit = header + std::string((1 << 20) - header.size() - 3, 'a') + "\r\r\n";
    folder.write("limit.vk2l", atLimit);
    EXPECT_EQ(loadModList(folder / "limit.vk2l").size(), (1u << 20) - header.size() - 2);

    // One byte more is enough to be refused.
    folder.write("big.vk2l", atLimit + "b");
    try {
        loadModList(folder / "big.vk2l");
        ADD_FAILURE() << "a file over 1 MiB was read";
    } catch (const LauncherError& error) {
        EXPECT_EQ(std::string(error.what()), "Not a Velkaranth 2 Launcher list file: \"" + folder / "big.vk2l" + "\" is over 1 MiB.");
    }
}

TEST(ModListFile, AnotherFirstLineIsNotAListFile)
{
    // The first line must match in letter case and to the last character: a trailing space or a
    // UTF-8 byte order mark in front is enough to refuse the file, and so is having no line at
    // all.
    for (const char* bytes : {"velkaranth 2 launcher mod list\r\nFoo\r\r\n", "", "Velkaranth 2 Launcher MOD list \r\n",
                              "\xEF\xBB\xBFVelkaranth 2 Launcher MOD list\r\n"}) {
        try {
            parseModList(bytes);
            ADD_FAILURE() << "accepted: " << bytes;
        } catch (const LauncherError& error) {
            EXPECT_EQ(std::string(error.what()), "Not a Velkaranth 2 Launcher list file!");
        }
    }
}

TEST(PreviewGeometry, FullHeightCentredOnTheBoxsMiddleColumn)
{
    // The picture takes the box's full height and its width is scaled to match, rounded down. For
    // 1280 x 720 in 329 x 247 that is 247 * 1280 / 720 = 439. The left edge is 329 / 2 - 439 / 2 =
    // 164 - 219 = -55, and the third number is the right edge, -55 + 439 = 384. The halves are
    // whole-number divisions too.
    const struct {
        int width, height;
        int boxWidth, boxHeight;
        PreviewRect rect;
    } cases[] = {
        // The form's box: centred on column 164.
        {640, 480, 329, 247, {0, 0, 329, 247}},
        {800, 600, 329, 247, {0, 0, 329, 247}},
        {1024, 768, 329, 247, {0, 0, 329, 247}},
        {400, 400, 329, 247, {41, 0, 288, 247}},   // square: 41-pixel bars at both sides
        {1280, 720, 329, 247, {-55, 0, 384, 247}}, // wider than the box: cut at both sides
        {480, 640, 329, 247, {72, 0, 257, 247}},   // portrait
        // A box grown with the window: the same rules at its own size.
        {400, 400, 600, 400, {100, 0, 500, 400}},
        {1280, 720, 500, 500, {-194, 0, 694, 500}},
        {640, 480, 640, 480, {0, 0, 640, 480}},
        {480, 640, 601, 320, {180, 0, 420, 320}}, // an odd width: centred on column 300
    };
    for (const auto& c : cases) {
        EXPECT_EQ(previewRect(c.width, c.height, c.boxWidth, c.boxHeight), c.rect)
            << c.width << " x " << c.height << " in " << c.boxWidth << " x " << c.boxHeight;
    }
    // A height of 0 leaves no proportion to scale by, so there is no rectangle.
    EXPECT_FALSE(previewRect(640, 0).has_value()); // an empty picture shows the label
    EXPECT_FALSE(previewRect(640, 480, 329, 0).has_value()); // so does a box squeezed to nothing
}

} // namespace
} // namespace vk2l
