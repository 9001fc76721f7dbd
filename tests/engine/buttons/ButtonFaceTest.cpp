// The layout of a button's face.
#include "engine/buttons/ButtonFace.h"

#include <gtest/gtest.h>

namespace brillor::test {
namespace {

// 130 twips a character: 9 characters are wider than a cell, 8 are not.
const FaceMetrics metrics{[](const std::string& t, int32_t) { return 130.0f * static_cast<float>(t.size()); },
                          [](int32_t size) { return static_cast<float>(size) * 25; }};

// A name splits when it measures wider than the cell of 1125: 9 characters give 1170, 8 give 1040.
// The first line gets half the length, with halves rounded to the even number: 4.5 becomes 4 for 9
// characters and 5.5 becomes 6 for 11.
TEST(ButtonFaceTest, ALongNameSplitsIntoTwoLinesTheFirstHalfRoundedToEven)
{
    struct Case {
        const char* name;
        std::vector<std::string> lines;
    };
    const Case cases[] = {{"Intro.take", {"Intro", ".take"}}, // 10 characters: 5 + 5, the dot kept
                          {"ABCDEFGHI", {"ABCD", "EFGHI"}},
                          {"ABCDEFGHIJK", {"ABCDEF", "GHIJK"}},
                          {"Wash", {"Wash"}},
                          {"Go.take", {"Go"}}}; // one line: the name part only
    for (const Case& c : cases) {
        FaceInput in;
        in.name = c.name;
        const ButtonFace face = ButtonFace::layout(in, metrics);
        std::vector<std::string> lines;
        for (const auto& l : face.nameLines)
            lines.push_back(l.text);
        EXPECT_EQ(lines, c.lines) << c.name;
    }
}

// Without a preview the name sits at 1125 / 2.7, about 417, in size 8. Over a preview it is size
// 7: at 100 when the button is on, and otherwise at 250 for one line or 760 for two.
TEST(ButtonFaceTest, LinesSitByPreviewAndState)
{
    struct Case {
        bool preview, on, twoLines;
        float y;
        int32_t size;
    };
    const Case cases[] = {{false, false, false, 1125 / 2.7f, 8}, {true, true, false, 100, 7}, {true, false, false, 250, 7},
                          {true, false, true, 760, 7},           {true, true, true, 100, 7}};
    for (const Case& c : cases) {
        FaceInput in;
        in.name = c.twoLines ? "ABCDEFGHI" : "Wash";
        in.hasPreview = c.preview;
        in.on = c.on;
        const ButtonFace face = ButtonFace::layout(in, metrics);
        EXPECT_FLOAT_EQ(face.nameLines[0].y, c.y);
        EXPECT_EQ(face.nameLines[0].fontSize, c.size);
        // Centred by 42 twips a character and not by the measured width: four letters start at
        // 562.5 - 168 = 394.5.
        EXPECT_FLOAT_EQ(face.nameLines[0].x, 562.5f - 42 * static_cast<float>(face.nameLines[0].text.size()));
        if (c.twoLines) {
            // The second line lies one text height lower, 7 * 25 = 175, so 100 is followed by 275.
            EXPECT_FLOAT_EQ(face.nameLines[1].y, c.y + 7 * 25);
        }
        EXPECT_EQ(face.preview.has_value(), c.preview);
    }
}

TEST(ButtonFaceTest, LabelsOverlaysAndBar)
{
    struct Case {
        const char* shortcut;
        bool wing;
        const char* label;
        int32_t size;
    };
    // Wing mode rewrites "48,33" to "F::1" but leaves "50,33" as it is. An empty shortcut gives no
    // label at all.
    const Case cases[] = {{"Q", false, "Q", 10}, {"48,33", true, "F::1", 7}, {"48,33", false, "48,33", 7},
                          {"50,33", true, "50,33", 7}, {"", true, nullptr, 0}};
    for (const Case& c : cases) {
        FaceInput in;
        in.name = "Wash";
        in.shortcut = c.shortcut;
        in.wingMode = c.wing;
        const ButtonFace face = ButtonFace::layout(in, metrics);
        ASSERT_EQ(face.label.has_value(), c.label != nullptr) << c.shortcut;
        if (c.label) {
            EXPECT_EQ(face.label->text, c.label);
            EXPECT_EQ(face.label->fontSize, c.size);
            EXPECT_FLOAT_EQ(face.label->y, 775);
            // Half a character's width depends on the size: "Q" starts at 512.5 and "48,33" at
            // 562.5 - 150 = 412.5.
            EXPECT_FLOAT_EQ(face.label->x,
                            562.5f - (c.size == 10 ? 50.0f : 30.0f) * static_cast<float>(face.label->text.size()));
        }
    }

    FaceInput in;
    in.name = "Wash";
    in.fadingOut = true;
    in.hasTimer = true;
    in.fadeBar = 40;
    const ButtonFace face = ButtonFace::layout(in, metrics);
    ASSERT_TRUE(face.fadingText && face.fadingBox && face.timerIcon && face.bar);
    EXPECT_EQ(face.fadingText->text, "FADING OUT");
    EXPECT_FLOAT_EQ(face.fadingText->x, 562.5f - 456);
    EXPECT_EQ(*face.fadingBox, (FaceRect{0, 0, 1125, 375}));
    EXPECT_EQ(*face.timerIcon, (FaceRect{850, 20, 255, 255}));
    // The bar is 40 percent of 1125 wide, which is 450, and a twentieth of the cell high. At 100
    // there is no bar.
    EXPECT_EQ(*face.bar, (FaceRect{0, 0, 450, 56.25f}));
    in.fadeBar = 100;
    EXPECT_FALSE(ButtonFace::layout(in, metrics).bar);
}

} // namespace
} // namespace brillor::test
