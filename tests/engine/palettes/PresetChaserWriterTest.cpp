// Presets written into a playback's steps: re-applied after a load by the embedding mode,
// and written for a rebuild into the current playback.
#include "engine/palettes/PresetChaserWriter.h"

#include "engine/core/PresetEmbedMode.h"
#include "support/LivePresetRig.h"

#include <gtest/gtest.h>

namespace brillor {
namespace {

using test::LivePresetRig;

// Checks the two ways a stored preset gets into a playback's steps. After a load, the embedding
// mode in the ini file picks which events are written again, each into its own step, and only on
// channels the playback already owns. A rebuild writes one preset into the current playback and
// takes over channels that are free. Writes are read from the log, where 2:update 1@2=128 means
// level 128 on channel 1 at step 2 of playback 2.
class PresetChaserWriterTest : public ::testing::Test, protected LivePresetRig {
protected:
    // The dot in Cen.tre shows that only a real extension may be cut from a name. Playback 1 owns
    // channels 1 to 70 from the start, because loading writes nothing to channels it does not own.
    PresetChaserWriterTest()
    {
        writePreset("Cen.tre", {record(1, std::nullopt, "pan", 128)}, "Position"); // stored from the live look
        writePreset("Red", {record(1, "Red", "color", 99), record(15, "Red", "color")});
        for (int32_t c = 1; c <= 70; ++c)
            setOwner(c, 1);
    }
    PresetChaserWriter writer() { return PresetChaserWriter(preset, services(), port); }
    void addEvent(const std::string& type, const std::string& name, const std::string& fixtures, int32_t step)
    {
        clsEvent e;
        e.eventType = type;
        e.eventName = name;
        e.setEventFixtureNumbers(fixtures);
        e.eventStepNumber = step;
        preset.myEventCollection->push_back(e);
    }
    std::vector<std::string> updates() const
    {
        std::vector<std::string> out;
        for (const std::string& c : *log)
            if (c.find(":update ") != std::string::npos)
                out.push_back(c);
        return out;
    }
    std::vector<std::string> told, shapes;
    // What the writer tells and hands the palette window, recorded.
    struct Recorded final : PresetChaserPort {
        explicit Recorded(PresetChaserWriterTest& t) : test(t) {}
        void tell(const std::string& text) override { test.told.push_back(text); }
        void loadShapeDataFromPreset(const clsEvent& e) override { test.shapes.push_back(e.eventName); }
        PresetChaserWriterTest& test;
    } port{*this};
};

TEST_F(PresetChaserWriterTest, EmbeddingModeChoosesTheEventsReapplied)
{
    // Mode 0 re-applies the position event only, mode 1 the colour event as well, mode 2 neither.
    // An unknown mode such as x acts like 2 and is logged. The m-fx event goes to the port in
    // every mode.
    const struct {
        const char* mode;
        std::vector<std::string> updates;
    } cases[] = {
        {"0", {"2:update 1@2=128 for 2"}},
        {"1", {"2:update 1@2=128 for 2", "2:update 3@4=10 for 2"}},
        {"2", {}},
        {"x", {}},
    };
    for (int32_t c = 1; c <= 70; ++c)
        setOwner(c, 2);
    addEvent("Position", "Cen.tre", "1,", 2);
    addEvent("Color", "Red", " 1, 15,", 4);
    addEvent("m-fx", "Circle@", "1,", 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        test::writeFileBytes(ctx.zelIni(), std::string("[PresetEmbed]\r\nmode=") + c.mode + "\r\n");
        log->clear();
        shapes.clear();
        writer().updatePresetIntoChaser(2);
        EXPECT_EQ(updates(), c.updates);
        EXPECT_EQ(shapes, std::vector<std::string>{"Circle@"});
        EXPECT_EQ(preset.myEventCollection->size(), 3u);
        EXPECT_FALSE(preset.myEventCls.has_value());
    }
    EXPECT_NE(appLog().find("mode"), std::string::npos);
}

TEST_F(PresetChaserWriterTest, LoadWritesOnlyListedFixturesOnChannelsThePlaybackOwns)
{
    writePreset("Both", {record(1, "Red", "color"), record(11, "Red", "color"), record(1, "Open Shutter", "Shutter"),
                         record(1, std::nullopt, "dimmer", 40000), record(1, std::nullopt, "pan", 7)});
    setOwner(5, 2); // the shutter belongs to another playback
    const struct {
        // Updates come in record order, not list order: 11, 1 still writes fixture 1's channel 3
        // before fixture 11's channel 57. Numbers are compared whole, with or without a closing
        // comma. The stored 40000 gives no write in any case.
        const char* list;
        std::vector<std::string> updates;
    } cases[] = {
        {"1,", {"1:update 3@12=10 for 1", "1:update 1@12=7 for 1"}},
        {" 15,", {}},              // 1 is not 15
        {"11, 1", {"1:update 3@12=10 for 1", "1:update 57@12=10 for 1", "1:update 1@12=7 for 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        log->clear();
        std::string name = "Both.UQF";
        writer().loadPresetIntoChaser(name, c.list, "Color", 12, 1);
        EXPECT_EQ(name, "Both");
        EXPECT_EQ(updates(), c.updates);
    }
    EXPECT_EQ(preset.currentTypeName, "Color");
}

TEST_F(PresetChaserWriterTest, DamagedPresetIsToldAndNothingWritten)
{
    // The failure reaches the user through the port alone, so exactly one text is expected there
    // and none from the prompter.
    test::writeFileBytes(PaletteFolders(dir.path(), "Demo.ACF").presetFile("Color", "Bad"), "short");
    std::string name = "Bad.UQF";
    writer().loadPresetIntoChaser(name, "1,", "Color", 1, 1);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].rfind("Error loading Preset Fixture Data. Function Aborted ", 0), 0u);
    EXPECT_TRUE(updates().empty());
    EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(PresetChaserWriterTest, RebuildSelectsTheListAndWritesIntoTheCurrentPlayback)
{
    for (int32_t c = 1; c <= 70; ++c)
        setOwner(c, 0);
    // Ownership does not hold back a rebuild's step: 128 goes into step 3 although playback 2
    // keeps channel 1. Only the owner differs, since the free channel in the second run passes to
    // playback 1.
    playback(2).priority = 9;
    setOwner(1, 2); // a higher playback keeps pan
    selected = {1};
    std::string name = "Cen.tre.UQF";
    writer().executePresetOnChaser(name, "1,", "Position", 3);
    EXPECT_EQ(selectedLists, std::vector<std::string>{"1,"});
    EXPECT_EQ(updates(), std::vector<std::string>{"1:update 1@3=128 for 1"});
    EXPECT_EQ(owner(1), 2);

    setOwner(1, 0);
    name = "Cen.tre.UQF";
    writer().executePresetOnChaser(name, "1,", "Position", 3);
    EXPECT_EQ(owner(1), 1);
}

} // namespace
} // namespace brillor
