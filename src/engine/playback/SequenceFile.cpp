/*
 * Turns a SequenceData into the bytes of an .ASQ file and back, and patches options inside an
 * existing file. The image is a row of equal-sized records: for each universe its steps and a mask
 * record, then one timing record per step, then a final record with the universe total. Decoding
 * runs through refusing into decodeRecords, where readHeader checks both totals against the length
 * before anything is sized. Encoding and the rewrites finish the whole image in memory before
 * writeFileAtomically gets it. Decoders report a refused file as FormatError, the writers as a
 * returned text.
 */
#include "engine/playback/SequenceFile.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/VbNumbers.h"
#include "engine/show/PresetEventsFile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <fstream>
#include <stdexcept>

namespace brillor {

namespace {

constexpr std::size_t kRecord = kSequenceRecordSize;

struct Header {
    // The stored count has 16 bits; held in 32, steps + 1 cannot overflow at 32767.
    int32_t steps = 0;
    int32_t universes = 0;
};

// Reads N and U and checks them against the file's length before anything is sized from
// them. at(offset, count) gives count bytes of the file from offset.
template <typename At>
Header readHeader(std::uintmax_t fileSize, At at)
{
    // With at least one whole record, lastRecord below is 1 or more and the offset of the last
    // record cannot wrap below zero.
    if (fileSize < kRecord)
        throw FormatError("the file is shorter than one record");
    Header h;
    h.steps = BinaryReader(at(asq::kStepTotal, 2)).i16();
    // The record count is the length over 608 rounded, halves to even.
    const std::uintmax_t whole = fileSize / kRecord;
    const std::uintmax_t rest = fileSize % kRecord;
    // A short tail is ignored and a long one refuses the file. 1300 bytes are 2 records and 84
    // bytes, so the last record is the 2nd; 1600 bytes are 2 records and 384 bytes, which rounds
    // up to 3 records or 1824 bytes, more than the file has. A tail of exactly 304 bytes is
    // ignored after an even number of records and refused after an odd one.
    const std::uintmax_t lastRecord = whole + ((rest > kRecord / 2 || (rest == kRecord / 2 && whole % 2 == 1)) ? 1 : 0);
    if (lastRecord * kRecord > fileSize)
        throw FormatError("the file ends inside its last record");
    // The universe total is taken from the final record because that one can be found from the
    // file's length alone, before the number of universes is known.
    h.universes = BinaryReader(at((lastRecord - 1) * kRecord + asq::kUniverseTotal, 4)).i32();
    if (h.steps < 0)
        throw FormatError("the step count is negative");
    if (h.universes < 1 || h.universes > kMaxSequenceUniverses)
        throw FormatError("the universe count " + std::to_string(h.universes) + " is not between 1 and 64");
    // U universes of N + 1 records, N timing records and the final one make (U + 1) * (N + 1)
    // records: 2 universes of 3 steps need 12 records, 7296 bytes. The limits checked above keep
    // the product small, and a longer file passes.
    const std::uintmax_t needed = static_cast<std::uintmax_t>(h.universes + 1) * static_cast<std::uintmax_t>(h.steps + 1) * kRecord;
    if (needed > fileSize)
        throw FormatError("the file is shorter than its " + std::to_string(h.steps) + " steps in " +
                          std::to_string(h.universes) + " universes need");
    return h;
}

Header readHeader(std::string_view bytes)
{
    return readHeader(bytes.size(), [bytes](std::uintmax_t offset, std::size_t count) {
        return bytes.substr(static_cast<std::size_t>(offset), count);
    });
}

// Universe 0 stands for a value that belongs to no single universe, such as a step's timing, and
// adds nothing to the message.
std::string inUniverse(int32_t universe)
{
    return universe > 0 ? " in universe " + std::to_string(universe) : std::string();
}

// A stored time: any finite number passes, NaN and infinity refuse the file.
float seconds(float value, const std::string& what, int32_t universe = 0)
{
    if (!std::isfinite(value))
        throw FormatError(what + inUniverse(universe) + " is not a number");
    return value;
}

// The number a text field begins with; an overflowing or malformed number refuses the file.
double fieldNumber(std::string_view text, const std::string& what)
{
    try {
        return checkedLeadingNumber(text);
    } catch (const NumberOverflow& e) {
        throw FormatError(what + " is not a usable number (" + e.what() + ")");
    }
}

// The trigger mode text of a mask record: "true", "false" or a whole number.
void checkTriggerModeText(std::string_view modeText, int32_t universe)
{
    std::string t = trimBlanks(modeText);
    // The character is taken as unsigned because tolower is undefined for negative values, which
    // letters beyond ASCII can have in a plain char.
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    if (t == "true" || t == "false")
        return;
    const double v = fieldNumber(t, "the trigger mode" + inUniverse(universe));
    // triggerModeFromText later answers this number as 32 bits, so a text such as 3000000000 is
    // refused here.
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        throw FormatError("the trigger mode" + inUniverse(universe) + " is out of range: " + t);
}

// Writes one channel record (step, mask or final record).
void channelRecord(BinaryWriter& w, const uint8_t* levels, float fadeSeconds, int32_t stepTotal, std::string_view nameText,
                   bool mask, bool fadeFlag, bool motionFlag, int32_t universeTotal, std::string_view modeText)
{
    const std::size_t start = w.size();
    // The final record has no levels; its 512 bytes are written as zeros so that the fields behind
    // them keep their offsets.
    if (levels)
        w.raw(std::string_view(reinterpret_cast<const char*>(levels), kSequenceAddresses));
    else
        w.raw(std::string(kSequenceAddresses, '\0'));
    w.f32(fadeSeconds);
    w.i16(static_cast<int16_t>(stepTotal));
    // A step record stores its scene name here. The mask and final records store the fade-down
    // time as text instead, since the record's one float field already holds the fade-up time.
    w.fixedText(nameText, asq::kNameWidth);
    w.boolean(mask);
    w.boolean(fadeFlag);
    w.boolean(motionFlag);
    w.i32(universeTotal);
    w.fixedText(modeText, asq::kModeWidth);
    // Readers find a record by its index times the record size, so a single byte too many or too
    // few would shift everything written after it.
    if (w.size() - start != kRecord)
        throw std::logic_error("sequence channel record has the wrong size");
}

// The fields must keep the order in which decodeRecords reads them. The fixed values between the
// follow time, the next scene and the wait flag are skipped there, but they hold the later fields
// in place.
void timingRecord(BinaryWriter& w, const SequenceStep& step)
{
    const std::size_t start = w.size();
    w.f32(step.fadeUpTime);
    w.f32(step.fadeDownTime);
    w.f32(step.delayUpTime);
    w.f32(step.delayDownTime);
    w.f32(step.followTime);
    w.i32(0);
    w.i32(step.nextScene);
    w.boolean(true);
    w.i16(0);
    w.i16(0);
    w.boolean(step.waitForGo);
    w.raw(asq::kVersionMarkerText);
    w.raw(std::string(18 + 18 + 12, '\0'));
    w.fixedText(step.command, asq::kCommandWidth);
    if (w.size() - start != kRecord)
        throw std::logic_error("sequence timing record has the wrong size");
}

// Overwrites bytes in place inside a file image.
void patch(std::string& bytes, std::size_t offset, std::string_view with)
{
    // Copies over existing bytes and never lengthens the image, so offset plus length must lie
    // inside it. Both rewrites patch only channel records, which readHeader has found to fit in
    // the file.
    std::copy(with.begin(), with.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

// This and the next two helpers go through BinaryWriter so that a patched field gets the same
// bytes as encode would write.
std::string flagBytes(bool v)
{
    BinaryWriter w;
    w.boolean(v);
    return w.take();
}

std::string textBytes(std::string_view text, std::size_t width)
{
    BinaryWriter w;
    w.fixedText(text, width);
    return w.take();
}

std::string floatBytes(float v)
{
    BinaryWriter w;
    w.f32(v);
    return w.take();
}

// Gives fewer bytes than asked when the file is shorter, and none when it cannot be opened; the
// caller has to compare the size.
std::string readFilePrefix(const std::filesystem::path& file, std::size_t count)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return {};
    std::string bytes(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

} // namespace

std::string SequenceFile::encode(const SequenceData& data)
{
    const int32_t U = data.universeCount();
    const int32_t N = data.stepCount();
    if (U < 1 || U > kMaxSequenceUniverses)
        throw std::invalid_argument("a sequence holds 1 to 64 universes, not " + std::to_string(U));
    if (N > kMaxSequenceSteps)
        throw std::invalid_argument("a sequence holds at most 32767 steps");
    // The loop below takes 512 bytes per step straight from these tables, so a table of another
    // size would be read beyond its end or at the wrong steps. Data decoded without levels fails
    // here unless it has no steps.
    for (const SequenceUniverse& uni : data.universes)
        if (uni.levels.size() != static_cast<std::size_t>(N) * kSequenceAddresses)
            throw std::invalid_argument("a universe's level table does not match the step count");

    const std::string fadeDownText = secondsText(data.fadeFromCurrentFadeDownTime);
    BinaryWriter w;
    for (int32_t u = 1; u <= U; ++u) {
        const SequenceUniverse& uni = data.universes[static_cast<std::size_t>(u - 1)];
        const bool first = u == 1;
        for (int32_t s = 1; s <= N; ++s) {
            // The same fields mean different things by universe. In universe 1 the step records
            // carry the use of the steps' own fade times, a universe total of 0 and the playback
            // number; in later universes they carry fade from current, the real total and the
            // trigger mode. decodeRecords takes the first set from record 1 only.
            const SequenceStep& step = data.steps[static_cast<std::size_t>(s - 1)];
            channelRecord(w, &uni.levels[static_cast<std::size_t>(s - 1) * kSequenceAddresses], step.stepFadeTime, N,
                          step.sceneName, false, first ? data.useSequenceFadeTime : data.fadeFromCurrentScene,
                          data.useMotionfade, first ? 0 : U, first ? data.playbackNumberText : data.triggerModeText);
        }
        channelRecord(w, uni.mask.data(), data.fadeFromCurrentFadeUpTime, N, fadeDownText, true, data.fadeFromCurrentScene,
                      data.useMotionfade, U, data.triggerModeText);
    }
    // Timing belongs to the step and not to a universe, so these records are written once,
    // whatever the number of universes.
    for (const SequenceStep& step : data.steps)
        timingRecord(w, step);
    // This has to be the last record: readHeader looks for the universe total here.
    channelRecord(w, nullptr, data.fadeFromCurrentFadeUpTime, N, fadeDownText, true, data.fadeFromCurrentScene,
                  data.useMotionfade, U, data.triggerModeText);
    return w.take();
}

template <class Decode> SequenceData SequenceFile::refusing(Decode&& decode)
{
    // Whatever goes wrong while reading is a refusal of the file, never another kind of
    // error that could escape the caller's handling.
    try {
        return decode();
    } catch (const FormatError&) {
        // Passed on as it is, so the message that names the damaged field reaches the caller.
        throw;
    } catch (const std::bad_alloc&) {
        // bad_alloc is itself a std::exception, so it must be caught before the general case to
        // get its own text.
        throw FormatError("the sequence does not fit in memory");
    } catch (const std::exception& e) {
        throw FormatError(e.what());
    }
}

SequenceData SequenceFile::decode(std::string_view bytes)
{
    return refusing([&] { return decodeChecked(bytes, true); });
}

// The result has steps, options and masks, but each universe's level table is empty, so its
// level() must not be called. levelsOf gives the levels straight from the file image.
SequenceData SequenceFile::decodeWithoutLevels(std::string_view bytes)
{
    return refusing([&] { return decodeChecked(bytes, false); });
}

SequenceData SequenceFile::decodeWithoutLevels(std::uintmax_t fileSize, const ByteSource& at)
{
    return refusing([&] { return decodeRecords(fileSize, at, false); });
}

// The pointer leads into bytes and is valid only as long as they are. Universe and step count from
// 1 and are not checked; the shape must come from the same image.
const uint8_t* SequenceFile::levelsOf(std::string_view bytes, const Shape& shape, int32_t universe, int32_t step)
{
    return reinterpret_cast<const uint8_t*>(bytes.data()) + channelRecordOffset(shape, universe, step) + asq::kLevels;
}

SequenceData SequenceFile::decodeChecked(std::string_view bytes, bool withLevels)
{
    return decodeRecords(bytes.size(), [bytes](std::uintmax_t offset, std::size_t count) {
        return bytes.substr(static_cast<std::size_t>(offset), count);
    }, withLevels);
}

SequenceData SequenceFile::decodeRecords(std::uintmax_t fileSize, const ByteSource& at, bool withLevels)
{
    const Header h = readHeader(fileSize, at);
    const int32_t N = h.steps;
    const int32_t U = h.universes;
    // Records one by one: a reader may hold only part of the file at a time.
    auto record = [&](std::size_t index) { return BinaryReader(at(static_cast<std::uintmax_t>(index) * kRecord, kRecord)); };
    const auto perUniverse = static_cast<std::size_t>(N) + 1;

    SequenceData data;
    // Without levels the universes are sized for 0 steps, which leaves their tables empty; the
    // next line then makes the steps themselves in either case.
    data.resize(U, withLevels ? N : 0);
    data.steps.resize(static_cast<std::size_t>(N));

    // Record 1 carries the sequence's own options.
    {
        BinaryReader r = record(0);
        r.seek(asq::kFadeFlag);
        data.useSequenceFadeTime = r.i16() != 0;
        // Only -1 switches this on, while the flag before it accepts anything but 0: a stored 1
        // reads as true there and as false here.
        data.useMotionfade = r.i16() == -1;
        r.seek(asq::kModeText);
        data.playbackNumberText = trimTrailingBlanks(r.fixedText(asq::kModeWidth));
        // The number itself is not used; the call is there to refuse the file when the text is
        // unusable.
        fieldNumber(data.playbackNumberText, "the playback number of record 1");
    }

    for (int32_t u = 1; u <= U; ++u) {
        SequenceUniverse& uni = data.universes[static_cast<std::size_t>(u - 1)];
        const std::size_t first = static_cast<std::size_t>(u - 1) * perUniverse;
        for (int32_t s = 1; s <= N; ++s) {
            BinaryReader r = record(first + static_cast<std::size_t>(s - 1));
            const std::string_view levels = r.raw(kSequenceAddresses);
            if (withLevels)
                std::memcpy(&uni.levels[static_cast<std::size_t>(s - 1) * kSequenceAddresses], levels.data(), kSequenceAddresses);
            // Each universe repeats the fade time and scene name of the step, so the values of the
            // last universe are the ones that stay.
            SequenceStep& step = data.steps[static_cast<std::size_t>(s - 1)];
            step.stepFadeTime = seconds(r.f32(), "the fade time of step " + std::to_string(s), u);
            r.skip(2);
            step.sceneName = r.fixedText(asq::kNameWidth);
        }
        BinaryReader r = record(first + static_cast<std::size_t>(N));
        const std::string_view levels = r.raw(kSequenceAddresses);
        const float fadeUp = seconds(r.f32(), "the fade-up time from the current output", u);
        r.skip(2);
        const std::string fadeDownText = r.fixedText(asq::kNameWidth);
        // The time is checked even when the flag read below is clear, so a damaged text refuses
        // the file in both cases.
        const double fadeDown = fieldNumber(trimBlanks(fadeDownText), "the fade-down time from the current output" + inUniverse(u));
        // The number was read as a double; beyond the range of a float, as with 1E39, the
        // conversion below would be undefined.
        if (std::fabs(fadeDown) > std::numeric_limits<float>::max())
            throw FormatError("the fade-down time from the current output" + inUniverse(u) + " is out of range: " +
                              trimBlanks(fadeDownText));
        uni.hasMask = r.i16() == -1;
        if (uni.hasMask)
            std::memcpy(uni.mask.data(), levels.data(), kSequenceAddresses);
        data.fadeFromCurrentScene = r.i16() != 0;
        // The flag follows the last universe, the times the last universe that has it set. With
        // the flag set in universe 1 and clear in universe 2, fadeFromCurrentScene ends false
        // while the times of universe 1 stay and count as stored.
        if (data.fadeFromCurrentScene) {
            data.fadeFromCurrentFadeUpTime = fadeUp;
            data.fadeFromCurrentFadeDownTime = static_cast<float>(fadeDown);
            data.fadeFromCurrentTimesStored = true;
        }
        r.skip(2 + 4);
        // The last universe's text wins here too, which is what rewriteTriggerMode relies on.
        data.triggerModeText = trimTrailingBlanks(r.fixedText(asq::kModeWidth));
        checkTriggerModeText(data.triggerModeText, u);
    }

    const std::size_t timings = static_cast<std::size_t>(U) * perUniverse;
    int32_t s = 0;
    for (SequenceStep& step : data.steps) {
        BinaryReader r = record(timings + static_cast<std::size_t>(s));
        // s is raised only after it has served as the record index, so the first step reads timing
        // record 0 and is called step 1 in messages.
        const std::string of = " of step " + std::to_string(++s);
        step.fadeUpTime = seconds(r.f32(), "the fade-up time" + of);
        step.fadeDownTime = seconds(r.f32(), "the fade-down time" + of);
        step.delayUpTime = seconds(r.f32(), "the delay-up time" + of);
        step.delayDownTime = seconds(r.f32(), "the delay-down time" + of);
        step.followTime = seconds(r.f32(), "the follow time" + of);
        r.skip(4);
        step.nextScene = r.i32();
        r.skip(2 + 2 + 2);
        step.waitForGo = r.i16() != 0;
        // A record without the marker does not refuse the file. Its values stay in the step, and
        // hasTiming tells users such as setUseSequenceFadetime to pass over them.
        step.hasTiming = r.raw(asq::kVersionMarkerText.size()) == asq::kVersionMarkerText;
        r.skip(asq::kCommandText - asq::kVersionMarker - asq::kVersionMarkerText.size());
        step.command = trimBlanks(r.fixedText(asq::kCommandWidth));
    }
    return data;
}

SequenceData SequenceFile::read(const std::filesystem::path& file)
{
    return decode(readWholeFile(file));
}

std::string SequenceFile::write(const std::filesystem::path& file, const SequenceData& data)
{
    std::string bytes;
    // The image is complete before the file is touched, so data that encode refuses leaves an
    // existing file as it was.
    try {
        bytes = encode(data);
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return writeFileAtomically(file, bytes);
}

std::string SequenceFile::playbackNumberText(int32_t playbackNumber)
{
    // Only 0 bypasses numberText, so a sequence without a playback always stores the plain text
    // "0".
    return playbackNumber != 0 ? numberText(playbackNumber) : std::string("0");
}

std::string SequenceFile::secondsText(float seconds)
{
    return singleText(seconds);
}

// Older words and numbers meet in one scale: "True" gives 1 and "false" gives 0, in any case of
// letters. Numbers are rounded with halves to even, so 1.5 gives 2.
int32_t SequenceFile::triggerModeFromText(std::string_view modeText)
{
    std::string t = trimBlanks(modeText);
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    if (t == "true")
        return 1;
    if (t == "false")
        return 0;
    try {
        return roundHalfEven(leadingNumber(t));
    } catch (const NumberOverflow&) {
        return -1; // no mode of any kind: leaves the playback's mode as it was
    }
}

std::string SequenceFile::rewriteTriggerMode(const std::filesystem::path& file, std::string_view modeText)
{
    try {
        std::string bytes = readWholeFile(file);
        const Header h = readHeader(bytes);
        // The mode text is the last field of a channel record, so it ends where the last
        // universe's mask record ends. With 2 universes of 3 steps that is the end of the 8th
        // record, byte 4864. decodeRecords keeps the text of that record, so changing this one is
        // enough.
        const std::size_t offset = kRecord * static_cast<std::size_t>(h.universes) * static_cast<std::size_t>(h.steps + 1) - asq::kModeWidth;
        patch(bytes, offset, textBytes(modeText, asq::kModeWidth));
        return writeFileAtomically(file, bytes);
    } catch (const FormatError& e) {
        return e.what();
    }
}

std::string SequenceFile::rewriteOptions(const std::filesystem::path& file, const Options& o, int32_t expectedSteps,
                                         int32_t expectedUniverses)
{
    try {
        std::string bytes = readWholeFile(file);
        const Header h = readHeader(bytes);
        // Other totals mean that the file does not match the sequence the playback holds; it is
        // refused before a byte is changed.
        if (h.steps != expectedSteps || h.universes != expectedUniverses)
            return "the file holds " + std::to_string(h.steps) + " steps in " + std::to_string(h.universes) +
                   " universes, the playback " + std::to_string(expectedSteps) + " in " + std::to_string(expectedUniverses);
        const std::size_t perUniverse = static_cast<std::size_t>(h.steps) + 1;
        const std::string motion = flagBytes(o.useMotionfade);
        const std::string trigger = textBytes(o.triggerModeText, asq::kModeWidth);
        for (int32_t u = 1; u <= h.universes; ++u) {
            const bool first = u == 1;
            const std::size_t base = (static_cast<std::size_t>(u) - 1) * perUniverse * kRecord;
            for (std::size_t s = 0; s < static_cast<std::size_t>(h.steps); ++s) {
                const std::size_t rec = base + s * kRecord;
                // The choice by universe must stay the same as in encode, or the playback number
                // and trigger mode would land in each other's place. Levels, names, step fade
                // times and timing records are left alone.
                patch(bytes, rec + asq::kFadeFlag, flagBytes(first ? o.useSequenceFadeTime : o.fadeFromCurrentScene));
                patch(bytes, rec + asq::kMotionFlag, motion);
                patch(bytes, rec + asq::kModeText, first ? textBytes(o.playbackNumberText, asq::kModeWidth) : trigger);
            }
            // The mask record follows the universe's last step; its name field takes the fade-down
            // time as text.
            const std::size_t mask = base + static_cast<std::size_t>(h.steps) * kRecord;
            patch(bytes, mask + asq::kFadeSeconds, floatBytes(o.fadeFromCurrentFadeUpTime));
            patch(bytes, mask + asq::kNameText, textBytes(secondsText(o.fadeFromCurrentFadeDownTime), asq::kNameWidth));
            patch(bytes, mask + asq::kFadeFlag, flagBytes(o.fadeFromCurrentScene));
            patch(bytes, mask + asq::kMotionFlag, motion);
            patch(bytes, mask + asq::kModeText, trigger);
        }
        return writeFileAtomically(file, bytes);
    } catch (const FormatError& e) {
        return e.what();
    }
}

// Answers 0 when the path is no existing .ASQ file with at least one full record, and 1 when the
// number is damaged, not above 0, or 32000 and more. So 1 can mean playback 1 or no playback
// named: "0" and "40000" both give 1, "7" gives 7.
int32_t SequenceFile::checkPlaybackNumber(const std::filesystem::path& file)
{
    const std::string name = file.string();
    if (name.empty() || !name.ends_with(".ASQ") || file.filename() == "*.ASQ")
        return 0;
    // With an error code, a failing file system query ends in the answer 0 and not in an
    // exception.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return 0;
    const std::string record = readFilePrefix(file, kRecord);
    if (record.size() < kRecord)
        return 0;
    BinaryReader r(record);
    r.seek(asq::kModeText);
    double v = 0;
    try {
        v = checkedLeadingNumber(r.fixedText(asq::kModeWidth));
    } catch (const NumberOverflow&) {
        return 1; // a damaged number names no playback
    }
    if (v <= 0 || v >= 32000)
        return 1;
    return roundHalfEven(v);
}

std::optional<bool> SequenceFile::fadeStatus(const std::filesystem::path& file)
{
    if (file.empty())
        return std::nullopt;
    try {
        const std::string bytes = readWholeFile(file);
        BinaryReader r(bytes);
        r.seek(asq::kStepTotal);
        const int16_t steps = r.i16();
        if (steps < 0)
            return std::nullopt;
        // Skipping the step records leads to universe 1's mask record, whose fade flag means fade
        // from current; in the step records before it the same field means something else. With 3
        // steps the mask record starts at byte 1824.
        r.seek(static_cast<std::size_t>(steps) * kRecord + asq::kFadeFlag);
        return r.i16() == -1;
    } catch (const FormatError&) {
        return std::nullopt;
    }
}

// Reads only the two totals and checks them against the length; a file that does not fit them
// throws FormatError.
SequenceFile::Shape SequenceFile::shape(std::string_view bytes)
{
    const Header h = readHeader(bytes);
    return {h.steps, h.universes, bytes.size()};
}

std::size_t SequenceFile::channelRecordOffset(const Shape& shape, int32_t universe, int32_t step)
{
    // Each universe takes one record more than it has steps, for its mask. With 3 steps, universe
    // 2 step 1 is record 4 counted from 0, at byte 2432; step 4 there would be the mask record.
    const auto perUniverse = static_cast<std::size_t>(shape.steps) + 1;
    return ((static_cast<std::size_t>(universe) - 1) * perUniverse + static_cast<std::size_t>(step) - 1) * kRecord;
}

SequenceFile::Shape SequenceFile::readShape(const std::filesystem::path& file)
{
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    if (ec || !in)
        throw FormatError("cannot read " + file.string());
    std::string buffer;
    // Reads just the few bytes readHeader asks for, so the shape of a large file costs little.
    // Each call overwrites the buffer behind the returned view, which works because readHeader is
    // done with one piece before it asks for the next.
    const Header h = readHeader(size, [&](std::uintmax_t offset, std::size_t count) -> std::string_view {
        buffer.assign(count, '\0');
        in.seekg(static_cast<std::streamoff>(offset));
        in.read(buffer.data(), static_cast<std::streamsize>(count));
        // The offsets were checked against the size taken above, so a short read means the file
        // could not be read or has changed since.
        if (in.gcount() != static_cast<std::streamsize>(count))
            throw FormatError("cannot read " + file.string());
        return buffer;
    });
    return {h.steps, h.universes, size};
}

std::filesystem::path SequenceFile::presetEventsFile(const std::filesystem::path& sequenceFile)
{
    return presetEventsPath(sequenceFile);
}

std::filesystem::path SequenceFile::previewFile(const std::filesystem::path& sequenceFile)
{
    std::filesystem::path p = sequenceFile;
    // Only the extension changes, so the picture lies beside its sequence: a/b.ASQ gives a/b.bmp.
    return p.replace_extension(".bmp");
}

std::filesystem::path SequenceFile::pageFolder(const std::filesystem::path& programFolder, std::string_view showName,
                                               std::string_view page)
{
    // Only puts the path together; no folder is created or looked for.
    return programFolder / "Sequences" / std::filesystem::path(showName) / std::filesystem::path(page);
}

} // namespace brillor
