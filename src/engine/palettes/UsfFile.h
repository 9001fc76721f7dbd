#pragma once
// The preset file (.USF): channel records of 526 bytes from the start, then one trailer of
// 2911 bytes that readers find from the end of the file. A preset without records is an
// empty file. Texts are Windows-1252, blank-padded; a field its writer never assigns holds
// zero bytes. This codec is the only place that knows the layout.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brillor {

class AtomicFileBatch;

// One channel of one fixture.
struct PresetChannelRecord {
    std::string fixtureName;
    int32_t fixtureNumber = 0;
    int32_t value = 0;
    int32_t dmxChannel = 0;
    // The range the value lies in; none (zero bytes) in presets stored from the live look.
    std::optional<std::string> propertyName;
    std::string channelName;
};

struct PresetFileTrailer {
    std::string presetName;
    int32_t recordCount = 0; // as read; the writer stores the number of records it writes
    std::string fixtureNumberList; // " 1, 4, 7,"
    std::string representation;
};

struct PresetFile {
    std::vector<PresetChannelRecord> records;
    PresetFileTrailer trailer;
};

class UsfFile {
public:
    static constexpr std::size_t kRecordSize = 526;
    static constexpr std::size_t kTrailerSize = 2911;
    static constexpr std::size_t kTextWidth = 128;
    static constexpr std::size_t kFixtureListWidth = 2500;
    static constexpr std::size_t kRepresentationWidth = 255;
    // Where the trailer's fixture list lies inside the trailer.
    static constexpr std::size_t kFixtureListOffset = 152;

    // The file's bytes: the records, then the trailer with the record count; no bytes at all
    // without records.
    static std::string encode(const PresetFile& preset);
    static std::string encodeRecord(const PresetChannelRecord& record);
    static std::string encodeTrailer(const PresetFileTrailer& trailer, int32_t recordCount);

    // A record's text field as stored: Windows-1252, cut and blank-padded to kTextWidth. A
    // writer that puts one text into many records converts it once.
    static std::string textField(std::string_view utf8);
    // One record whose texts are already stored fields (textField).
    struct StoredRecord {
        std::string_view fixtureName;
        int32_t fixtureNumber = 0;
        int32_t value = 0;
        int32_t dmxChannel = 0;
        std::optional<std::string_view> propertyName; // none: zero bytes
        std::string_view channelName;
    };
    static void appendRecord(std::string& out, const StoredRecord& record);
    static void appendTrailer(std::string& out, const PresetFileTrailer& trailer, int32_t recordCount);

    struct Decoded {
        PresetFile preset;
        // Set when the trailer announced more records than the file holds; the records
        // there were read.
        std::string clampNote;
    };
    // Throws FormatError for a file shorter than a trailer (an empty file included) and for
    // a negative record count. A count beyond the records the file can hold is clamped to
    // (length - 2911) / 526.
    static Decoded decode(std::string_view bytes);

    // The fixture list as stored: cut after the last whole entry that fits its field.
    static std::string storedFixtureList(std::string_view numbers);

    // Writes the file whole through a temporary file, or leaves the old one. Returns an
    // error text, empty on success.
    static std::string write(const std::filesystem::path& file, const PresetFile& preset);
    // The same for a file already encoded, as one of a batch of files saved together.
    static std::string write(AtomicFileBatch& batch, const std::filesystem::path& file, std::string_view bytes);

    struct ReadResult {
        bool ok = false;
        Decoded decoded;
        std::string error;
    };
    static ReadResult read(const std::filesystem::path& file);

    // Counts the files write() replaced in this run, so that kept copies of decoded files
    // know when to look again.
    static uint64_t writeGeneration();
};

// The numbers of a fixture list, in order; blanks ignored, empty entries and numbers beyond
// 32 bits skipped.
std::vector<int32_t> fixtureListNumbers(std::string_view list);
// A fixture list in the preset format: one blank, the number and a comma per fixture.
std::string fixtureListText(const std::vector<int32_t>& numbers);

} // namespace brillor
