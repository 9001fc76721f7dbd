#include "EditorBench.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace brillor;
using brillor::test::EditorBench;

namespace {

struct Range {
    std::string text;
    int16_t from, too;
    bool operator==(const Range&) const = default;
};

Range rangeAt(ClsFixture& p, int i, int c) { return {p.properties(i, c), p.from(i, c), p.too(i, c)}; }

} // namespace

TEST(RangeEditor, BoundsOutsideADmxValueAreRefused)
{
    EditorBench b;
    b.model.openRow(0); // channel index 2, range 1
    b.ranges().tooChanged("200");
    EXPECT_EQ(b.profile().too(1, 2), 200);
    struct Case {
        const char* text;
        int16_t stored;
    };
    for (const Case c : {Case{"300", 200}, Case{"-5", 200}, Case{"255.6", 200}, Case{"  99 ", 99}, Case{"12abc", 12},
                         Case{"1e400", 12}, Case{"abc", 0}, Case{"254.5", 254}}) {
        b.ranges().tooChanged(c.text);
        EXPECT_EQ(b.profile().too(1, 2), c.stored) << c.text;
    }
    b.ranges().fromChanged("-5");
    EXPECT_EQ(b.profile().from(1, 2), 0);
    b.ranges().fromChanged("7");
    EXPECT_EQ(b.profile().from(1, 2), 7);
    b.ranges().fromChanged("256");
    EXPECT_EQ(b.profile().from(1, 2), 7);
}

TEST(RangeEditor, TypedUpperBoundStartsTheNextRange)
{
    EditorBench b;
    b.model.openRow(0);
    b.ranges().tooChanged("99");
    b.ranges().tooKeyUp("99");
    b.ranges().stepForward();
    EXPECT_EQ(b.ranges().currentProperty, 2);
    EXPECT_EQ(b.profile().from(2, 2), 100);
    EXPECT_EQ(b.profile().too(2, 2), 100) << "an unused range starts and ends there";
    EXPECT_EQ(b.ranges().boxes.from, "100");
    EXPECT_EQ(b.ranges().boxes.index, "2");
    EXPECT_EQ(b.ranges().lastTooValue, 0);

    // 255 leaves the next lower bound alone, and a bound above 255 is not remembered.
    b.profile().setFrom(3, 2, 40);
    b.ranges().tooKeyUp("255");
    b.ranges().tooKeyUp("300");
    EXPECT_EQ(b.ranges().lastTooValue, 255);
    b.ranges().stepForward();
    EXPECT_EQ(b.profile().from(3, 2), 40);
}

// A typed upper bound belongs to the range it was typed in: it lands on the next range only
// when the operator steps on from that range, and is dropped by any other way on.
TEST(RangeEditor, APendingUpperBoundLandsOnlyAfterTheRangeItWasTypedIn)
{
    struct Case {
        const char* what;
        std::function<void(EditorBench&)> after; // what follows typing 20 in range 1 of channel index 2
        int channel, range;                      // the range to look at
        Range expected;
    };
    const Range red{"Red", 10, 19};
    const std::vector<Case> cases = {
        {"a click on another row", [](EditorBench& b) { b.model.openRow(3); }, 5, 2, red},
        {"a click on another row, then a step", [](EditorBench& b) {
             b.model.openRow(3);
             b.ranges().stepForward();
         }, 5, 2, red},
        {"a click on the same row", [](EditorBench& b) { b.model.openRow(0); }, 2, 2, {"", 21, 21}},
        {"a step forward", [](EditorBench& b) { b.ranges().stepForward(); }, 2, 2, {"", 21, 21}},
        {"a step back and on again", [](EditorBench& b) {
             b.ranges().stepForward(); // lands on range 2
             b.ranges().tooKeyUp("60");
             b.ranges().stepBack();
             b.ranges().stepForward();
         }, 2, 2, {"", 21, 21}},
        {"an insert", [](EditorBench& b) { b.ranges().insert(); }, 2, 2, {"", 0, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditorBench b;
        b.profile().setProperties(2, 5, "Red");
        b.profile().setFrom(2, 5, 10);
        b.profile().setToo(2, 5, 19);
        b.model.openRow(0); // channel index 2, range 1
        b.ranges().tooChanged("2");
        b.ranges().tooKeyUp("2");
        b.ranges().tooChanged("20");
        b.ranges().tooKeyUp("20");
        c.after(b);
        EXPECT_EQ(rangeAt(b.profile(), c.range, c.channel), c.expected);
        EXPECT_EQ(b.ranges().lastTooValue, 0);
    }
}

// No range is stored with its lower bound above its upper one: a landing bound leaves a
// range in use that ends below it, and a typed bound that would turn the range round waits
// until the other box holds a value that fits.
TEST(RangeEditor, NoRangeIsStoredWithItsLowerBoundAboveItsUpper)
{
    EditorBench b;
    b.profile().setProperties(2, 2, "Red");
    b.profile().setFrom(2, 2, 10);
    b.profile().setToo(2, 2, 19);
    b.model.openRow(0);
    b.ranges().tooChanged("20");
    b.ranges().tooKeyUp("20");
    b.ranges().stepForward();
    EXPECT_EQ(rangeAt(b.profile(), 2, 2), (Range{"Red", 10, 19}));

    b.ranges().fromChanged("100");
    b.ranges().tooChanged("150");
    ASSERT_EQ(rangeAt(b.profile(), 2, 2), (Range{"Red", 100, 150}));
    struct Typed {
        bool lower;
        const char* text;
        int16_t from, too;
    };
    for (const Typed t : {Typed{true, "2", 2, 150}, Typed{true, "20", 20, 150}, Typed{true, "200", 20, 150},
                          Typed{false, "2", 20, 150}, Typed{false, "25", 20, 150}, Typed{false, "250", 200, 250},
                          Typed{false, "1", 200, 250}}) {
        if (t.lower)
            b.ranges().fromChanged(t.text);
        else
            b.ranges().tooChanged(t.text);
        EXPECT_EQ(b.profile().from(2, 2), t.from) << t.text;
        EXPECT_EQ(b.profile().too(2, 2), t.too) << t.text;
        EXPECT_LE(b.profile().from(2, 2), b.profile().too(2, 2)) << t.text;
    }
}

TEST(RangeEditor, StepsAtTheEndsOnlyRunTheTestHook)
{
    EditorBench b;
    b.fillRanges(2);
    b.model.openRow(0);
    b.ranges().testMode = true;
    b.ranges().testStartText = "10";
    // Channel number 1 of a fixture at 10: channel 10.
    b.ranges().stepBack();
    EXPECT_EQ(b.ranges().currentProperty, 1);
    EXPECT_EQ(b.ctx.show.dmxLevels[10], 9);
    for (int i = 1; i < 50; ++i)
        b.ranges().stepForward();
    ASSERT_EQ(b.ranges().currentProperty, 50);
    b.ctx.show.dmxLevels[10] = 0;
    const Range before = rangeAt(b.profile(), 50, 2);
    b.ranges().stepForward();
    EXPECT_EQ(b.ranges().currentProperty, 50);
    EXPECT_EQ(rangeAt(b.profile(), 50, 2), before);
    EXPECT_EQ(b.ctx.show.dmxLevels[10], b.profile().too(50, 2));
}

TEST(RangeEditor, InsertAndDelete)
{
    struct Case {
        int at;
        bool insert;
    };
    for (const Case c : {Case{3, true}, Case{50, true}, Case{3, false}, Case{50, false}}) {
        SCOPED_TRACE(std::to_string(c.at) + (c.insert ? " insert" : " delete"));
        EditorBench b;
        b.fillRanges(2);
        b.model.openRow(0);
        while (b.ranges().currentProperty < c.at)
            b.ranges().stepForward();
        std::vector<Range> before;
        for (int i = 1; i <= 50; ++i)
            before.push_back(rangeAt(b.profile(), i, 2));
        if (c.insert)
            b.ranges().insert();
        else
            b.ranges().remove();
        std::vector<Range> after;
        for (int i = 1; i <= 50; ++i)
            after.push_back(rangeAt(b.profile(), i, 2));
        std::vector<Range> expected = before;
        if (c.insert) {
            for (int i = 50; i > c.at; --i)
                expected[static_cast<std::size_t>(i - 1)] = before[static_cast<std::size_t>(i - 2)];
            expected[static_cast<std::size_t>(c.at - 1)].text = "";
        } else {
            for (int i = c.at; i < 50; ++i)
                expected[static_cast<std::size_t>(i - 1)] = before[static_cast<std::size_t>(i)];
        }
        EXPECT_EQ(after, expected);
        // Range 50 shows 49 afterwards; elsewhere the same range is shown again.
        EXPECT_EQ(b.ranges().currentProperty, c.at == 50 ? 49 : c.at);
    }
}

TEST(RangeEditor, CopyAndPasteAllFiftyRanges)
{
    EditorBench b;
    b.fillRanges(3);
    b.profile().setProperties(4, 3, "A text far longer than thirty characters");
    b.profile().setProperties(5, 3, "");
    b.fillRanges(6, 10);
    b.profile().setProperties(20, 6, "left over");

    // An unused buffer pastes empty ranges.
    b.model.openRow(4); // channel index 6
    b.ranges().paste();
    for (int i = 1; i <= 50; ++i)
        EXPECT_EQ(rangeAt(b.profile(), i, 6), (Range{std::string(30, ' '), 0, 0})) << i;

    b.model.openRow(1); // channel index 3
    b.ranges().copy();
    b.model.openRow(4);
    const RangeBoxes shown = b.ranges().boxes;
    b.ranges().paste();
    for (int i = 1; i <= 50; ++i) {
        std::string text = b.profile().properties(i, 3);
        text = text.substr(0, 30);
        text.resize(30, ' ');
        EXPECT_EQ(rangeAt(b.profile(), i, 6), (Range{text, b.profile().from(i, 3), b.profile().too(i, 3)})) << i;
    }
    EXPECT_EQ(b.profile().properties(4, 6), "A text far longer than thirty ");
    EXPECT_EQ(b.ranges().boxes.text, shown.text); // the boxes keep the old values
    EXPECT_EQ(b.ranges().boxes.from, shown.from);
}

TEST(RangeEditor, TextKindsDecideHowARangeShows)
{
    EditorBench b;
    b.picture("images/x.bmp");
    b.picture("x.bmp"); // outside the images folder
    struct Case {
        const char* text;
        bool shown;       // the step reached its end (and so the test hook)
        int32_t colour;   // the text box's background
        bool preview;
        const char* picture; // relative to the program folder
    };
    const Case cases[] = {
        {"16711680", true, 16711680, false, ""},
        {"5", true, 5, false, ""},
        {"x.BMP", true, 0xFFFFFF, true, "images/x.bmp"},
        {"strobe 1000", false, 0xFFFFFF, false, ""},
        {"strobe 100", true, 0xFFFFFF, false, ""},
        {"..\\x.bmp", false, 0xFFFFFF, false, ""},
        {"missing.bmp", false, 0xFFFFFF, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        b.profile().setProperties(1, 2, c.text);
        b.model.openRow(0);
        b.ranges().testMode = true;
        b.ranges().testStartText = "1";
        b.profile().setToo(1, 2, 77);
        b.ranges().boxes.too = "77";
        b.ctx.show.dmxLevels[1] = 0;
        b.ranges().stepForward(); // to range 2 (empty)
        b.ranges().stepBack();    // range 1 again, its text read whole
        EXPECT_EQ(b.ranges().currentProperty, 1);
        EXPECT_EQ(b.ctx.show.dmxLevels[1], c.shown ? 77 : 0);
        EXPECT_EQ(b.ranges().boxes.textBack, c.colour);
        EXPECT_EQ(b.ranges().boxes.previewVisible, c.preview);
        if (c.preview) {
            EXPECT_EQ(b.ranges().boxes.preview, b.home.path() / c.picture);
        }
        b.ranges().testMode = false;
        b.ranges().boxes.previewVisible = false;
    }
}

TEST(RangeEditor, KindPicks)
{
    EditorBench b;
    b.model.openRow(0);
    // A cancelled dialog changes nothing.
    b.profile().setProperties(1, 2, "keep");
    b.ranges().pickColour(std::nullopt);
    b.ranges().pickBitmap(std::nullopt);
    EXPECT_EQ(b.profile().properties(1, 2), "keep");

    b.ranges().pickColour(255);
    EXPECT_EQ(b.profile().properties(1, 2), "255");
    EXPECT_EQ(b.ranges().boxes.textBack, 255);
    EXPECT_TRUE(b.ranges().boxes.textLocked);
    b.ranges().stepForward();
    EXPECT_FALSE(b.ranges().boxes.textLocked);
    b.ranges().stepBack();

    // A bitmap from elsewhere is copied into images and stored by name.
    const auto outside = b.picture("elsewhere/gobo7.bmp", "BMgobo");
    b.ranges().pickBitmap(outside.string());
    EXPECT_EQ(b.profile().properties(1, 2), "gobo7.bmp");
    EXPECT_EQ(test::readFileBytes(b.home.path() / "images" / "gobo7.bmp"), "BMgobo");
    EXPECT_TRUE(b.ranges().boxes.previewVisible);
    // One of the same name already there is not replaced: told, the range keeps its text.
    const auto other = b.picture("other/gobo7.bmp", "BMother");
    b.profile().setProperties(1, 2, "open");
    b.ranges().pickBitmap(other.string());
    EXPECT_EQ(b.profile().properties(1, 2), "open");
    EXPECT_EQ(test::readFileBytes(b.home.path() / "images" / "gobo7.bmp"), "BMgobo");
    EXPECT_TRUE(b.prompter.wasAsked("gobo7.bmp"));
    // One already in images is taken as it is.
    b.ranges().pickBitmap((b.home.path() / "images" / "gobo7.bmp").string());
    EXPECT_EQ(b.profile().properties(1, 2), "gobo7.bmp");

    b.ranges().pickText();
    EXPECT_EQ(b.profile().properties(1, 2), "");
    EXPECT_EQ(b.ranges().boxes.textBack, 0xFFFFFF);
}

TEST(RangeEditor, TestHookSendsTheUpperBoundWithinTheShow)
{
    EditorBench b;
    b.fillRanges(5);
    b.model.openRow(3); // channel number 4, index 5
    b.ranges().tooChanged("99");
    EXPECT_EQ(b.ctx.show.dmxLevels[100 + 3], 0); // test output off: nothing
    b.ranges().testMode = true;
    b.ranges().testStartText = "100";
    b.ranges().testValueTyped = true;
    b.ranges().tooChanged("98");
    EXPECT_EQ(b.ctx.show.dmxLevels[103], 98);
    EXPECT_EQ(b.ranges().testHigh, 98);
    EXPECT_EQ(b.ranges().testLow, 0);
    EXPECT_EQ(b.ranges().testLevel, 98);
    EXPECT_FALSE(b.ranges().testValueTyped);
    // Past the show's last channel nothing is written.
    b.ranges().testStartText = "510";
    b.ranges().tooChanged("97");
    EXPECT_EQ(b.ranges().testLevel, 97);
    for (std::size_t c = 504; c < b.ctx.show.dmxLevels.size(); ++c)
        EXPECT_EQ(b.ctx.show.dmxLevels[c], 0) << c;
    EXPECT_EQ(b.ctx.show.dmxLevels.size(), 513u);
}
