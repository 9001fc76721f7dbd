#include "engine/output/DmxInputProfile.h"

#include "engine/core/BinaryIo.h"

#include <algorithm>
#include <limits>

namespace brillor {

namespace {
constexpr std::size_t kEventTypeWidth = 25;
constexpr std::size_t kTargetWidth = 255;
constexpr std::size_t kTriggerWidth = 25;
constexpr std::size_t kStartWidth = 13;
constexpr std::size_t kLengthWidth = 13;
constexpr std::size_t kPlaybackWidth = 15;
constexpr std::size_t kDayWidth = 10;
} // namespace

std::string encodeDmxInputProfile(const std::vector<DmxInputRow>& rows)
{
    if (rows.size() > static_cast<std::size_t>(std::numeric_limits<int16_t>::max()))
        throw FormatError("Too many event rows for a DMX input profile");
    BinaryWriter out;
    const auto count = static_cast<int16_t>(rows.size());
    for (const DmxInputRow& row : rows) {
        out.fixedText(trimBlanks(row.eventType), kEventTypeWidth);
        out.fixedText(trimBlanks(row.target), kTargetWidth);
        out.fixedText(trimBlanks(row.threshold), kTriggerWidth);
        out.raw(std::string(kStartWidth + kLengthWidth, '\0'));
        out.fixedText(trimBlanks(row.playback), kPlaybackWidth);
        out.fixedText(trimBlanks(row.channel), kDayWidth);
        out.i16(count);
    }
    return out.take();
}

std::vector<DmxInputRow> decodeDmxInputProfile(std::string_view bytes)
{
    if (bytes.empty() || bytes.size() % kScheduleRowRecordSize != 0)
        throw FormatError("The file is not a DMX input profile (its length is not a whole number of rows)");
    BinaryReader in(bytes);
    in.seek(kScheduleRowRecordSize - 2);
    const int16_t stored = in.i16();
    const std::size_t present = bytes.size() / kScheduleRowRecordSize;
    if (stored < 1)
        throw FormatError("The DMX input profile holds no rows");
    const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(stored), present);
    std::vector<DmxInputRow> rows;
    rows.reserve(count);
    in.seek(0);
    for (std::size_t r = 0; r < count; ++r) {
        DmxInputRow row;
        row.eventType = trimBlanks(in.fixedText(kEventTypeWidth));
        row.target = trimBlanks(in.fixedText(kTargetWidth));
        row.threshold = trimBlanks(in.fixedText(kTriggerWidth));
        in.skip(kStartWidth + kLengthWidth);
        row.playback = trimBlanks(in.fixedText(kPlaybackWidth));
        row.channel = trimBlanks(in.fixedText(kDayWidth));
        in.skip(2);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string saveDmxInputProfile(const std::filesystem::path& path, const std::vector<DmxInputRow>& rows)
{
    std::string bytes;
    try {
        bytes = encodeDmxInputProfile(rows);
    } catch (const FormatError& e) {
        return e.what();
    }
    return writeFileAtomically(path, bytes);
}

std::vector<DmxInputRow> loadDmxInputProfile(const std::filesystem::path& path)
{
    return decodeDmxInputProfile(readWholeFile(path));
}

} // namespace brillor
