// Text colours a window draws with: readable on the background they are drawn on.

#include "views/text_contrast.h"

#include <gtest/gtest.h>

namespace vk2l {
namespace {

TEST(TextContrast, RatiosAreTheGuidelinesOnes)
{
    EXPECT_DOUBLE_EQ(contrastRatio({0, 0, 0}, {255, 255, 255}), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio({255, 255, 255}, {0, 0, 0}), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio({48, 140, 198}, {48, 140, 198}), 1.0);
    EXPECT_NEAR(contrastRatio({118, 118, 118}, {255, 255, 255}), 4.54, 0.01); // the lightest grey readable on white
}

TEST(TextContrast, AGreyIsMovedJustFarEnoughToBeReadable)
{
    const Rgb lightGrey{190, 190, 190};
    const struct {
        const char* name;
        Rgb background;
    } backgrounds[] = {
        {"white list", {255, 255, 255}},
        {"blue selection", {48, 140, 198}},
        {"grey selection of an inactive list", {145, 145, 145}},
        {"dark list", {30, 30, 30}},
        {"the background where black and white read alike", {116, 116, 116}},
    };
    for (const auto& b : backgrounds) {
        SCOPED_TRACE(b.name);
        const Rgb drawn = readableOn(b.background, lightGrey);
        EXPECT_GE(contrastRatio(drawn, b.background), readableContrast);
        // No further than needed: one step back toward the grey is no longer readable.
        if (!(drawn == lightGrey)) {
            const Rgb back{drawn.red + (drawn.red < lightGrey.red ? 2 : -2), drawn.green + (drawn.green < lightGrey.green ? 2 : -2),
                           drawn.blue + (drawn.blue < lightGrey.blue ? 2 : -2)};
            EXPECT_LT(contrastRatio(back, b.background), readableContrast);
        }
    }
    EXPECT_EQ(readableOn({30, 30, 30}, lightGrey), lightGrey) << "already readable: kept";
}

} // namespace
} // namespace vk2l
