/*
 * Checks the sequence file format from both sides: records assembled by hand at fixed offsets are
 * compared with what the encoder writes and are also fed to the decoder, so a mistake shared by
 * both cannot cancel out. A file of N steps in U universes has (U + 1) x (N + 1) records of 608
 * bytes: per universe its N step records and a mask record, then N timing records and one final
 * record. Most tests damage or rewrite single bytes of the three-step, two-universe golden file,
 * so their offsets depend on that order. The rest cover round trips, in-place rewrites, refused
 * files and the small path and text helpers.
 */
#include "engine/playback/SequenceFile.h"

#include "engine/core/BinaryIo.h"
#include "support/RecordingSaveCalls.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

using namespace brillor;
using brillor::test::readFileBytes;
using brillor::test::TempDir;
using brillor::test::writeFileBytes;

namespace {

// Builds 608-byte records field by field from the layout table, without the writer's helpers.
struct Rec {
    // The record starts as 608 zero bytes, so a byte no setter touches is expected to be zero in
    // the file, and the comparison covers the gaps between fields as well.
    std::string b = std::string(608, '\0');
    // Copying with memcpy matters because fields are not aligned: the 32-bit universe count sits
    // at offset 574, which is no multiple of 4. The bytes go in as the host orders them. Each
    // setter returns the record so that calls can be chained.
    Rec& i16(std::size_t at, int16_t v) { std::memcpy(&b[at], &v, 2); return *this; }
    Rec& i32(std::size_t at, int32_t v) { std::memcpy(&b[at], &v, 4); return *this; }
    Rec& f32(std::size_t at, float v) { std::memcpy(&b[at], &v, 4); return *this; }
    // Text fields have a fixed width: longer text is cut and shorter text is filled with spaces,
    // without a terminating zero. "1.5" in a field of 50 becomes three characters and 47 spaces.
    Rec& text(std::size_t at, const std::string& t, std::size_t width)
    {
        std::string padded = t.substr(0, width);
        padded.resize(width, ' ');
        std::memcpy(&b[at], padded.data(), width);
        return *this;
    }
    // Addresses count from 1 and levels start at byte 0, so address 512 lands on byte 511, right
    // before the fade time at 512. A larger address would overwrite that time.
    Rec& level(int address, uint8_t v) { b[static_cast<std::size_t>(address - 1)] = static_cast<char>(v); return *this; }
};

// Step, mask and final records share this layout, but some fields change meaning. In a mask or
// final record the float at 512 is the fade-up time from the current output, the 50-character text
// is the fade-down time instead of a scene name, and the mask flag is -1. Flags are 16-bit, with
// -1 for true and 0 for false.
Rec channelRec(float fadeSeconds, int16_t steps, const std::string& name, int16_t mask, int16_t fade, int16_t motion,
               int32_t universes, const std::string& mode)
{
    Rec r;
    r.f32(512, fadeSeconds).i16(516, steps).text(518, name, 50).i16(568, mask).i16(570, fade).i16(572, motion)
        .i32(574, universes).text(578, mode, 30);
    return r;
}

// A timing record has a layout of its own, with no levels and the command in the last 512 bytes,
// 96 to 607. The value at offset 28 is -1 in each one. The marker is copied without space padding,
// so the bytes between it and the command stay zero.
Rec timingRec(float up, float down, float dUp, float dDown, float follow, int32_t next, int16_t wait,
              const std::string& command, const std::string& marker = "IsNewSequenc")
{
    Rec r;
    r.f32(0, up).f32(4, down).f32(8, dUp).f32(12, dDown).f32(16, follow).i32(24, next).i16(28, -1).i16(34, wait);
    std::memcpy(&r.b[36], marker.data(), marker.size());
    r.text(96, command, 512);
    return r;
}

// The sequence the golden test writes: 3 steps in 2 universes, every field distinct.
SequenceData goldenSequence()
{
    // Levels sit on addresses 1 and 512 of universe 1 and address 7 of universe 2, so that an
    // address off by one, or swapped universes, shows up. Step numbers count from 1 while the
    // steps vector counts from 0.
    SequenceData d;
    d.resize(2, 3);
    for (int s = 1; s <= 3; ++s) {
        SequenceStep& st = d.steps[static_cast<std::size_t>(s - 1)];
        st.sceneName = "Scene " + std::to_string(s);
        st.stepFadeTime = 0.5f * static_cast<float>(s);
        st.fadeUpTime = 1.0f * static_cast<float>(s);
        st.fadeDownTime = 2.0f;
        st.delayUpTime = 0.25f;
        st.delayDownTime = 0.75f;
        st.followTime = static_cast<float>(s - 1);
        st.nextScene = s == 3 ? 1 : 0;
        st.waitForGo = s == 2;
        st.command = s == 1 ? " 3,Other,2,0" : "";
        d.universes[0].level(s, 1) = static_cast<uint8_t>(10 * s);
        d.universes[0].level(s, 512) = 255;
        d.universes[1].level(s, 7) = static_cast<uint8_t>(100 + s);
    }
    // The mask is indexed from 0 although levels are addressed from 1: mask[511] belongs to
    // address 512 and mask[6] to address 7.
    d.universes[0].mask[0] = 255;
    d.universes[0].mask[511] = 255;
    d.universes[1].mask[6] = 255;
    // The own fade times off and the fade from the current output on, so the two flags that
    // share the fadeFlag field tell apart in every record.
    d.useSequenceFadeTime = false;
    // Off here because it is on in a freshly made SequenceData, as the one-step test shows; a
    // writer that ignored the setting would otherwise pass.
    d.useMotionfade = false;
    d.fadeFromCurrentScene = true;
    d.fadeFromCurrentFadeUpTime = 2.5f;
    d.fadeFromCurrentFadeDownTime = 1.5f;
    d.playbackNumberText = SequenceFile::playbackNumberText(3);
    d.triggerModeText = "0";
    return d;
}

// The order of the appended records is part of what is tested. With 3 steps and 2 universes,
// records 1 to 3 are universe 1's steps and 4 its mask, 5 to 7 and 8 the same for universe 2, 9 to
// 11 the timings and 12 the final record. Other tests compute their offsets from these positions.
std::string goldenBytes()
{
    std::string out;
    for (int u = 1; u <= 2; ++u) {
        for (int s = 1; s <= 3; ++s) {
            // fadeFlag: the own fade times in universe 1, the fade from the current output after it.
            Rec r = channelRec(0.5f * static_cast<float>(s), 3, "Scene " + std::to_string(s), 0, u == 1 ? 0 : -1, 0,
                               u == 1 ? 0 : 2, u == 1 ? " 3" : "0");
            if (u == 1)
                r.level(1, static_cast<uint8_t>(10 * s)).level(512, 255);
            else
                r.level(7, static_cast<uint8_t>(100 + s));
            out += r.b;
        }
        // The two fade times from the current output are stored differently: up as the float 2.5,
        // down as the text "1.5" in the field that holds the scene name in step records.
        Rec mask = channelRec(2.5f, 3, "1.5", -1, -1, 0, 2, "0");
        if (u == 1)
            mask.level(1, 255).level(512, 255);
        else
            mask.level(7, 255);
        out += mask.b;
    }
    // The command keeps its leading space in the file; it is the decoder that trims it. Wait for
    // GO is -1 in step 2's record only.
    out += timingRec(1, 2, 0.25f, 0.75f, 0, 0, 0, " 3,Other,2,0").b;
    out += timingRec(2, 2, 0.25f, 0.75f, 1, 0, -1, "").b;
    out += timingRec(3, 2, 0.25f, 0.75f, 2, 1, 0, "").b;
    // The final record repeats the options of the mask records but carries no levels. It also
    // holds the universe count, which the damaged-header test alters here.
    out += channelRec(2.5f, 3, "1.5", -1, -1, 0, 2, "0").b;
    return out;
}

} // namespace

TEST(SequenceFile, WritesTheRecordLayoutByteForByte)
{
    const std::string bytes = SequenceFile::encode(goldenSequence());
    const std::string expected = goldenBytes();
    // The size is asserted first because substr throws when it starts beyond the end of a string.
    // Comparing record by record then names the record that differs.
    ASSERT_EQ(bytes.size(), 7296u); // 12 records
    for (std::size_t rec = 0; rec < 12; ++rec)
        EXPECT_EQ(bytes.substr(rec * 608, 608), expected.substr(rec * 608, 608)) << "record " << rec + 1;
}

TEST(SequenceFile, OneStepForPlaybackThreeWithAutoTrigger)
{
    // Options left alone show their defaults in the file: own fade times and motion fade on (-1 in
    // the step record), fade from the current output off (0 in the mask record). One step in one
    // universe gives (1 + 1) x (1 + 1) = 4 records, 2432 bytes.
    SequenceData d;
    d.resize(1, 1);
    d.playbackNumberText = SequenceFile::playbackNumberText(3);
    d.triggerModeText = "1";
    const std::string bytes = SequenceFile::encode(d);
    ASSERT_EQ(bytes.size(), 2432u);
    const Rec step = channelRec(0, 1, "", 0, -1, -1, 0, " 3");
    const Rec mask = channelRec(0, 1, "0", -1, 0, -1, 1, "1");
    EXPECT_EQ(bytes.substr(0, 608), step.b);
    EXPECT_EQ(bytes.substr(608, 608), mask.b);
    EXPECT_EQ(bytes.substr(1216, 608), timingRec(0, 0, 0, 0, 0, 0, 0, "").b);
    EXPECT_EQ(bytes.substr(1824, 608), mask.b); // final record: the mask with levels 0
}

TEST(SequenceFile, ReadsAHandBuiltFile)
{
    // The input comes from the hand-built records and not from the encoder, so this checks the
    // reader by itself.
    const SequenceData d = SequenceFile::decode(goldenBytes());
    ASSERT_EQ(d.stepCount(), 3);
    ASSERT_EQ(d.universeCount(), 2);
    EXPECT_EQ(d.universes[0].level(2, 1), 20);
    EXPECT_EQ(d.universes[0].level(3, 512), 255);
    EXPECT_EQ(d.universes[0].level(3, 2), 0);
    EXPECT_EQ(d.universes[1].level(1, 7), 101);
    EXPECT_EQ(d.universes[0].mask[0], 255);
    EXPECT_EQ(d.universes[0].mask[1], 0);
    EXPECT_EQ(d.universes[1].mask[6], 255);
    EXPECT_TRUE(d.universes[1].hasMask);
    // "Scene 2" has 7 characters and the field 50, hence 43 spaces. Code that compares or shows
    // scene names has to expect this padding, while commands come back trimmed.
    EXPECT_EQ(d.steps[1].sceneName, "Scene 2" + std::string(43, ' ')); // kept as stored
    EXPECT_FLOAT_EQ(d.steps[2].stepFadeTime, 1.5f);
    EXPECT_FLOAT_EQ(d.steps[2].fadeUpTime, 3.0f);
    EXPECT_FLOAT_EQ(d.steps[1].followTime, 1.0f);
    EXPECT_FLOAT_EQ(d.steps[0].delayDownTime, 0.75f);
    EXPECT_EQ(d.steps[2].nextScene, 1);
    EXPECT_TRUE(d.steps[1].waitForGo);
    EXPECT_FALSE(d.steps[0].waitForGo);
    EXPECT_EQ(d.steps[0].command, "3,Other,2,0"); // trimmed
    EXPECT_TRUE(d.steps[0].hasTiming);
    // Read from universe 1's step records, where the shared flag is 0. The same field is -1 in
    // universe 2's step records and stands for the fade from the current output, so mixing up the
    // two would turn both of these expectations round.
    EXPECT_FALSE(d.useSequenceFadeTime);
    EXPECT_FALSE(d.useMotionfade);
    EXPECT_TRUE(d.fadeFromCurrentScene);
    EXPECT_TRUE(d.fadeFromCurrentTimesStored);
    EXPECT_FLOAT_EQ(d.fadeFromCurrentFadeUpTime, 2.5f);
    EXPECT_FLOAT_EQ(d.fadeFromCurrentFadeDownTime, 1.5f);
    EXPECT_EQ(d.playbackNumberText, " 3");
    EXPECT_EQ(d.triggerModeText, "0");
}

TEST(SequenceFile, RoundTrip)
{
    SequenceData d;
    d.resize(3, 5);
    // A fixed seed gives the same levels on each run, so a failure can be repeated. The unsigned
    // arithmetic wraps by definition, and the top bits are taken because the low bits of such a
    // generator repeat after short cycles.
    uint32_t x = 12345;
    for (auto& u : d.universes) {
        for (auto& v : u.levels)
            v = static_cast<uint8_t>((x = x * 1103515245u + 12345u) >> 24);
        for (auto& m : u.mask)
            m = ((x = x * 1103515245u + 12345u) >> 31) ? 255 : 0;
    }
    for (int s = 0; s < 5; ++s) {
        SequenceStep& st = d.steps[static_cast<std::size_t>(s)];
        // 50 characters in Windows-1252; the accent survives the conversion both ways.
        st.sceneName = std::string("Blau \xC3\xA9") + std::to_string(s) + std::string(43, ' ');
        st.stepFadeTime = 0.1f * static_cast<float>(s);
        st.fadeUpTime = 1.1f;
        st.fadeDownTime = 2.2f;
        st.followTime = 3.3f;
        st.nextScene = 5 - s;
        st.waitForGo = s % 2 == 0;
        // Written without a leading space, since reading trims commands and the text would not
        // compare equal otherwise.
        st.command = s == 4 ? "12,Matrix One,0,0" : "";
    }
    d.fadeFromCurrentScene = true;
    d.fadeFromCurrentFadeUpTime = 0.1f;
    d.fadeFromCurrentFadeDownTime = 0.3f;
    d.triggerModeText = "2";

    TempDir dir;
    const auto file = dir / "chase.ASQ";
    ASSERT_EQ(SequenceFile::write(file, d), "");
    const SequenceData back = SequenceFile::read(file);
    for (int u = 0; u < 3; ++u) {
        EXPECT_EQ(back.universes[static_cast<std::size_t>(u)].levels, d.universes[static_cast<std::size_t>(u)].levels);
        EXPECT_EQ(back.universes[static_cast<std::size_t>(u)].mask, d.universes[static_cast<std::size_t>(u)].mask);
    }
    for (int s = 0; s < 5; ++s) {
        const SequenceStep& a = d.steps[static_cast<std::size_t>(s)];
        const SequenceStep& b = back.steps[static_cast<std::size_t>(s)];
        EXPECT_EQ(b.sceneName, a.sceneName);
        // Exact equality is right for these times, even for values such as 0.1 that have no exact
        // binary form: they are stored as raw floats and are not converted on the way.
        EXPECT_EQ(b.stepFadeTime, a.stepFadeTime);
        EXPECT_EQ(b.fadeUpTime, a.fadeUpTime);
        EXPECT_EQ(b.followTime, a.followTime);
        EXPECT_EQ(b.nextScene, a.nextScene);
        EXPECT_EQ(b.waitForGo, a.waitForGo);
        EXPECT_EQ(b.command, a.command);
    }
    EXPECT_EQ(back.fadeFromCurrentFadeDownTime, 0.3f); // the shortest text reads back exactly
    EXPECT_EQ(back.triggerModeText, "2");
    // Encoding both sides again also covers what is not compared one by one above, such as the
    // fade-down time of the steps, the flags and the playback number.
    EXPECT_EQ(SequenceFile::encode(back), SequenceFile::encode(d));
}

// Decoded without its levels, a file gives the same sequence but for the levels, which
// levelsOf finds in its bytes; a damaged number refuses it just the same.
TEST(SequenceFile, DecodedWithoutLevelsReadsTheLevelsFromTheBytes)
{
    SequenceData d;
    d.resize(3, 4);
    uint32_t x = 777;
    for (auto& u : d.universes) {
        for (auto& v : u.levels)
            v = static_cast<uint8_t>((x = x * 1103515245u + 12345u) >> 24);
        // Marks one address per universe, picked by the generator's last value; the remainder
        // keeps the index within 0 to 511.
        u.mask[static_cast<std::size_t>(x % 512)] = 255;
    }
    for (std::size_t s = 0; s < d.steps.size(); ++s) {
        d.steps[s].fadeUpTime = 0.5f * static_cast<float>(s);
        d.steps[s].command = s == 2 ? "3,Other.ASQ,0,0" : "";
    }
    const std::string bytes = SequenceFile::encode(d);
    const SequenceData full = SequenceFile::decode(bytes);
    const SequenceData lean = SequenceFile::decodeWithoutLevels(bytes);
    const SequenceFile::Shape shape = SequenceFile::shape(bytes);
    ASSERT_EQ(lean.universeCount(), 3);
    ASSERT_EQ(lean.stepCount(), 4);
    for (int32_t u = 1; u <= 3; ++u) {
        const auto i = static_cast<std::size_t>(u - 1);
        EXPECT_TRUE(lean.universes[i].levels.empty());
        EXPECT_EQ(lean.universes[i].mask, full.universes[i].mask);
        for (int32_t s = 1; s <= 4; ++s) {
            const uint8_t* levels = SequenceFile::levelsOf(bytes, shape, u, s);
            // The full decode keeps a universe's levels step after step, 512 to a step, so step 3
            // starts at index 1024. In the file the same levels are the first 512 bytes of a
            // 608-byte record, which is why they are looked up by universe and step.
            EXPECT_TRUE(std::equal(levels, levels + kSequenceAddresses, &full.universes[i].levels[static_cast<std::size_t>(s - 1) * 512]))
                << "universe " << u << ", step " << s;
        }
    }
    for (std::size_t s = 0; s < 4; ++s) {
        EXPECT_EQ(lean.steps[s].fadeUpTime, full.steps[s].fadeUpTime);
        EXPECT_EQ(lean.steps[s].command, full.steps[s].command);
        EXPECT_EQ(lean.steps[s].sceneName, full.steps[s].sceneName);
    }
    std::string damaged = bytes;
    const float notANumber = std::nanf("");
    // Offset 512 of the first record. The lean decode skips the levels but still has to check this
    // number, which lies directly behind them.
    std::memcpy(&damaged[512], &notANumber, sizeof notANumber); // step 1's fade time
    EXPECT_THROW(SequenceFile::decodeWithoutLevels(damaged), FormatError);
}

TEST(SequenceFile, NoSteps)
{
    SequenceData d;
    // Without steps, (2 + 1) x (0 + 1) = 3 records remain, and they are enough to keep the
    // universe count and the masks.
    d.resize(2, 0);
    d.universes[1].mask[3] = 255;
    const std::string bytes = SequenceFile::encode(d);
    ASSERT_EQ(bytes.size(), 3u * 608u); // two masks and the final record
    for (std::size_t rec = 0; rec < 3; ++rec) {
        int16_t steps;
        std::memcpy(&steps, &bytes[rec * 608 + 516], 2);
        EXPECT_EQ(steps, 0);
    }
    const SequenceData back = SequenceFile::decode(bytes);
    EXPECT_EQ(back.stepCount(), 0);
    EXPECT_EQ(back.universeCount(), 2);
    EXPECT_EQ(back.universes[1].mask[3], 255);
}

TEST(SequenceFile, RefusesDamagedHeaders)
{
    const std::string good = goldenBytes(); // N = 3, U = 2, 12 records
    // The step total is changed in the first record only and the universe count below in the last
    // record only, so each case relies on the reader taking the value from there.
    auto withStepTotal = [&](int16_t n) {
        std::string b = good;
        std::memcpy(&b[516], &n, 2);
        return b;
    };
    auto withUniverses = [&](int32_t u) {
        std::string b = good;
        std::memcpy(&b[11 * 608 + 574], &u, 4);
        return b;
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The counts must agree with the length of 12 records: 4 steps would need 3 x 5 = 15 and 3
    // universes 4 x 4 = 16. Cutting 200 bytes leaves 11.67 records, which still rounds to 12, so
    // the incomplete last record has to be noticed separately. With 305 extra bytes the count is
    // just above 12.5 and rounds to 13.
    const Case cases[] = {
        {"empty", ""},
        {"shorter than a record", good.substr(0, 600)},
        {"negative step count", withStepTotal(-1)},
        {"step count beyond the file", withStepTotal(4)},
        {"huge step count", withStepTotal(32767)},
        {"no universes", withUniverses(0)},
        {"65 universes", withUniverses(65)},
        {"negative universes", withUniverses(-3)},
        {"more universes than records", withUniverses(3)},
        {"last record cut short", good.substr(0, good.size() - 200)},
        {"more than half a record after the end", good + std::string(305, '\0')},
    };
    for (const Case& c : cases)
        EXPECT_THROW((void)SequenceFile::decode(c.bytes), FormatError) << c.what;
}

// Every number of the file is checked: a damaged number in any numeric field refuses the
// file with a reason that names the field, and nothing but FormatError leaves the reader.
TEST(SequenceFile, RefusesDamagedNumbersInEveryNumericField)
{
    const std::string good = goldenBytes(); // N = 3, U = 2: masks are records 4 and 8, timings 9 to 11
    // Takes record numbers from 1, as the comments here count them: rec(4, 518) is 3 x 608 + 518 =
    // 2342.
    auto rec = [](int record, std::size_t offset) { return static_cast<std::size_t>(record - 1) * 608 + offset; };
    struct TextField {
        const char* what;
        std::size_t at;
        std::size_t width;
        const char* reason; // a word of the refusal
    };
    const TextField textFields[] = {
        {"fade-down text of universe 1's mask", rec(4, 518), 50, "fade-down"},
        {"fade-down text of universe 2's mask", rec(8, 518), 50, "fade-down"},
        {"trigger mode of universe 1's mask", rec(4, 578), 30, "trigger mode"},
        {"trigger mode of universe 2's mask", rec(8, 578), 30, "trigger mode"},
        {"playback number of record 1", rec(1, 578), 30, "playback number"},
    };
    // Covers overflow in both directions, several spellings of infinity and not-a-number,
    // exponents without digits, and a hexadecimal number one bit too long for 32 bits.
    const char* badTexts[] = {"1E999", "-1E999", "NaN", "Infinity", "-inf", "1.#INF", "1.#QNAN", "1E", "2.5E+", "&H100000000"};
    for (const TextField& f : textFields) {
        for (const char* bad : badTexts) {
            std::string b = good;
            std::string padded(bad);
            padded.resize(f.width, ' ');
            std::memcpy(&b[f.at], padded.data(), f.width);
            try {
                (void)SequenceFile::decode(b);
                // Reached only when decode returns normally. The failure is recorded without
                // leaving the loop, so one run reports each combination that was accepted.
                ADD_FAILURE() << f.what << " holding " << bad << " was accepted";
            } catch (const FormatError& e) {
                EXPECT_NE(std::string(e.what()).find(f.reason), std::string::npos) << f.what << ": " << e.what();
            } catch (...) {
                ADD_FAILURE() << f.what << " holding " << bad << " escaped as another exception";
            }
        }
    }
    // Numbers that a double holds but the field's type does not.
    for (const auto& [at, text] : {std::pair{rec(4, 518), "1E300"}, std::pair{rec(8, 578), "1E12"}}) {
        std::string b = good;
        std::string padded(text);
        // Thirty bytes fill the whole trigger text but only the first part of the 50-character
        // fade-down text; the rest of that field is already spaces after "1.5".
        padded.resize(30, ' ');
        std::memcpy(&b[at], padded.data(), 30);
        EXPECT_THROW((void)SequenceFile::decode(b), FormatError) << text;
    }

    struct FloatField {
        const char* what;
        std::size_t at;
    };
    // The offsets are spread over both universes and all three timing records, so a check made
    // only on the first record of a kind would be caught.
    const FloatField floatFields[] = {
        {"step fade time", rec(1, 512)},       {"step fade time, universe 2", rec(7, 512)},
        {"mask fade-up time", rec(8, 512)},    {"timing fade up", rec(9, 0)},
        {"timing fade down", rec(10, 4)},      {"timing delay up", rec(11, 8)},
        {"timing delay down", rec(9, 12)},     {"timing follow", rec(10, 16)},
    };
    for (const FloatField& f : floatFields) {
        for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()}) {
            std::string b = good;
            std::memcpy(&b[f.at], &bad, 4);
            EXPECT_THROW((void)SequenceFile::decode(b), FormatError) << f.what << " " << bad;
        }
    }

    // The same fields holding sound numbers still read.
    std::string b = good;
    // A number too small for a double is accepted, unlike one too large. The six characters
    // replace "1.5" and the spaces after it, so the field stays properly padded.
    std::memcpy(&b[rec(4, 518)], "1E-999", 6);
    EXPECT_NO_THROW((void)SequenceFile::decode(b));
}

TEST(SequenceFile, DamagedPlaybackNumberNamesNoPlayback)
{
    TempDir dir;
    SequenceData d;
    d.resize(1, 1);
    d.playbackNumberText = "1E999";
    const auto file = dir / "a.ASQ";
    writeFileBytes(file, SequenceFile::encode(d));
    // An unreadable number falls back to playback 1 here, although a full decode refuses the file.
    // The result 0 is left for a path that gives no sequence file.
    EXPECT_EQ(SequenceFile::checkPlaybackNumber(file), 1);
}

TEST(SequenceFile, HalfARecordAfterTheEndStillReads)
{
    // The record count is the length over 608 rounded halves to even: 12.5 gives 12.
    const SequenceData d = SequenceFile::decode(goldenBytes() + std::string(304, '\0'));
    // Here 7296 + 304 bytes are exactly 12.5 records. One more byte is refused, as the
    // damaged-header test shows.
    EXPECT_EQ(d.stepCount(), 3);
    EXPECT_EQ(d.universeCount(), 2);
}

TEST(SequenceFile, TimingRecordsWithoutTheMarker)
{
    std::string bytes = goldenBytes();
    // This is record 10. The replacement is padded to the marker's 12 characters so that it is
    // overwritten completely. A different marker does not refuse the file; it only leaves that
    // step without timing.
    std::memcpy(&bytes[9 * 608 + 36], "OldSequence ", 12); // timing record of step 2
    const SequenceData d = SequenceFile::decode(bytes);
    EXPECT_TRUE(d.steps[0].hasTiming);
    EXPECT_FALSE(d.steps[1].hasTiming);
}

TEST(SequenceFile, RecordAfterTheStepsThatIsNoMask)
{
    std::string bytes = goldenBytes();
    const int16_t zero = 0;
    // The mask's level bytes are still in the record, 255 at address 1, yet without the flag they
    // must not be taken as a mask. The other universe is unaffected.
    std::memcpy(&bytes[3 * 608 + 568], &zero, 2); // universe 1's mask record lost its flag
    const SequenceData d = SequenceFile::decode(bytes);
    EXPECT_FALSE(d.universes[0].hasMask);
    EXPECT_EQ(d.universes[0].mask[0], 0);
    EXPECT_TRUE(d.universes[1].hasMask);
}

TEST(SequenceFile, TriggerModeText)
{
    // Words are matched regardless of case and surrounding blanks, and text that is no number
    // gives 0. Numbers are not limited to the known modes, as 7 comes back unchanged, so a caller
    // must check the range itself. A number too large for an integer gives -1.
    const std::pair<const char*, int> cases[] = {
        {"1", 1}, {"0", 0}, {"2", 2}, {"TRUE", 1}, {"  tRuE  ", 1}, {"False", 0},
        {"abc", 0}, {"", 0}, {"7", 7}, {"2.5", 2}, {"1e30", -1},
    };
    for (const auto& [text, mode] : cases)
        EXPECT_EQ(SequenceFile::triggerModeFromText(text), mode) << text;
}

TEST(SequenceFile, PlaybackNumberText)
{
    // Only positive numbers get a leading space, in the place a minus sign would take; zero has
    // none. Files hold this exact text, so dropping the space would change their bytes.
    EXPECT_EQ(SequenceFile::playbackNumberText(3), " 3");
    EXPECT_EQ(SequenceFile::playbackNumberText(12), " 12");
    EXPECT_EQ(SequenceFile::playbackNumberText(0), "0");
    EXPECT_EQ(SequenceFile::playbackNumberText(-2), "-2");
}

TEST(SequenceFile, RewritesOnlyTheTriggerText)
{
    TempDir dir;
    const auto file = dir / "four.ASQ";
    SequenceData d;
    d.resize(1, 4);
    d.triggerModeText = "1";
    ASSERT_EQ(SequenceFile::write(file, d), "");
    const std::string before = readFileBytes(file);
    ASSERT_EQ(SequenceFile::rewriteTriggerMode(file, "0"), "");
    const std::string after = readFileBytes(file);
    ASSERT_EQ(after.size(), before.size());
    // With 4 steps and one universe the mask is record 5, so its trigger text starts at 4 x 608 +
    // 578 = 3010 and ends before 3040.
    EXPECT_EQ(after.substr(3010, 30), "0" + std::string(29, ' '));
    EXPECT_EQ(after.substr(0, 3010), before.substr(0, 3010));
    EXPECT_EQ(after.substr(3040), before.substr(3040));
    // The final record still holds the old "1", since nothing after byte 3040 changed. Reading "0"
    // therefore shows that the mode comes from the mask record.
    EXPECT_EQ(SequenceFile::read(file).triggerModeText, "0");
}

TEST(SequenceFile, RewritesOptionsInPlaceAndKeepsLevels)
{
    TempDir dir;
    const auto file = dir / "two.ASQ";
    SequenceData d = goldenSequence();
    ASSERT_EQ(SequenceFile::write(file, d), "");

    SequenceFile::Options o;
    o.useSequenceFadeTime = true;
    o.useMotionfade = true;
    o.fadeFromCurrentScene = false;
    o.fadeFromCurrentFadeUpTime = 4.0f;
    o.fadeFromCurrentFadeDownTime = 0.5f;
    o.playbackNumberText = " 7";
    o.triggerModeText = "2";
    // The last two arguments are the step and universe counts the caller expects, in that order;
    // the rewrite is refused when the file has others.
    ASSERT_EQ(SequenceFile::rewriteOptions(file, o, 3, 2), "");

    // Exactly what a full write of the same sequence with the new options gives.
    d.useSequenceFadeTime = true;
    d.useMotionfade = true;
    d.fadeFromCurrentScene = false;
    d.fadeFromCurrentFadeUpTime = 4.0f;
    d.fadeFromCurrentFadeDownTime = 0.5f;
    d.playbackNumberText = " 7";
    d.triggerModeText = "2";
    std::string expected = SequenceFile::encode(d);
    // ... except the timing and final records, which the rewrite leaves untouched.
    const std::string original = SequenceFile::encode(goldenSequence());
    // Records 1 to 8, the steps and masks of both universes, take the new options. The last four
    // are put back from the original, so after a rewrite the final record may disagree with the
    // masks.
    expected.replace(8 * 608, 4 * 608, original.substr(8 * 608));
    EXPECT_EQ(readFileBytes(file), expected);
}

TEST(SequenceFile, OptionRewriteRefusedWhenTheCountsDiffer)
{
    TempDir dir;
    const auto file = dir / "two.ASQ";
    ASSERT_EQ(SequenceFile::write(file, goldenSequence()), "");
    const std::string before = readFileBytes(file);
    // One wrong count at a time, so each has to be checked by itself. A refusal is a non-empty
    // text, and the file must be untouched afterwards.
    EXPECT_NE(SequenceFile::rewriteOptions(file, {}, 4, 2), "");
    EXPECT_NE(SequenceFile::rewriteOptions(file, {}, 3, 1), "");
    EXPECT_EQ(readFileBytes(file), before);
    EXPECT_NE(SequenceFile::rewriteOptions(dir / "missing.ASQ", {}, 3, 2), "");
}

TEST(SequenceFile, CheckPlaybackNumber)
{
    TempDir dir;
    auto saved = [&](const std::string& name, const std::string& number) {
        SequenceData d;
        d.resize(1, 1);
        d.playbackNumberText = number;
        const auto file = dir / name;
        EXPECT_EQ(SequenceFile::write(file, d), "");
        return file;
    };
    EXPECT_EQ(SequenceFile::checkPlaybackNumber(saved("a.ASQ", " 3")), 3);
    // Numbers that cannot name a playback, here 0, 40000 and -4, fall back to 1.
    EXPECT_EQ(SequenceFile::checkPlaybackNumber(saved("b.ASQ", "0")), 1);
    EXPECT_EQ(SequenceFile::checkPlaybackNumber(saved("c.ASQ", " 40000")), 1);
    EXPECT_EQ(SequenceFile::checkPlaybackNumber(saved("d.ASQ", "-4")), 1);
    // The extension is compared with its case: ".asq" counts as no sequence file and gives 0, the
    // same as a missing file or an empty path.
    EXPECT_EQ(SequenceFile::checkPlaybackNumber(saved("e.asq", " 3")), 0);
    EXPECT_EQ(SequenceFile::checkPlaybackNumber(dir / "missing.ASQ"), 0);
    EXPECT_EQ(SequenceFile::checkPlaybackNumber(""), 0);
}

TEST(SequenceFile, FadeStatus)
{
    TempDir dir;
    SequenceData d = goldenSequence();
    ASSERT_EQ(SequenceFile::write(dir / "on.ASQ", d), "");
    d.fadeFromCurrentScene = false;
    ASSERT_EQ(SequenceFile::write(dir / "off.ASQ", d), "");
    // Shorter than one record, so there is no complete flag to read. It reports false like a
    // missing file, which means a caller cannot tell a failure from a fade that is off.
    writeFileBytes(dir / "short.ASQ", std::string(100, '\0'));
    EXPECT_TRUE(SequenceFile::readFadeStatus(dir / "on.ASQ"));
    EXPECT_FALSE(SequenceFile::readFadeStatus(dir / "off.ASQ"));
    EXPECT_FALSE(SequenceFile::readFadeStatus(dir / "short.ASQ"));
    EXPECT_FALSE(SequenceFile::readFadeStatus(dir / "missing.ASQ"));
    EXPECT_FALSE(SequenceFile::readFadeStatus(""));
}

TEST(SequenceFile, FailedSaveLeavesTheOldFileWhole)
{
    TempDir dir;
    const auto file = dir / "kept.ASQ";
    ASSERT_EQ(SequenceFile::write(file, goldenSequence()), "");
    const std::string before = readFileBytes(file);
    // Created only after the first save, which has to succeed, and in force until the end of the
    // test.
    const test::FailingSaves failing;
    SequenceData other;
    other.resize(1, 1);
    EXPECT_NE(SequenceFile::write(file, other), "");
    EXPECT_EQ(readFileBytes(file), before);
}

TEST(SequenceFile, RefusesWhatCannotBeStored)
{
    SequenceData none;
    // The encoder throws for a sequence without universes or with more than it can store, whereas
    // write reports the same problem as a returned text and leaves no file behind.
    EXPECT_THROW((void)SequenceFile::encode(none), std::invalid_argument);
    SequenceData many;
    many.resize(65, 0);
    EXPECT_THROW((void)SequenceFile::encode(many), std::invalid_argument);
    TempDir dir;
    EXPECT_NE(SequenceFile::write(dir / "x.ASQ", none), "");
    EXPECT_FALSE(std::filesystem::exists(dir / "x.ASQ"));
}

TEST(SequenceFile, CompanionsAndFolder)
{
    // Both companions keep the folder and base name and replace only the extension. The page
    // folder puts "Sequences" between the root and the show name.
    EXPECT_EQ(SequenceFile::presetEventsFile("/p/Sequences/Show/Page 1/Chase.ASQ"),
              std::filesystem::path("/p/Sequences/Show/Page 1/Chase.UQF"));
    EXPECT_EQ(SequenceFile::previewFile("/p/Chase.ASQ"), std::filesystem::path("/p/Chase.bmp"));
    EXPECT_EQ(SequenceFile::pageFolder("/p", "Demo", "Page 1"), std::filesystem::path("/p/Sequences/Demo/Page 1"));
}
