/*
 * Turns a show into the bytes of the show file and back, and finds the texts that the format would
 * alter. One templated walk over the data is given a visitor that writes, reads or checks, so the
 * sequence of calls in that walk is the format itself: adding, dropping or moving one changes the
 * layout. Reading begins with the trailer at the end of the bytes, because the tables must have
 * their sizes before the walk can fill them. Types above slot 25 follow the walk as records of
 * fixed size. A failed check throws FormatError, so the caller never gets a half-filled result.
 */
#include "engine/show/ShowFile.h"

#include "engine/core/Ansi.h"
#include "engine/core/VbNumbers.h"

#include <cmath>

#include <set>
#include <string>
#include <type_traits>

namespace brillor {

namespace {

// Where trimBlanks is applied to a fixed-width text: Never keeps the padding in both directions,
// OnRead trims only what is read, and Always trims what is written as well.
enum class Trim { Never, OnRead, Always };

// A Single kept in a Long field: the nearest whole number, halves to the even one; a value
// that is no number or lies outside the field's range is kept as 0.
int32_t storedLong(float v)
{
    const double d = v;
    // The limits lie half a unit outside the int32_t range because rounding follows. 2147483647.5
    // would go to the even 2147483648, which does not fit, while -2147483648.5 goes to the even
    // -2147483648, which does; hence >= on one side and < on the other.
    if (!std::isfinite(d) || d >= 2147483647.5 || d < -2147483648.5)
        return 0;
    return roundHalfEven(d);
}

// The writer and the reader walk the blocks through the same visiting code, so their
// order cannot drift apart. Writer takes const fields, Reader fills them.
struct Writer {
    BinaryWriter w;
    // Any nonzero value is stored as true and Reader::flag brings it back as 1, so a 5 does not
    // survive a save and load.
    void flag(uint8_t v) { w.boolean(v != 0); }
    void text(const std::string& v) { w.varText(v); }
    void byte(uint8_t v) { w.u8(v); }
    void i16(int16_t v) { w.i16(v); }
    void i32(int32_t v) { w.i32(v); }
    void f32(float v) { w.f32(v); }
    // The fraction is lost in the file: 2.5 is stored as 2 and 3.5 as 4.
    void longOf(float v) { w.i32(storedLong(v)); }
    void fixed(const std::string& v, std::size_t width, Trim trim) { w.fixedText(trim == Trim::Always ? trimBlanks(v) : v, width); }
    void zeros(std::size_t count) { w.raw(std::string(count, '\0')); }
};

struct Reader {
    BinaryReader r;
    void flag(uint8_t& v) { v = r.boolean() ? 1 : 0; }
    void text(std::string& v) { v = r.varText(); }
    void byte(uint8_t& v) { v = r.u8(); }
    void i16(int16_t& v) { v = r.i16(); }
    void i32(int32_t& v) { v = r.i32(); }
    void f32(float& v) { v = r.f32(); }
    // A float holds each whole number exactly only up to 16777216; a stored 16777217 comes back as
    // 16777216.
    void longOf(float& v) { v = static_cast<float>(r.i32()); }
    void fixed(std::string& v, std::size_t width, Trim trim)
    {
        v = trim == Trim::Never ? r.fixedText(width) : trimBlanks(r.fixedText(width));
    }
    // What stood in these bytes is not kept, and the next write puts zeros there.
    void zeros(std::size_t count) { r.skip(count); }
};

// Walks the blocks like the writer and notes every text the writer would change: '?' in
// place of characters Windows-1252 lacks, or a cut. Each distinct text is noted once.
struct TextChecker {
    std::vector<std::string> problems;
    std::set<std::string> seen;
    // Empty texts are passed over, as there is nothing in them to replace or cut. The width limit
    // is in bytes of the stored form, not in characters.
    void note(const std::string& v, std::size_t maxBytes)
    {
        if (v.empty() || seen.count(v))
            return;
        seen.insert(v);
        const std::string problem = ansiStorageProblem(v, maxBytes);
        if (problem.empty())
            return;
        // Only the quotation in the message is shortened; the check above ran on the whole text.
        std::string shown = v.size() > 60 ? v.substr(0, 60) + "..." : v;
        problems.push_back("\"" + shown + "\" " + problem);
    }
    void flag(uint8_t) {}
    void text(const std::string& v) { note(v, kAnsiTextMaxBytes); }
    void byte(uint8_t) {}
    void i16(int16_t) {}
    void i32(int32_t) {}
    void f32(float) {}
    void longOf(float) {}
    // Blanks at the end of a fixed field are padding: losing them changes nothing.
    void fixed(const std::string& v, std::size_t width, Trim trim)
    {
        std::string kept = trim == Trim::Always ? trimBlanks(v) : v;
        // For a text of blanks only, find_last_not_of returns npos and npos + 1 wraps to 0, so
        // everything is erased and note passes over it.
        kept.erase(kept.find_last_not_of(' ') + 1);
        note(kept, width);
    }
    void zeros(std::size_t) {}
};

// In these loops the element count comes from the table and not from the file. A table to be read
// must therefore be sized beforehand, and one of the wrong length shifts every block after it.
// Table is deduced as const when the data is const, which lets the writer and the checker share
// the loops with the reader.
template <class Io, class Table> void flags(Io& io, Table& t) { for (auto& v : t) io.flag(v); }
template <class Io, class Table> void texts(Io& io, Table& t) { for (auto& v : t) io.text(v); }
template <class Io, class Table> void bytes(Io& io, Table& t) { for (auto& v : t) io.byte(v); }
template <class Io, class Table> void shorts(Io& io, Table& t) { for (auto& v : t) io.i16(v); }
template <class Io, class Table> void longs(Io& io, Table& t) { for (auto& v : t) io.i32(v); }

// Tables of the extras that run from 1 (element 0 unused and not stored).
template <class Io, class Array> void textsFrom1(Io& io, Array& a)
{
    // playbackNames has 9 elements, for example, and puts 8 texts in the file. Element 0 is left
    // as it was on reading.
    for (std::size_t i = 1; i < a.size(); ++i)
        io.text(a[i]);
}
template <class Io, class Array> void longsFrom1(Io& io, Array& a)
{
    for (std::size_t i = 1; i < a.size(); ++i)
        io.i32(a[i]);
}

// The fields add up to kObjectRecordSize: two texts of 255, the colour with 4, a gap of 4, nine
// numbers with 36 and a last gap of 4 make 558 bytes. read uses that size to judge the object
// count, so the two must change together.
template <class Io, class Object> void threeDObject(Io& io, Object& o)
{
    io.fixed(o.objectAlias, 255, Trim::Never);
    io.fixed(o.fileNamePath, 255, Trim::Always);
    io.i32(o.ObjectColor);
    io.zeros(4);
    io.longOf(o.X);
    io.longOf(o.Y);
    io.longOf(o.z);
    io.longOf(o.xRotation);
    io.longOf(o.yRotation);
    io.longOf(o.zRotation);
    io.longOf(o.ScaleX);
    io.longOf(o.ScaleY);
    io.longOf(o.Scalez);
    io.zeros(4);
}

// Six names of 256 bytes and the gap of 52 make the 1588 bytes of kWallRecordSize.
template <class Io, class Walls> void wallTextures(Io& io, Walls& w)
{
    for (auto* wall : {&w.ceiling, &w.leftWall, &w.rightWall, &w.backWall, &w.frontWall, &w.floor})
        io.fixed(*wall, 256, Trim::OnRead);
    io.zeros(52);
}

// The record has 420130 bytes: 2 + 255 + 1 + 512 = 770 for the head, 32 * 255 = 8160 for the
// channel names, 1600 * 255 = 408000 for the range names and 2 * 1600 for the limits. read divides
// by kTypeRecordSize, so a change here needs the same change there.
template <class Io, class Type> void fixtureTypeRecord(Io& io, Type& t)
{
    io.i16(t.taken);
    io.fixed(t.Name, 255, Trim::OnRead);
    io.byte(t.ChannelsUsed);
    io.fixed(t.iconpath, 512, Trim::OnRead);
    for (auto& name : t.Channel_prop)
        io.fixed(name, 255, Trim::OnRead);
    for (auto& name : t.properties)
        io.fixed(name, 255, Trim::OnRead);
    bytes(io, t.from);
    bytes(io, t.too);
}

// Blocks 1 to 62: everything before the optional extra types and the trailer.
template <class Io, class Data> void body(Io& io, Data& d, const ShowFile::Status& status)
{
    if (status)
        status("Loading Initial Settings");
    flags(io, d.fadeChannel);
    texts(io, d.channelFunction);
    flags(io, d.invertChannel);
    flags(io, d.syncChannel);
    shorts(io, d.channelSyncSource);
    flags(io, d.dmxPilotChannel);
    longs(io, d.strobeRateMax);
    longs(io, d.strobeRateMin);
    flags(io, d.strobeIntensityChannel);
    flags(io, d.strobeRateChannel);
    texts(io, d.channelFixtureName);
    texts(io, d.channelFixtureType);
    shorts(io, d.channelMin);
    shorts(io, d.channelMax);
    longs(io, d.fixtureIconTop);
    longs(io, d.fixtureIconLeft);
    texts(io, d.dmxPilotFiles);
    texts(io, d.masterShortcutFiles);
    texts(io, d.fixtureNames);
    texts(io, d.channelReservedText);
    shorts(io, d.channelSceneInterval);

    auto& x = d.extras;
    longsFrom1(io, x.vizDetachedX);
    longsFrom1(io, x.vizDetachedY);
    longsFrom1(io, x.vizDetachedBeamAngle);
    io.i16(d.fixtureCount);
    io.i32(d.fixtureTypeCount);
    io.i16(x.strobeRateMinimum);
    io.i16(x.strobeIntensityMinimum);

    // The columns of slots 1..25 lie in two places: these here, and the pan, tilt, beam angle and
    // kind columns after the area limits.
    auto& t = x.builtInTypeTables;
    shorts(io, t.taken);
    texts(io, t.Name);
    bytes(io, t.ChannelsUsed);
    texts(io, t.iconpath);
    texts(io, t.Channel_prop);
    texts(io, t.properties);
    bytes(io, t.from);
    bytes(io, t.too);

    textsFrom1(io, x.groupMembers);
    textsFrom1(io, x.groupNames);
    textsFrom1(io, x.playbackNames);
    textsFrom1(io, x.scheduleShortcutFiles);
    textsFrom1(io, x.multiChaseNames);
    shorts(io, d.areaPanHigh);
    shorts(io, d.areaTiltHigh);
    shorts(io, d.areaPanLow);
    shorts(io, d.areaTiltLow);

    if (status)
        status("Loading 3D Visualizer Settings");
    shorts(io, t.panRange);
    shorts(io, t.tiltRange);
    shorts(io, t.beamAngle);
    texts(io, t.fixtureType);
    longs(io, d.fixtureRotationX);
    longs(io, d.fixtureRotationY);
    longs(io, d.fixtureRotationZ);
    longs(io, d.fixtureBeamAngle);
    for (auto& v : x.roomDimensions)
        io.f32(v);
    // No count precedes the objects in the file. The reader must have given objectList its size
    // from the trailer before this point.
    for (auto& o : x.objectList)
        threeDObject(io, o);
    wallTextures(io, x.myClsWallImages);

    texts(io, d.fixtureView);
    texts(io, d.viewNames);
    texts(io, d.fixtureMatrixFlag);
    longs(io, d.fixtureMatrixX);
    longs(io, d.fixtureMatrixY);
    texts(io, d.fixtureMatrixName);
}

void require(bool ok, const std::string& description)
{
    if (!ok)
        throw FormatError(description);
}

void checkTypeChannels(int channels, const std::string& where)
{
    require(channels <= ClsFixture::maxChannels,
            where + " has " + std::to_string(channels) + " channels, more than a fixture type can have");
}

} // namespace

// The status texts are sent as the stages begin, ahead of the later checks, so a caller can see
// some of them and still get an exception.
ShowFileData ShowFile::read(std::string_view bytes, const Status& status)
{
    // This has to come before the subtractions below: bytes.size() is unsigned, and a shorter
    // input would wrap to a huge offset.
    require(bytes.size() >= kTrailerSize, "the file is too short to be a show file");

    // The trailer first: it carries the counts the body needs.
    BinaryReader trailer(bytes.substr(bytes.size() - kTrailerSize));
    const int32_t storedChannels = trailer.i32();
    trailer.i32(); // universe count, always channels / 512; never used
    const int32_t objectCount = trailer.i32();
    trailer.skip(16);
    const bool hasMarker = trimBlanks(trailer.fixedText(255)) == kTrailerMarker;

    // Without the marker the show is taken as one universe, whatever channel count the trailer
    // holds. The object count is used in both cases.
    const int32_t n = hasMarker ? storedChannels : kChannelsPerUniverse;
    require(n >= kChannelsPerUniverse && n % kChannelsPerUniverse == 0,
            "the channel count " + std::to_string(n) + " is not a whole number of universes");
    require(n <= kMaxChannels, "the show has " + std::to_string(n / kChannelsPerUniverse) +
                                   " universes, more than " + std::to_string(kMaxUniverses));
    const std::string_view bodyBytes = bytes.substr(0, bytes.size() - kTrailerSize);
    // Bounds the count before the list is sized by it, so a damaged number cannot ask for a huge
    // allocation. A body of 5580 bytes, for example, can announce 10 objects at most.
    require(objectCount >= 0 && static_cast<std::size_t>(objectCount) <= bodyBytes.size() / kObjectRecordSize,
            "the 3D object count " + std::to_string(objectCount) + " does not fit the file");

    ShowFileData d;
    // The walk fills elements that already exist, so the columns and the object list get their
    // sizes first.
    d.allocate(n);
    d.extras.objectList.resize(static_cast<std::size_t>(objectCount));

    Reader in{BinaryReader(bodyBytes)};
    body(in, d, status);

    require(d.fixtureCount >= 0 && d.fixtureCount <= n,
            "the fixture count " + std::to_string(d.fixtureCount) + " does not fit the show's channels");
    require(d.fixtureTypeCount >= 0, "the fixture type count is negative");
    // Sources are numbered from 1 and 0 is let through. With 512 channels a source of 512 passes
    // and 513 is refused.
    for (std::size_t c = 0; c < d.channelSyncSource.size(); ++c)
        require(d.channelSyncSource[c] >= 0 && d.channelSyncSource[c] <= n,
                "channel " + std::to_string(c + 1) + " follows channel " + std::to_string(d.channelSyncSource[c]) +
                    ", which the show does not have");
    for (int t = 1; t <= kBuiltInTypeSlots; ++t)
        checkTypeChannels(d.extras.builtInTypeTables.ChannelsUsed[static_cast<std::size_t>(t - 1)],
                          "fixture type " + std::to_string(t));

    // Fixture types above slot 25, present only when the show had more than 25 slots.
    const std::size_t left = in.r.remaining();
    if (left > 0) {
        require(left >= kMoreTypesHeaderSize, "the file has " + std::to_string(left) + " bytes that belong to no block");
        const std::string marker = trimBlanks(in.r.fixedText(50));
        const int32_t m = in.r.i32();
        if (status)
            status("Loading More Fixture Types:" + std::to_string(m));
        require(marker == kMoreTypesMarker && m > kBuiltInTypeSlots,
                "the file has " + std::to_string(left) + " bytes that belong to no block");
        // m counts all slots and not just the further ones: 27 means two records, for slots 26 and
        // 27.
        const auto extraTypes = static_cast<std::size_t>(m - kBuiltInTypeSlots);
        // The rest must be whole records and exactly as many as announced; two types need 840260
        // bytes. Checking before the resize keeps a wrong m from sizing the list.
        require(in.r.remaining() % kTypeRecordSize == 0 && in.r.remaining() / kTypeRecordSize == extraTypes,
                "the file announces " + std::to_string(extraTypes) + " further fixture types but holds " +
                    std::to_string(in.r.remaining() / kTypeRecordSize));
        d.moreTypes.resize(extraTypes);
        for (std::size_t i = 0; i < extraTypes; ++i) {
            fixtureTypeRecord(in, d.moreTypes[i]);
            checkTypeChannels(d.moreTypes[i].ChannelsUsed, "fixture type " + std::to_string(26 + i));
        }
    }
    return d;
}

std::string ShowFile::write(const ShowFileData& d)
{
    Writer out;
    body(out, d, {});
    // The header is left out when there are no further types, since read takes any bytes after the
    // body for such a header and refuses one that announces 25 slots or fewer.
    if (!d.moreTypes.empty()) {
        out.fixed(kMoreTypesMarker, 50, Trim::Never);
        out.i32(static_cast<int32_t>(kBuiltInTypeSlots + d.moreTypes.size()));
        for (const auto& t : d.moreTypes)
            fixtureTypeRecord(out, t);
    }
    // The trailer must come to kTrailerSize, which read cuts from the end: three counts with 12
    // bytes, then 16, 255 and 510 make 793.
    out.i32(d.channelCount);
    out.i32(d.channelCount / kChannelsPerUniverse);
    out.i32(static_cast<int32_t>(d.extras.objectList.size()));
    out.zeros(16);
    out.fixed(kTrailerMarker, 255, Trim::Never);
    out.zeros(255 * 2);
    return out.w.take();
}

// Takes the same path as write, so the problems come out in the order in which the texts first
// appear in the file.
std::vector<std::string> ShowFile::unstorableTexts(const ShowFileData& d)
{
    TextChecker check;
    body(check, d, {});
    for (const auto& t : d.moreTypes)
        fixtureTypeRecord(check, t);
    return check.problems;
}

// Prepares everything the reader's walk fills except the object list, whose length is not known
// from n.
void ShowFileData::allocate(int32_t n)
{
    allocateColumns(n);
    extras.builtInTypeTables.allocate();
}

void ShowFileData::allocateColumns(int32_t n)
{
    channelCount = n;
    const auto size = static_cast<std::size_t>(n);
    // assign discards old contents, so a reused object starts from zeros and empty texts. A new
    // column must be added to the list below; left out, it stays empty, and its loop in body would
    // then read or write nothing.
    auto fill = [size](auto&... tables) { (tables.assign(size, {}), ...); };
    fill(fadeChannel, channelFunction, invertChannel, syncChannel, channelSyncSource, dmxPilotChannel, strobeRateMax,
         strobeRateMin, strobeIntensityChannel, strobeRateChannel, channelFixtureName, channelFixtureType, channelMin,
         channelMax, dmxPilotFiles, masterShortcutFiles, channelReservedText, channelSceneInterval, viewNames,
         fixtureIconTop, fixtureIconLeft, fixtureNames, areaPanHigh, areaTiltHigh, areaPanLow, areaTiltLow,
         fixtureRotationX, fixtureRotationY, fixtureRotationZ, fixtureBeamAngle, fixtureView, fixtureMatrixFlag,
         fixtureMatrixX, fixtureMatrixY, fixtureMatrixName);
}

} // namespace brillor
