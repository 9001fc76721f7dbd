// Applying a preset live: records, override, colour and cell mixing, the event and its
// step, failures, and the fine-adjust range.
#include "engine/palettes/PresetApplier.h"

#include "support/LivePresetRig.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace brillor {
namespace {

using test::LivePresetRig;

// Applies presets through the rig. A test stores a preset, sets the selected fixtures, priorities,
// owners and levels, then applies the preset by name. The records are written first; after them a
// colour pass goes over the selected colour fixtures and writes only if the preset's name is
// itself a colour number. Results are read back from channel levels and owners, the call log and
// the event added to the playback. The last tests cover the fine-adjust range and the parsing of
// colour names.
class PresetApplierTest : public ::testing::Test, protected LivePresetRig {
protected:
    std::vector<std::string> calls(const std::string& prefix) const
    {
        std::vector<std::string> out;
        for (const std::string& c : *log)
            if (c.rfind(prefix, 0) == 0)
                out.push_back(c);
        return out;
    }
    const clsEvent& lastEvent(int32_t playback)
    {
        EXPECT_FALSE(this->playback(playback).events->empty());
        return this->playback(playback).events->back();
    }
};

TEST_F(PresetApplierTest, RecordsWriteOnlySelectedFixturesOnTheirRoleChannels)
{
    writePreset("Mix", {record(1, "Red", "color", 99),        // resolved: the range's lower bound
                        record(3, "full on", "dimmer", 200),  // not selected
                        record(0, "Red", "color"),            // no placed fixture
                        record(50, "Red", "color"),           // past the patch
                        record(1, "Red", "zoom", 5),          // the type has no such role
                        record(1, "Nope", "dimmer", 77),      // property missing: the stored value
                        record(1, std::nullopt, "gobo", 300), // a stored value no channel can take
                        record(2, std::nullopt, "red", 33)});  // from the live look
    selected = {1, 2};
    for (int32_t c = 1; c <= 13; ++c)
        setLevel(c, 1);
    apply("Mix");

    const struct {
        int32_t channel, level, owner;
    } expected[] = {{3, 10, 1}, {4, 1, 0}, {6, 77, 1}, {8, 33, 1}, {11, 1, 0}, {5, 1, 0}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.channel);
        EXPECT_EQ(level(e.channel), e.level);
        EXPECT_EQ(owner(e.channel), e.owner);
    }
    // Three of the eight records end in a write, in file order. Comparing the whole list also
    // catches a stray write that the level checks above would miss.
    EXPECT_EQ(calls("1:live"), (std::vector<std::string>{"1:live 3=10", "1:live 6=77", "1:live 8=33"}));
    const clsEvent& event = lastEvent(1);
    // Fixture 1 has two written records but is listed once, while the colour pass adds fixture 2
    // again. Mix is no number, so that pass lists the par without writing to it.
    EXPECT_EQ(event.eventFixtureNumbers(), "1, 2, 2,"); // the par again from the colour pass
    EXPECT_EQ(event.eventType, "Color");
    EXPECT_EQ(event.eventName, "Mix");
    EXPECT_EQ(event.eventChannelName, "red");
    EXPECT_FALSE(event.justDelete);
}

TEST_F(PresetApplierTest, RefusedChannelIsUntouchedAndTheNextIsWritten)
{
    writePreset("Look", {record(1, "Red", "color"), record(1, "Open Shutter", "Shutter")});
    selected = {1};
    // Playback 2 outranks the current playback and holds the wheel channel, so the first record is
    // refused and 44 stays. The refusal covers that channel only; the shutter still gets its 10.
    playback(2).priority = 9;
    setOwner(3, 2);
    setLevel(3, 44);
    apply("Look");
    EXPECT_EQ(level(3), 44);
    EXPECT_EQ(owner(3), 2);
    EXPECT_EQ(level(5), 10);
    EXPECT_EQ(owner(5), 1);
}

TEST_F(PresetApplierTest, GateSwitchingTheCurrentPlaybackMovesTheLaterWritesAndTheEvent)
{
    // The shutter comes first so that one write happens before the switch. Channel 5 goes to
    // playback 1, then the gate at channel 3 makes playback 2 current, and channels 3 and 6 and
    // the event follow it. A playback number remembered from the start would send them to the
    // wrong place.
    writePreset("Look", {record(1, "Open Shutter", "Shutter"), record(1, "Red", "color"),
                         record(1, "full on", "dimmer")});
    selected = {1};
    playback(1).sequenceFile = "one.ASQ";
    setOwner(3, 2); // equal priorities: granted, and playback 2 becomes the current one
    apply("Look");
    EXPECT_EQ(ctx.show.currentPlayback, 2);
    EXPECT_EQ(owner(5), 1);
    EXPECT_EQ(owner(3), 2);
    EXPECT_EQ(owner(6), 2);
    EXPECT_EQ(calls("1:live"), (std::vector<std::string>{"1:live 5=10"}));
    EXPECT_EQ(calls("2:live"), (std::vector<std::string>{"2:live 3=10", "2:live 6=0"}));
    EXPECT_TRUE(playback(1).events->empty());
    EXPECT_EQ(lastEvent(2).eventName, "Look");
}

TEST_F(PresetApplierTest, OverrideReplacesRecordLevelsNeverColourLevels)
{
    writePreset("255", {record(1, "Red", "color"), record(1, "Nope", "dimmer", 90)});
    selected = {1, 2};
    // -1 means no override, so the wheel gets its resolved 10 and the dimmer its stored 90. 0 is a
    // real override that sets both to 0, yet only the positive 40 sets justDelete.
    const struct {
        int32_t overRide, colourWheel, dimmer;
        bool justDelete;
    } cases[] = {{0, 0, 0, false}, {40, 40, 40, true}, {-1, 10, 90, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.overRide);
        apply("255", c.overRide);
        EXPECT_EQ(level(3), c.colourWheel);
        EXPECT_EQ(level(6), c.dimmer);
        EXPECT_EQ(level(8), 255); // the par's red from the colour
        EXPECT_EQ(lastEvent(1).justDelete, c.justDelete);
    }
}

TEST_F(PresetApplierTest, ColourMixesOnAdditiveAndSubtractiveFixtures)
{
    selected = {5, 6, 7, 9};
    // Red is the low byte and green the next: 65280 is 255 * 256, so only green is 255.
    // Subtractive channels take 255 minus the colour, so 128 gives cyan 127. With the white and
    // amber option, 16777215 puts 255 on white and 0 on amber, while 128 puts 0 on white and 128
    // on amber.
    const struct {
        std::string name;
        bool addWhiteAmber;
        std::array<int32_t, 5> rgbwa; // channels 18..22
        std::array<int32_t, 3> cmy;   // channels 14..16
        int32_t cyanOnly;             // channel 17
    } cases[] = {
        {"16777215", true, {255, 255, 255, 255, 0}, {0, 0, 0}, 0},
        {"0", true, {0, 0, 0, 0, 0}, {255, 255, 255}, 255},
        {"128", true, {128, 0, 0, 0, 128}, {127, 255, 255}, 127},
        {" 128", false, {128, 0, 0, 7, 7}, {127, 255, 255}, 127},
        {"65280", false, {0, 255, 0, 7, 7}, {255, 0, 255}, 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No colour here yields 7, so a channel that still reads 7 was not written. Without the
        // option, white and amber must keep it.
        for (int32_t ch = 14; ch <= 40; ++ch)
            setLevel(ch, 7);
        apply(c.name, -1, c.addWhiteAmber);
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(level(18 + k), c.rgbwa[static_cast<std::size_t>(k)]) << "RGBWA channel " << 18 + k;
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(level(14 + k), c.cmy[static_cast<std::size_t>(k)]) << "CMY channel " << 14 + k;
        EXPECT_EQ(level(17), c.cyanOnly);
        for (int32_t ch = 37; ch <= 40; ++ch)
            EXPECT_EQ(level(ch), 7) << "a colour wheel with RGB takes no colour";
    }
}

TEST_F(PresetApplierTest, FileColouredFixturesKeepTheFilesColour)
{
    // Fixture 7 takes red 50 from its record, and the green of 65280 must not be added, so channel
    // 19 keeps 7. Fixture 2 has no record and gets the whole colour, red 0 and green 255.
    writePreset("65280", {record(7, "Deep", "red")});
    selected = {2, 7};
    setLevel(19, 7);
    apply("65280");
    EXPECT_EQ(level(18), 50);
    EXPECT_EQ(level(19), 7);
    EXPECT_EQ(level(9), 255);
    EXPECT_EQ(level(8), 0);
    EXPECT_EQ(lastEvent(1).eventFixtureNumbers(), "7, 2,");
}

TEST_F(PresetApplierTest, NameThatIsNoColourListsColourFixturesAndWritesNothing)
{
    // Each name fails as a colour differently: no digits, text after the number, a value past 32
    // bits, a lone sign. The event is still sent, and it leaves out fixture 1 although that is
    // selected.
    for (const std::string name : {"Red", "1 Red", "99999999999", "-"}) {
        SCOPED_TRACE(name);
        selected = {1, 2, 5};
        setLevel(8, 3);
        apply(name);
        EXPECT_EQ(level(8), 3);
        EXPECT_EQ(lastEvent(1).eventFixtureNumbers(), "2, 5,");
    }
}

TEST_F(PresetApplierTest, ChaseRecordMarksFollowLiveModeAndTheRunningPlayback)
{
    writePreset("255", {record(1, "Red", "color")});
    selected = {1, 8};
    // A write is marked only while the playback runs and live mode is off. Records and cells are
    // both checked, because each kind of write has to keep this rule.
    const struct {
        bool running, live, marked;
    } cases[] = {{true, false, true}, {true, true, false}, {false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.running) + std::to_string(c.live));
        std::fill(ctx.show.chaserRecordMarks.begin(), ctx.show.chaserRecordMarks.end(), false);
        playback(1).running = c.running;
        liveModeOn = c.live;
        apply("255");
        EXPECT_EQ(bool(ctx.show.chaserRecordMarks[3]), c.marked);  // a record write
        EXPECT_EQ(bool(ctx.show.chaserRecordMarks[23]), c.marked); // a cell write
    }
}

TEST_F(PresetApplierTest, CellsTakeTheirColourOnEveryCellPresent)
{
    selected = {8, 10};
    for (int32_t ch = 23; ch <= 54; ++ch)
        setLevel(ch, 99);
    playback(2).priority = 9;
    setOwner(26, 2); // bar A's second red cell
    apply("255");
    // Bar A (23..36): red, green, blue per cell 1..4, then amber1, white1.
    const std::array<int32_t, 14> barA{255, 0, 0, 99, 0, 0, 255, 0, 0, 255, 0, 0, 0, 0};
    // Bar B starts 18 channels after bar A with the same layout. At k = 3, channel 26 is held by
    // the stronger playback 2 and keeps 99, while its twin, channel 44, gets 255.
    for (std::size_t k = 0; k < barA.size(); ++k) {
        EXPECT_EQ(level(23 + static_cast<int32_t>(k)), barA[k]) << "bar A channel " << 23 + k;
        EXPECT_EQ(level(41 + static_cast<int32_t>(k)), k == 3 ? 255 : barA[k]) << "bar B channel " << 41 + k;
    }
    EXPECT_EQ(owner(26), 2);
    EXPECT_EQ(owner(44), 1);
    EXPECT_EQ(level(37), 99); // past bar A: the wheel type's colour channel untouched
}

TEST_F(PresetApplierTest, EventStepFollowsThePlaybacksSteps)
{
    // Without steps the event gets the current step plus one, so 3 gives 4. On the last step
    // plusLast also adds one, 5 to 6; otherwise the current step is used, and a current step of 0
    // gives 1.
    const struct {
        int32_t steps, current;
        bool plusLast;
        int32_t expected;
    } cases[] = {{0, 0, false, 1}, {0, 3, false, 4}, {5, 5, true, 6}, {5, 5, false, 5}, {5, 2, true, 2},
                 {3, 0, false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.steps) + "/" + std::to_string(c.current));
        playback(1).steps = c.steps;
        playback(1).currentStep = c.current;
        playback(1).plusLast = c.plusLast;
        apply("Red");
        EXPECT_EQ(lastEvent(1).eventStepNumber, c.expected);
    }
}

TEST_F(PresetApplierTest, NothingSelectedStillAutoRecordsThenSendsTheEvent)
{
    apply("Red");
    EXPECT_EQ(calls("autoRecord").size(), 1u);
    const auto it = std::find(log->begin(), log->end(), "autoRecord");
    ASSERT_NE(it, log->end());
    EXPECT_EQ(*(it + 1), "1:event Color");
    EXPECT_EQ(lastEvent(1).eventFixtureNumbers(), "");
}

TEST_F(PresetApplierTest, FailuresStopBeforeTheAutoRecordAndAreLogged)
{
    // Damaged cannot be decoded, while Negative fails midway: channel 3 already has its 10 when
    // fixture -2 ends the run. That write is not rolled back, but the auto-record and the event
    // are skipped.
    test::writeFileBytes(PaletteFolders(dir.path(), "Demo.ACF").presetFile("Color", "Damaged"), "short");
    writePreset("Negative", {record(1, "Red", "color"), record(-2, "Red", "color"), record(1, "full on", "dimmer")});
    selected = {1};
    for (const std::string name : {"Damaged", "Negative"}) {
        SCOPED_TRACE(name);
        log->clear();
        apply(name);
        EXPECT_TRUE(calls("autoRecord").empty());
        EXPECT_TRUE(playback(1).events->empty());
    }
    EXPECT_EQ(level(3), 10); // written before the bad record
    EXPECT_EQ(level(6), 0);
    const std::string text = appLog();
    EXPECT_NE(text.find("Error in Execute Preset:"), std::string::npos);
    EXPECT_NE(text.find("fixture -2"), std::string::npos);
}

TEST_F(PresetApplierTest, NameIsCleanedToItsBaseName)
{
    writePreset("Red;Blue", {record(1, "Red", "color")});
    selected = {1};
    // The name is rewritten through its reference: folder and extension go, and the colon in the
    // base name becomes the semicolon used in the stored name.
    std::string name = "C:\\presets\\Red:Blue.USF";
    applier().executePreset(name, -1, false);
    EXPECT_EQ(name, "Red;Blue");
    EXPECT_EQ(level(3), 10);
    EXPECT_EQ(lastEvent(1).eventName, "Red;Blue");
}

TEST_F(PresetApplierTest, FineAdjustRangeOfTheSelectedFixtures)
{
    // A later match replaces an earlier one, so fixture 4's 0 to 127 wins over fixture 1's 10 to
    // 19. Two empty answers differ: 0 to 0 means a selected fixture was found but had no such
    // range, no value means no record was for a selected fixture. Fixture 0 ends this scan,
    // although applying a preset passes over it.
    const struct {
        const char* what;
        std::vector<PresetChannelRecord> records;
        std::optional<std::pair<int32_t, int32_t>> range;
    } cases[] = {
        {"A then B gives B", {record(1, "Red", "color"), record(4, "Green", "color")}, std::pair{0, 127}},
        {"B lacking it keeps A", {record(1, "Red", "color"), record(2, "Red", "color")}, std::pair{10, 19}},
        {"fixture 0 stops the scan",
         {record(1, "Red", "color"), record(0, "Red", "color"), record(4, "Green", "color")},
         std::pair{10, 19}},
        {"past the patch skipped", {record(99, "Red", "color"), record(4, "Green", "color")}, std::pair{0, 127}},
        {"nothing matches", {record(2, "Red", "color")}, std::pair{0, 0}},
        {"no selected fixture", {record(3, "full on", "dimmer")}, std::nullopt},
    };
    selected = {1, 2, 4};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writePreset("Fine", c.records);
        std::string name = "Palettes\\Fine.USF";
        const std::optional<clsMinMax> range = applier().mouseWheelProperties(name);
        EXPECT_EQ(name, "Fine");
        ASSERT_EQ(range.has_value(), c.range.has_value());
        if (range) {
            EXPECT_EQ(range->min(), c.range->first);
            EXPECT_EQ(range->MAX(), c.range->second);
        }
    }
    std::string missing = "Missing";
    EXPECT_FALSE(applier().mouseWheelProperties(missing).has_value());
}

TEST(PresetColourNumber, OnlyWholeDecimalNumbersWithin32Bits)
{
    // The whole text must be the number, so 12.5 fails despite its leading digits. A leading blank
    // and a minus sign are accepted, and 2147483647 is the largest signed 32-bit value.
    const struct {
        const char* text;
        std::optional<int32_t> colour;
    } cases[] = {{" 65280", 65280}, {"-1", -1}, {"1 Red", std::nullopt}, {"99999999999", std::nullopt},
                 {"", std::nullopt}, {"-", std::nullopt}, {"12.5", std::nullopt}, {"2147483647", 2147483647}};
    for (const auto& c : cases)
        EXPECT_EQ(presetColourNumber(c.text), c.colour) << c.text;
}

} // namespace
} // namespace brillor
