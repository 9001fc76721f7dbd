// The preset-event file: its exact bytes, the round trip, the step clamp, damaged files,
// and a failed write that keeps both the old file and the desk's list.
#include "engine/core/BinaryIo.h"
#include "engine/show/PresetEventsFile.h"
#include "engine/show/UqfFile.h"
#include "engine/show/DeskPresetEvents.h"
#include "engine/show/clsPalettePreset.h"
#include "support/RecordingSaveCalls.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

using namespace brillor;
using namespace brillor::test;

namespace {

// No limit on what a read of preset events may take.
constexpr std::uintmax_t kAnySize = std::numeric_limits<std::uintmax_t>::max();

clsEvent event(const std::string& type, const std::string& name, int32_t step, const std::string& fixtures = "1, 2,")
{
    clsEvent e;
    e.eventType = type;
    e.eventName = name;
    e.eventStepNumber = step;
    e.setEventFixtureNumbers(fixtures);
    return e;
}

// Pads with blanks on the right; a text longer than width would be cut to it, since resize works
// both ways.
std::string padded(const std::string& text, std::size_t width)
{
    std::string s = text;
    s.resize(width, ' ');
    return s;
}

std::string int32le(int32_t v)
{
    std::string s(4, '\0');
    std::memcpy(s.data(), &v, 4); // the test machine is little-endian, as the file is
    return s;
}

// One record laid out field by field, independently of the writer.
std::string record(const std::string& type, const std::string& fixtures, const std::string& name, int32_t step,
                   int32_t count, const std::string& shape, const std::string& mark = "1")
{
    // The widths add up to 32 + 1024 + 128 + 4 + 4 + 128 + 64 + 32 = 1416 bytes. Text is filled up
    // with blanks, while the last 32 bytes are zero. The count is the number of records in the
    // whole file, repeated in each record, and the mark "1" says that the record is in use.
    return padded(type, 32) + padded(fixtures, 1024) + padded(name, 128) + int32le(step) + int32le(count) +
           padded(shape, 128) + padded(mark, 64) + std::string(32, '\0');
}

TEST(UqfFile, ThreeEventsAreTheLaidOutBytes)
{
    // The blanks before and after the list must not reach the file; the expected record holds "3,
    // 4, 7,".
    clsEvent a = event("Color", "Red", 1, "  3, 4, 7, ");
    clsEvent b = event("shapes", "Circle", 2);
    b.xCenter = 10;
    b.yCenter = -20;
    b.shapeOffset = 1;
    b.shapeSpeed = 5;
    b.theXSize = 100;
    b.theYSize = 80;
    b.shortcutLeft = 1.5f;
    clsEvent c = event("RGB-fx", "Caf\u00e9", 3, "1");
    c.shortcutTop = 2.0f;
    const std::string bytes = UqfFile::encode({a, b, c}, 8);

    // The shape field is nine numbers, each followed by a comma, in the order xCenter, yCenter,
    // shapeOffset, shapeDirection, shapeSpeed, theXSize, theYSize, shortcutLeft, shortcutTop.
    // Circle never sets its direction or shortcutTop, so the fourth and ninth numbers are 0.
    // Fractions lose needless zeros, so 2.0 is written as 2, and the accented letter becomes the
    // single byte E9.
    const std::string expected = record("Color", "3, 4, 7,", "Red", 1, 3, "0,0,0,0,0,0,0,0,0,") +
                                 record("shapes", "1, 2,", "Circle", 2, 3, "10,-20,1,0,5,100,80,1.5,0,") +
                                 record("RGB-fx", "1", "Caf\xe9", 3, 3, "0,0,0,0,0,0,0,0,2,");
    ASSERT_EQ(bytes.size(), 4248u);
    EXPECT_EQ(bytes, expected);
}

TEST(UqfFile, RoundTripKeepsTheStoredMembers)
{
    clsEvent a = event("shapes", "Figure Eight", 4, "3, 4, 7,");
    a.xCenter = 127;
    a.yCenter = -3;
    a.shapeOffset = 2;
    a.shapeDirection = 1;
    a.shapeSpeed = 40;
    a.theXSize = 90;
    a.theYSize = 60;
    a.shortcutLeft = 12.25f;
    a.shortcutTop = -0.5f;
    a.fixtureOffset = 9;          // not stored
    a.eventChannelName = "pan";   // not stored
    const EventCollection back = UqfFile::decode(UqfFile::encode({a, event("Gobo", "Stars \u00e9", 1)}, 10));
    ASSERT_EQ(back.size(), 2u);
    const clsEvent& r = back[0];
    EXPECT_EQ(r.eventType, "shapes");
    EXPECT_EQ(r.eventName, "Figure Eight");
    EXPECT_EQ(r.eventFixtureNumbers(), "3, 4, 7,");
    EXPECT_EQ(r.eventStepNumber, 4);
    EXPECT_EQ(std::vector<int32_t>({r.xCenter, r.yCenter, r.shapeOffset, r.shapeDirection, r.shapeSpeed, r.theXSize,
                                    r.theYSize}),
              std::vector<int32_t>({127, -3, 2, 1, 40, 90, 60}));
    EXPECT_EQ(r.shortcutLeft, 12.25f);
    EXPECT_EQ(r.shortcutTop, -0.5f);
    // These two had values before the write, 9 and "pan"; the file has no field for them, so they
    // come back as a fresh event has them.
    EXPECT_EQ(r.fixtureOffset, 0);
    EXPECT_EQ(r.eventChannelName, "");
    EXPECT_EQ(back[1].eventName, "Stars \u00e9");
}

TEST(UqfFile, EmptyListIsAnEmptyFile)
{
    TempDir dir;
    const auto file = dir / "Empty.UQF";
    writeFileBytes(file, std::string(1416, 'x')); // replaced whole
    ASSERT_EQ(UqfFile::write(file, {}, 4), "");
    EXPECT_EQ(readFileBytes(file), "");
    const UqfFile::ReadResult read = UqfFile::read(file, kAnySize);
    EXPECT_TRUE(read.ok);
    EXPECT_TRUE(read.events.empty());
    EXPECT_TRUE(UqfFile::read(dir / "Missing.UQF", kAnySize).ok);
}

TEST(UqfFile, UnmarkedRecordIsSkippedButCounted)
{
    // The middle record is marked "0". It counts towards the 3 that every record states but yields
    // no event, so three records give two events. The text "5,6," fills only the first two shape
    // numbers.
    const std::string bytes = record("Color", "1,", "Red", 1, 3, "0,") + record("Spare", "", "", 0, 3, "", "0") +
                              record("Gobo", "2,", "Dots", 2, 3, "5,6,");
    const EventCollection events = UqfFile::decode(bytes);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].eventName, "Red");
    EXPECT_EQ(events[1].eventName, "Dots");
    EXPECT_EQ(events[1].xCenter, 5);
    EXPECT_EQ(events[1].yCenter, 6);
    EXPECT_EQ(events[1].shapeOffset, 0) << "a missing field is 0";
    // A count below the records there reads only that many.
    EXPECT_EQ(UqfFile::decode(record("Color", "1,", "A", 1, 1, "") + record("Color", "1,", "B", 1, 1, "")).size(), 1u);
}

TEST(UqfFile, DamagedFilesAreRefused)
{
    // A sound record by itself. Each case below spoils one thing: the length, with 1415 or 1417
    // bytes instead of a multiple of 1416, the count against the records present, or a shape
    // number past the largest 32-bit value, 2147483647.
    const std::string one = record("Color", "1,", "Red", 1, 1, "0,");
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"short record", one.substr(0, 1415)},
        {"a byte too many", one + "x"},
        {"negative count", record("Color", "1,", "Red", 1, -1, "0,")},
        {"count beyond the records", record("Color", "1,", "Red", 1, 2, "0,")},
        {"number beyond 32 bits", record("Color", "1,", "Red", 1, 1, "99999999999,")},
    };
    TempDir dir;
    for (const auto& c : cases) {
        EXPECT_THROW(UqfFile::decode(c.bytes), FormatError) << c.what;
        writeFileBytes(dir / "Bad.UQF", c.bytes);
        const UqfFile::ReadResult read = UqfFile::read(dir / "Bad.UQF", kAnySize);
        EXPECT_FALSE(read.ok) << c.what;
        EXPECT_TRUE(read.events.empty()) << c.what;
        EXPECT_FALSE(read.error.empty()) << c.what;
    }
}

// The limit is checked from the file's size: the records there, whatever count they say.
TEST(UqfFile, AFileBeyondTheLimitIsRefusedBeforeItIsRead)
{
    TempDir dir;
    const auto file = dir / "Two.UQF";
    writeFileBytes(file, record("Color", "1,", "A", 1, 1, "") + record("Color", "1,", "B", 1, 1, ""));
    // One byte below what two records need, so this is the nearest limit that must refuse; the
    // exact amount is accepted further down.
    const UqfFile::ReadResult refused = UqfFile::read(file, UqfFile::loadBytes(2) - 1);
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.tooLarge);
    EXPECT_EQ(refused.records, 2u);
    EXPECT_EQ(refused.neededBytes, UqfFile::loadBytes(2));
    EXPECT_TRUE(refused.events.empty());

    const UqfFile::ReadResult read = UqfFile::read(file, UqfFile::loadBytes(2));
    EXPECT_TRUE(read.ok);
    EXPECT_FALSE(read.tooLarge);
    // Two records are present but each states a count of 1, so one event comes back although the
    // limit was reckoned for two.
    EXPECT_EQ(read.events.size(), 1u);
}

TEST(UqfFile, StepsAreClampedToTheSavedSequence)
{
    // A step above the maximum becomes the maximum, so 12 of 8 is stored as 8, while 3, 8 and 0
    // stay. A maximum of 0 or less gives 0, so -1 does not produce a negative step.
    const struct {
        int32_t step, maxSteps, stored;
    } cases[] = {{12, 8, 8}, {3, 8, 3}, {8, 8, 8}, {0, 8, 0}, {5, 0, 0}, {5, -1, 0}};
    for (const auto& c : cases) {
        const EventCollection back = UqfFile::decode(UqfFile::encode({event("Color", "Red", c.step)}, c.maxSteps));
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0].eventStepNumber, c.stored) << "step " << c.step << " of " << c.maxSteps;
    }
}

TEST(UqfFile, LongFixtureListIsCutAfterAComma)
{
    // The loop runs to number 242 and 1102 characters, more than the 1024 of the field. The last
    // comma that still fits is the one after 226, at length 1021. A plain cut at 1024 would leave
    // "22" from 227 at the end, which reads as another fixture, so the list has to end at a comma.
    std::string list;
    for (int n = 1; list.size() < 1100; ++n)
        list += std::to_string(n) + ", ";
    const std::string stored = UqfFile::storedFixtureList(list);
    ASSERT_LE(stored.size(), 1024u);
    EXPECT_EQ(stored.back(), ',');
    EXPECT_EQ(list.compare(0, stored.size(), stored), 0);
    EXPECT_GT(stored.size(), 1010u) << "as much as fits is kept";
    const EventCollection back = UqfFile::decode(UqfFile::encode({event("Color", "Red", 1, list)}, 1));
    EXPECT_EQ(back[0].eventFixtureNumbers(), stored);
    EXPECT_EQ(UqfFile::storedFixtureList("1, 2,"), "1, 2,");
}

TEST(UqfFile, DeskWriterReleasesTheListOnlyWhenWritten)
{
    TempDir dir;
    const auto file = dir / "Chase.UQF";
    DeskPresetEvents desk;
    std::string lastDialogPath;
    desk.eventCollection->push_back(event("Color", "Red", 1));
    const SharedEventCollection held = desk.eventCollection;
    writeFileBytes(file, "old");
    {
        FailingSaves failing;
        const std::string error = saveAsFixtureData(desk, lastDialogPath, file, 4);
        EXPECT_EQ(error.rfind("Error Saving File ", 0), 0u) << error;
    }
    EXPECT_EQ(readFileBytes(file), "old");
    EXPECT_EQ(desk.eventCollection, held);
    EXPECT_EQ(desk.eventCollection->size(), 1u);
    // The path is remembered even though the write failed.
    EXPECT_EQ(lastDialogPath, file.string());

    EXPECT_EQ(saveAsFixtureData(desk, lastDialogPath, file, 4), "");
    EXPECT_EQ(readFileBytes(file).size(), 1416u);
    // After a successful write the desk holds a different, empty list; after the failed one above
    // it still had the old list with its event.
    EXPECT_NE(desk.eventCollection, held);
    EXPECT_TRUE(desk.eventCollection->empty());
}

TEST(UqfFile, ObjectWriterKeepsItsListAndClampsToTheCountItIsGiven)
{
    TempDir dir;
    const auto file = dir / "Chase.UQF";
    DeskPresetEvents desk;
    clsPalettePreset preset(desk);
    *preset.myEventCollection = {event("Color", "Red", 2), event("Gobo", "Dots", 9)};
    const SharedEventCollection held = preset.myEventCollection;

    EXPECT_EQ(saveMyEventCollection(preset, file, 4), "");
    // Unlike the desk's writer, this one leaves the object with its list after a successful write.
    EXPECT_EQ(preset.myEventCollection, held);
    ASSERT_EQ(preset.myEventCollection->size(), 2u);
    EXPECT_EQ(preset.myEventCollection->at(1).eventStepNumber, 9) << "the list is not touched";
    EventCollection back = UqfFile::read(file, kAnySize).events;
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].eventStepNumber, 2);
    // The clamp is applied to what is written: step 9 is stored as 4 in the file and remains 9 in
    // the list.
    EXPECT_EQ(back[1].eventStepNumber, 4);

    // Without a known step count every step is stored as it is.
    EXPECT_EQ(saveMyEventCollection(preset, file, std::nullopt), "");
    back = UqfFile::read(file, kAnySize).events;
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].eventStepNumber, 9);

    writeFileBytes(file, "old");
    {
        FailingSaves failing;
        EXPECT_EQ(saveMyEventCollection(preset, file, 4).rfind("Error Saving File ", 0), 0u);
    }
    EXPECT_EQ(readFileBytes(file), "old");
}

TEST(UqfFile, LoadingMakesANewListTheDesksOrKeepsBothOnDamage)
{
    TempDir dir;
    DeskPresetEvents desk;
    clsPalettePreset preset(desk);
    ASSERT_EQ(UqfFile::write(dir / "Seq.1.UQF", {event("Gobo", "Dots", 2)}, 4), "");
    // Callers pass the sequence's path, and loading changes this variable to the path of the event
    // file. Only the last extension is swapped, so the ".1" in "Seq.1" stays.
    std::filesystem::path name = dir / "Seq.1.ASQ";
    EXPECT_EQ(loadEventsIntoCollection(preset, desk, name, kAnySize), "");
    EXPECT_EQ(name, dir / "Seq.1.UQF");
    ASSERT_EQ(preset.myEventCollection->size(), 1u);
    // The object and the desk now share one list, so a change through either shows in both.
    EXPECT_EQ(desk.eventCollection, preset.myEventCollection);

    const SharedEventCollection before = preset.myEventCollection;
    writeFileBytes(dir / "Bad.UQF", "short");
    std::filesystem::path bad = dir / "Bad.ASQ";
    EXPECT_EQ(loadEventsIntoCollection(preset, desk, bad, kAnySize).rfind("Sequence Not Recognized ", 0), 0u);
    EXPECT_EQ(preset.myEventCollection, before);
    EXPECT_EQ(desk.eventCollection, before);

    // A missing event file is a valid case, unlike a damaged one: the old event goes and both
    // sides get the same empty list.
    std::filesystem::path missing = dir / "None.ASQ";
    EXPECT_EQ(loadEventsIntoCollection(preset, desk, missing, kAnySize), "");
    EXPECT_TRUE(preset.myEventCollection->empty());
    EXPECT_EQ(desk.eventCollection, preset.myEventCollection);
}

} // namespace
