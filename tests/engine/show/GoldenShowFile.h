/*
 * Produces a complete show file in memory as a string. Bytes supplies the primitive encodings, and
 * goldenShowBytes writes the blocks in file order with a few recognisable values among defaults,
 * so a misplaced read shows up as a wrong value. With a default GoldenShow the counts in the file
 * agree with its contents; changing a field makes one place differ while the rest stays as it was.
 */
#pragma once
// Builds .ACF bytes by hand, block by block from the file layout, without the program's
// writer, so the reader and the writer are checked against the layout itself. The knobs
// of GoldenShow spoil one thing at a time for the damaged-file tests.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace brillor::test {

// The fields are independent of one another: changing a written count does not change the data it
// describes, which is how contradictory files are made.
struct GoldenShow {
    int32_t channels = 512;           // n: every column block has n entries
    // Left empty it follows channels. Set to another number, the trailer disagrees with the column
    // blocks, which keep their length.
    std::optional<int32_t> trailerChannels; // channel count written in the trailer (default: channels)
    std::optional<int32_t> trailerObjects;  // 3D object count written in the trailer (default: 1)
    // When false the marker is replaced by as many zero bytes, so the trailer keeps its size and
    // only the text is missing.
    bool trailerMarker = true;
    // Changes just the stored count; the data of the one fixture is written regardless.
    int16_t fixtureCount = 1;
    // Goes into the first byte of block 31; the other slots hold 0.
    uint8_t slot1ChannelsUsed = 3;
    // Replaces the entry for channel 5 in block 5, where the other channels hold 1. Channel 5 is
    // also the one flagged in syncChannel, so the value is in use.
    int16_t channel5SyncSource = 3;
    // Moves the trailer away from the end of block 62 or 63 without altering it.
    std::string bytesBeforeTrailer;   // junk between the last block and the trailer
    // Fewer written than announced gives a block that breaks off early. At 0 the whole block is
    // left out and moreTypesWritten has no effect.
    int32_t moreTypesAnnounced = 0;   // > 0: a block 63 header with this m, then moreTypesWritten records
    int32_t moreTypesWritten = 0;
};

// Appends values to b in little-endian order. Numbers are split by shifting, so the result does
// not depend on the byte order of the machine running the tests.
class Bytes {
public:
    std::string b;
    void u8(uint8_t v) { b.push_back(static_cast<char>(v)); }
    // Low byte first: 540 is 0x021C and is written as 1C 02.
    void i16(int16_t v) { u8(static_cast<uint8_t>(v & 0xFF)); u8(static_cast<uint8_t>((v >> 8) & 0xFF)); }
    void i32(int32_t v)
    {
        // Shifting the unsigned form keeps negative numbers well defined: -50 becomes CE FF FF FF.
        const auto u = static_cast<uint32_t>(v);
        for (int s = 0; s < 32; s += 8)
            u8(static_cast<uint8_t>((u >> s) & 0xFF));
    }
    void f32(float v)
    {
        uint32_t u;
        // Copies the bit pattern; a cast would convert the number instead. 10.5 is 0x41280000 and
        // is written as 00 00 28 41.
        std::memcpy(&u, &v, 4);
        i32(static_cast<int32_t>(u));
    }
    // A boolean takes two bytes, and true is -1, that is FF FF.
    void boolean(bool v) { i16(v ? -1 : 0); }
    // A 16-bit length, then the characters with no terminator: "pan" takes five bytes, and an
    // empty text is two zero bytes.
    void text(const std::string& s) { i16(static_cast<int16_t>(s.size())); b += s; }
    // Cuts or pads with spaces to exactly n bytes and stores no length, so the field width is the
    // same for every text.
    void fixed(const std::string& s, std::size_t n) { std::string t = s.substr(0, n); t.resize(n, ' '); b += t; }
    void zeros(std::size_t n) { b.append(n, '\0'); }
};

// One fixture "Spot A" (type slot 1 "MiniSpot": pan, tilt, dimmer) on channels 1..3,
// with something in every block.
inline std::string goldenShowBytes(const GoldenShow& g = {})
{
    const int32_t n = g.channels;
    Bytes f;
    // Takes the channel numbers that are on, counted from 1, and writes one boolean for each of
    // the n channels. flags({3}) gives 0, 0, -1 and then zeros.
    auto flags = [&](std::vector<int> on) {
        for (int c = 1; c <= n; ++c)
            f.boolean(std::find(on.begin(), on.end(), c) != on.end());
    };
    // valueOf receives indexes from 1, matching the channel and slot numbers in the comments
    // below.
    auto texts = [&](int count, auto valueOf) {
        for (int i = 1; i <= count; ++i)
            f.text(valueOf(i));
    };
    auto shorts = [&](int count, auto valueOf) {
        for (int i = 1; i <= count; ++i)
            f.i16(static_cast<int16_t>(valueOf(i)));
    };
    auto longs = [&](int count, auto valueOf) {
        for (int i = 1; i <= count; ++i)
            f.i32(valueOf(i));
    };
    // Makes a column with value at one index and other everywhere else. The returned lambda
    // outlives this call, so it has to capture by copy.
    auto one = [](int at, auto value, auto other) { return [=](int i) { return i == at ? value : other; }; };
    // A std::string and not a literal, so both branches of the conditional in one() have the same
    // type.
    const std::string none;

    // The order of these statements is the file layout. The column blocks carry no marker of their
    // own, so adding, dropping or resizing one shifts everything after it.
    flags({3});                                                                   // 1 fadeChannel
    texts(n, [](int c) { return std::string(c == 1 ? "pan" : c == 2 ? "tilt" : c == 3 ? "dimmer" : "none"); }); // 2
    flags({2});                                                                   // 3 invertChannel
    flags({5});                                                                   // 4 syncChannel
    shorts(n, [&](int c) { return c == 5 ? g.channel5SyncSource : 1; });         // 5 channelSyncSource
    flags({7});                                                                   // 6 dmxPilotChannel
    longs(n, one(4, 200, 0));                                                     // 7 strobeRateMax
    longs(n, one(4, 10, 0));                                                      // 8 strobeRateMin
    flags({6});                                                                   // 9 strobeIntensityChannel
    flags({4});                                                                   // 10 strobeRateChannel
    texts(n, one(1, std::string("Spot A"), none));                                // 11 channelFixtureName
    texts(n, [](int c) { return std::string(c <= 3 ? "MiniSpot" : "none"); });    // 12 channelFixtureType
    shorts(n, one(1, 5, 0));                                                      // 13 channelMin
    shorts(n, one(1, 250, 0));                                                    // 14 channelMax
    longs(n, one(1, 1200, 0));                                                    // 15 fixtureIconTop
    longs(n, one(1, 3400, 0));                                                    // 16 fixtureIconLeft
    texts(n, one(1, std::string("odiva.DPC"), none));                             // 17 dmxPilotFiles
    texts(n, one(1, std::string("Seq1.ASQ"), none));                              // 18 masterShortcutFiles
    texts(n, one(1, std::string("Spot A"), none));                                // 19 fixtureNames
    texts(n, one(9, std::string("keep me"), none));                               // 20 channelReservedText
    shorts(n, one(1, 4, 0));                                                      // 21 channelSceneInterval
    // From here some blocks have a fixed number of entries whatever n is: 256 here, 25 for the
    // type slots further down.
    longs(256, one(1, 100, 0));                                                   // 22 vizDetachedX
    longs(256, one(1, -50, 0));                                                   // 23 vizDetachedY
    // The value sits in the last entry, so a reader that stops one short or starts one late is
    // caught.
    longs(256, one(256, 1500, 0));                                                // 24 vizDetachedBeamAngle
    // This count has 16 bits and the next one 32; swapping the widths would shift all later
    // blocks.
    f.i16(g.fixtureCount);                                                        // 25
    f.i32(1);                                                                     // 26 fixtureTypeCount
    f.i16(12);                                                                    // 27 strobeRateMinimum
    f.i16(34);                                                                    // 28 strobeIntensityMinimum
    // The same -1 that boolean writes for true, marking slot 1 as taken.
    shorts(25, one(1, -1, 0));                                                    // 29 taken
    texts(25, one(1, std::string("MiniSpot"), none));                             // 30 Name
    for (int t = 1; t <= 25; ++t)                                                 // 31 ChannelsUsed
        f.u8(t == 1 ? g.slot1ChannelsUsed : 0);
    texts(25, one(1, std::string("icons\\spot.bmp"), none));                      // 32 iconpath
    // The slot runs fastest, so the channels of slot 1 lie 25 entries apart: 0, 25 and 50. The 800
    // entries are 32 channels times 25 slots.
    for (int e = 0; e < 800; ++e)                                                 // 33 Channel_prop, (c-1)*25+(t-1)
        f.text(e == 0 ? "pan" : e == 25 ? "tilt" : e == 50 ? "dimmer" : "");
    // Ranges of slot 1, channel 3: r = 1 "Open" 128..255, r = 2 "Closed" 0..127.
    const int open = 0 * 800 + 2 * 25 + 0, closed = 1 * 800 + 2 * 25 + 0;
    // Each range adds a step of 800, so "Open" is entry 50 and "Closed" entry 850. The 40000
    // entries are 50 ranges of 800.
    for (int e = 0; e < 40000; ++e)                                               // 34 properties
        f.text(e == open ? "Open" : e == closed ? "Closed" : "");
    // "Closed" starts at 0, the same as an unused entry, so only "Open" needs a value here.
    for (int e = 0; e < 40000; ++e)                                               // 35 from
        f.u8(e == open ? 128 : 0);
    for (int e = 0; e < 40000; ++e)                                               // 36 too
        f.u8(e == open ? 255 : e == closed ? 127 : 0);
    texts(256, one(1, std::string("1"), none));                                   // 37 groupMembers
    texts(256, one(1, std::string("Front"), none));                               // 38 groupNames
    texts(8, one(2, std::string("Chase"), none));                                 // 39 playbackNames
    texts(256, one(3, std::string("s.ASQ"), none));                               // 40 scheduleShortcutFiles
    texts(256, one(256, std::string("Multi"), none));                             // 41 multiChaseNames
    // These four limits have one entry for each channel, while blocks 46 to 49 have one for each
    // of the 25 slots.
    shorts(n, one(1, 200, 0));                                                    // 42 areaPanHigh
    shorts(n, one(1, 180, 0));                                                    // 43 areaTiltHigh
    shorts(n, one(1, 20, 0));                                                     // 44 areaPanLow
    shorts(n, one(1, 30, 0));                                                     // 45 areaTiltLow
    shorts(25, one(1, 540, 0));                                                   // 46 panRange
    shorts(25, one(1, 270, 0));                                                   // 47 tiltRange
    shorts(25, one(1, 15, 0));                                                    // 48 beamAngle
    texts(25, one(1, std::string("Moving Yoke"), none));                          // 49 fixtureType
    longs(n, one(1, 100, 0));                                                     // 50 fixtureRotationX
    longs(n, one(1, 200, 0));                                                     // 51 fixtureRotationY
    longs(n, one(1, 300, 0));                                                     // 52 fixtureRotationZ
    longs(n, one(1, 1250, 0));                                                    // 53 fixtureBeamAngle
    f.f32(10.5f); f.f32(3.0f); f.f32(8.0f);                                       // 54 roomDimensions
    // 55: one ThreeDObjectRecord of 558 bytes
    f.fixed("Truss", 255);
    f.fixed("models\\truss.3ds", 255);
    f.i32(0x00FF00);
    f.i32(0);
    // Nine different numbers, so two fields read in the wrong order cannot pass unnoticed. The
    // record adds up to 255 + 255 + 4 + 4 + 36 + 4 = 558 bytes.
    for (int v = 1; v <= 9; ++v)
        f.i32(v);
    f.i32(0);
    // 56: WallTexturesRecord of 1588 bytes: ceiling, left, right, back, front, floor
    f.fixed("sky.bmp", 256);
    f.fixed("", 256);
    f.fixed("", 256);
    f.fixed("brick.bmp", 256);
    f.fixed("", 256);
    f.fixed("wood.bmp", 256);
    // Fills the record up: six names of 256 bytes make 1536, and 52 more give 1588.
    f.zeros(52);
    texts(n, one(1, std::string("View 2"), none));                                // 57 fixtureView
    texts(n, [](int c) { return std::string(c == 1 ? "View 1" : c == 2 ? "View 2" : ""); }); // 58 viewNames
    texts(n, one(1, std::string("YesMatrix"), none));                             // 59 fixtureMatrixFlag
    longs(n, one(1, 2, 0));                                                       // 60 fixtureMatrixX
    longs(n, one(1, 3, 0));                                                       // 61 fixtureMatrixY
    texts(n, one(1, std::string("M1"), none));                                    // 62 fixtureMatrixName
    // The one optional block. Without it the trailer, or the junk before it, follows block 62
    // directly.
    if (g.moreTypesAnnounced > 0) {                                               // 63
        f.fixed("more that 25 Light Classes", 50);
        f.i32(g.moreTypesAnnounced);
        // The loop follows the written number, not the announced one in the header, so the two can
        // be made to disagree. Each record takes 420130 bytes.
        for (int t = 0; t < g.moreTypesWritten; ++t) {
            f.i16(-1);
            f.fixed("Extra", 255);
            f.u8(1);
            f.fixed("", 512);
            f.fixed("dimmer", 255);
            for (int c = 2; c <= 32; ++c)
                f.fixed("", 255);
            // Ranges, element (r-1)*32+(c-1): channel 3 r = 1 "Open" 128..255, r = 2 "Closed" 0..127.
            const int open = 0 * 32 + 2, closed = 1 * 32 + 2;
            // These records hold a single type, so there is no slot step: "Open" is entry 2 and
            // "Closed" entry 34. The inner open and closed hide the outer ones, whose 50 and 850
            // would mark the wrong entries here.
            for (int e = 0; e < 1600; ++e)
                f.fixed(e == open ? "Open" : e == closed ? "Closed" : "", 255);
            for (int e = 0; e < 1600; ++e)
                f.u8(e == open ? 128 : 0);
            for (int e = 0; e < 1600; ++e)
                f.u8(e == open ? 255 : e == closed ? 127 : 0);
        }
    }
    f.b += g.bytesBeforeTrailer;
    // 64: trailer of 793 bytes
    f.i32(g.trailerChannels.value_or(n));
    // Computed from the real channel count, 1 for 512 and 2 for 1024, so a false trailerChannels
    // leaves this number correct.
    f.i32(n / 512);
    f.i32(g.trailerObjects.value_or(1));
    f.zeros(16);
    if (g.trailerMarker)
        f.fixed("New Multi Universe Version", 255);
    else
        f.zeros(255);
    // Completes the trailer: 12 bytes of counts, 16 zeros, 255 for the marker and these 510 make
    // 793.
    f.zeros(510);
    return f.b;
}

} // namespace brillor::test
