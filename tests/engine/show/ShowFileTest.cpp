/*
 * Checks the show file's reader and writer against bytes laid out by hand, so a mistake made alike
 * in both directions cannot cancel out. A GoldenShow describes one variant of the file and
 * goldenShowBytes() turns it into bytes; the tests read those bytes field by field, write them
 * back and compare, or spoil one value and expect a FormatError. The last test starts at the other
 * end, with a live ShowState that captureShowFile() turns into the data to write.
 */
#include "engine/show/ShowFile.h"

#include "engine/show/GoldenShowFile.h"
#include "engine/show/ShowFileContent.h"
#include "engine/show/ShowState.h"

#include <gtest/gtest.h>

using namespace brillor;
using brillor::test::GoldenShow;
using brillor::test::goldenShowBytes;

TEST(ShowFile, HandMadeFileReadsBlockByBlock)
{
    std::vector<std::string> statuses;
    const ShowFileData d = ShowFile::read(goldenShowBytes(), [&](const std::string& s) { statuses.push_back(s); });

    EXPECT_EQ(d.channelCount, 512);
    // The lists of channels count from 0 here, while the live show counts from 1: fadeChannel[2]
    // is fadeChannel[3] once loaded. The group and playback names in extras keep their live index,
    // such as groupNames[1].
    EXPECT_EQ(d.fadeChannel[2], 1);
    EXPECT_EQ(d.channelFunction[0], "pan");
    EXPECT_EQ(d.channelFunction[511], "none");
    EXPECT_EQ(d.channelSyncSource[4], 3);
    EXPECT_EQ(d.strobeRateMax[3], 200);
    EXPECT_EQ(d.fixtureNames[0], "Spot A");
    EXPECT_EQ(d.channelReservedText[8], "keep me");
    EXPECT_EQ(d.extras.vizDetachedY[1], -50);
    EXPECT_EQ(d.extras.vizDetachedBeamAngle[256], 1500);
    EXPECT_EQ(d.fixtureCount, 1);
    EXPECT_EQ(d.extras.strobeRateMinimum, 12);
    EXPECT_EQ(d.extras.strobeIntensityMinimum, 34);
    const auto& t = d.extras.builtInTypeTables;
    EXPECT_EQ(t.taken[0], -1);
    // channelElement takes slot and channel, rangeElement takes slot, channel and range.
    // ClsFixture's own accessors take the range before the channel, so the entries for slot 1,
    // channel 3, range 2 are properties(2, 3) and too(2, 3) on the type.
    EXPECT_EQ(t.Channel_prop[BuiltInTypeTables::channelElement(1, 3)], "dimmer");
    EXPECT_EQ(t.properties[BuiltInTypeTables::rangeElement(1, 3, 2)], "Closed");
    EXPECT_EQ(t.too[BuiltInTypeTables::rangeElement(1, 3, 2)], 127);
    EXPECT_EQ(t.fixtureType[0], "Moving Yoke");
    EXPECT_EQ(d.extras.groupNames[1], "Front");
    EXPECT_EQ(d.extras.playbackNames[2], "Chase");
    EXPECT_EQ(d.extras.multiChaseNames[256], "Multi");
    EXPECT_EQ(d.areaTiltLow[0], 30);
    EXPECT_EQ(d.fixtureBeamAngle[0], 1250);
    EXPECT_FLOAT_EQ(d.extras.roomDimensions[0], 10.5f);
    ASSERT_EQ(d.extras.objectList.size(), 1u);
    const ThreeDObject& o = d.extras.objectList[0];
    EXPECT_EQ(o.objectAlias, "Truss" + std::string(250, ' ')); // the alias keeps its padding
    EXPECT_EQ(o.fileNamePath, "models\\truss.3ds");
    EXPECT_EQ(o.ObjectColor, 0x00FF00);
    EXPECT_EQ(o.X, 1);
    EXPECT_EQ(o.Scalez, 9);
    EXPECT_EQ(d.extras.myClsWallImages.ceiling, "sky.bmp");
    EXPECT_EQ(d.extras.myClsWallImages.backWall, "brick.bmp");
    EXPECT_EQ(d.extras.myClsWallImages.floor, "wood.bmp");
    EXPECT_EQ(d.viewNames[1], "View 2");
    EXPECT_EQ(d.fixtureMatrixY[0], 3);
    EXPECT_EQ(d.fixtureMatrixName[0], "M1");
    EXPECT_TRUE(d.moreTypes.empty());
    EXPECT_EQ(statuses, (std::vector<std::string>{"Loading Initial Settings", "Loading 3D Visualizer Settings"}));
}

// The writer produces the hand-made layout exactly, for one and two universes and with
// block 63 present.
TEST(ShowFile, WriterMatchesTheLayout)
{
    // With 1024 channels the per-channel lists grow and what follows them moves, so offsets that
    // hold only for 512 would pass the first turn and fail the second.
    for (const int32_t n : {512, 1024}) {
        GoldenShow g;
        g.channels = n;
        const std::string golden = goldenShowBytes(g);
        EXPECT_EQ(ShowFile::write(ShowFile::read(golden)), golden) << n;
    }
    GoldenShow more;
    // The announced number is the highest slot in use, and slots 1 to 25 have their place
    // elsewhere in the file: 27 - 25 = 2 records, for slots 26 and 27.
    more.moreTypesAnnounced = 27;
    more.moreTypesWritten = 2;
    const std::string golden = goldenShowBytes(more);
    const ShowFileData d = ShowFile::read(golden);
    ASSERT_EQ(d.moreTypes.size(), 2u);
    EXPECT_EQ(d.moreTypes[1].Name, "Extra");
    EXPECT_EQ(d.moreTypes[1].Channel_prop[0], "dimmer");
    EXPECT_EQ(ShowFile::write(d), golden);
}

TEST(ShowFile, FileWithoutMarkerIsOneUniverse)
{
    GoldenShow g;
    g.trailerMarker = false;
    g.trailerChannels = 9999; // ignored without the marker
    const ShowFileData d = ShowFile::read(goldenShowBytes(g));
    EXPECT_EQ(d.channelCount, 512);
    EXPECT_EQ(d.extras.objectList.size(), 1u); // still from the trailer's third Long
}

TEST(ShowFile, DamagedFilesAreRefused)
{
    struct Case {
        const char* what;
        std::string bytes;
        // Part of the text the FormatError must carry. An empty string is found in any text, so
        // such a row asks only that the file is refused.
        const char* message;
    };
    const std::string good = goldenShowBytes();
    auto with = [](auto change) {
        GoldenShow g;
        change(g);
        return goldenShowBytes(g);
    };
    std::string cutInBody = good;
    cutInBody.erase(1000, 1); // one byte missing from the middle of the blocks
    std::string longText = good;
    longText[1024] = '\x7F'; // block 2, channel 1: "pan" claims 32639 bytes
    longText[1025] = '\x7F';

    // The row cut short keeps the last 793 bytes and takes out the 2000 before them, so the counts
    // at the end still read and the blocks run out. 65 * 512 channels is a whole number of
    // universes and has to fail on the limit of 64 instead. A block 63 with 28 announces 28 - 25 =
    // 3 types but holds 1; with 25 it would announce none, so its bytes count as belonging to no
    // block.
    const std::vector<Case> cases = {
        {"shorter than a trailer", good.substr(0, 700), "too short"},
        {"empty", std::string(), "too short"},
        {"body cut short", good.substr(0, good.size() - 793 - 2000) + good.substr(good.size() - 793), "ends too early"},
        {"byte missing", cutInBody, ""},
        {"text swallows the blocks after it", longText, ""},
        {"channels not whole universes", with([](GoldenShow& g) { g.trailerChannels = 700; }), "whole number of universes"},
        {"no channels", with([](GoldenShow& g) { g.trailerChannels = 0; }), "whole number of universes"},
        {"negative channels", with([](GoldenShow& g) { g.trailerChannels = -512; }), "whole number of universes"},
        {"65 universes", with([](GoldenShow& g) { g.trailerChannels = 65 * 512; }), "more than 64"},
        {"trailer claims 2 universes", with([](GoldenShow& g) { g.trailerChannels = 1024; }), ""},
        {"huge object count", with([](GoldenShow& g) { g.trailerObjects = 100000000; }), "3D object count"},
        {"negative object count", with([](GoldenShow& g) { g.trailerObjects = -1; }), "3D object count"},
        {"more fixtures than channels", with([](GoldenShow& g) { g.fixtureCount = 600; }), "fixture count"},
        {"negative fixture count", with([](GoldenShow& g) { g.fixtureCount = -3; }), "fixture count"},
        {"type with 40 channels", with([](GoldenShow& g) { g.slot1ChannelsUsed = 40; }), "40 channels"},
        {"sync source outside the show", with([](GoldenShow& g) { g.channel5SyncSource = 600; }), "follows channel 600"},
        {"junk before the trailer", with([](GoldenShow& g) { g.bytesBeforeTrailer = "junk"; }), "belong to no block"},
        {"junk looking like block 63", with([](GoldenShow& g) { g.bytesBeforeTrailer = std::string(60, ' '); }),
         "belong to no block"},
        {"block 63 announces more types than it holds",
         with([](GoldenShow& g) { g.moreTypesAnnounced = 28; g.moreTypesWritten = 1; }), "announces 3"},
        {"block 63 with m of 25", with([](GoldenShow& g) { g.moreTypesAnnounced = 25; }), "belong to no block"},
        {"block 63 with a huge m", with([](GoldenShow& g) { g.moreTypesAnnounced = 2000000000; g.moreTypesWritten = 1; }),
         "announces"},
    };
    for (const auto& c : cases) {
        try {
            // A row that is accepted or carries the wrong message is noted and the loop goes on,
            // so one run reports them all.
            ShowFile::read(c.bytes);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

namespace {

// An empty name leaves slot 1 free and an empty range leaves its channel without a role, so two
// empty texts and a bound of 0 give the show as it is when the slot was not used.
ShowState oneUniverseWithTypeOne(const std::string& name, const std::string& range, int too)
{
    ShowState s;
    s.redimForMoreUniverses(kChannelsPerUniverse);
    ClsFixture& type = s.fixtureTypeSlot(1);
    type.taken = !name.empty();
    type.Name = name;
    type.setChannel_prop(1, range.empty() ? "" : "gobo");
    type.setProperties(1, 1, range);
    type.setToo(1, 1, too);
    return s;
}

} // namespace

// A save writes the fixture types as they are at that save: what an earlier save captured
// (longer texts, a taken slot since freed) leaves nothing behind.
TEST(ShowFile, ACaptureAfterTheTypesChangedWritesThemAsANewShowWould)
{
    // The first texts are longer and the bound higher than the later ones, so whatever stayed from
    // this capture would show up in the byte comparison with a show that did not have them.
    ShowState s = oneUniverseWithTypeOne("A rather long fixture type name", "Gobo wheel turning slowly", 200);
    const std::string first = ShowFile::write(captureShowFile(s));

    ClsFixture& type = s.fixtureTypeSlot(1);
    type.Name = "B";
    type.setProperties(1, 1, "Open");
    type.setToo(1, 1, 9);
    ShowState fresh = oneUniverseWithTypeOne("B", "Open", 9);
    EXPECT_EQ(ShowFile::write(captureShowFile(s)), ShowFile::write(captureShowFile(fresh)));

    type.taken = false;
    type.Name.clear();
    type.setChannel_prop(1, "");
    type.setProperties(1, 1, "");
    type.setToo(1, 1, 0);
    ShowState empty = oneUniverseWithTypeOne("", "", 0);
    const ShowFileData freed = captureShowFile(s);
    EXPECT_EQ(freed.extras.builtInTypeTables.taken[0], 0);
    EXPECT_EQ(freed.extras.builtInTypeTables.properties[BuiltInTypeTables::rangeElement(1, 1, 1)], "");
    EXPECT_EQ(ShowFile::write(freed), ShowFile::write(captureShowFile(empty)));
    EXPECT_NE(ShowFile::write(freed), first);
}
