#pragma once
// The .ASQ sequence file: fixed 608-byte records, little-endian.
//
//   for each universe u: N step records (the levels of step 1..N), then u's mask record;
//   then N timing records; then one final record (the last mask record with levels 0).
//
// A file of U universes and N steps is 608 x (U + 1) x (N + 1) bytes. N comes from the first
// record, U from the last. The last record is the one the length over 608, rounded, names:
// fewer than half a record of bytes after it are no part of the sequence, and every reader
// and rewrite leaves them alone. Companions with the same base name lie beside it: the preset
// events (.UQF) and the button preview (.bmp).

#include "engine/playback/SequenceData.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace brillor {

constexpr std::size_t kSequenceRecordSize = 608;

// Field offsets of a channel record (step, mask and final records).
namespace asq {
constexpr std::size_t kLevels = 0;
constexpr std::size_t kFadeSeconds = 512;
constexpr std::size_t kStepTotal = 516;
constexpr std::size_t kNameText = 518;
constexpr std::size_t kNameWidth = 50;
constexpr std::size_t kMaskFlag = 568;
constexpr std::size_t kFadeFlag = 570;
constexpr std::size_t kMotionFlag = 572;
constexpr std::size_t kUniverseTotal = 574;
constexpr std::size_t kModeText = 578;
constexpr std::size_t kModeWidth = 30;
// Timing records.
constexpr std::size_t kNextStep = 24;
constexpr std::size_t kTimingFlag = 28;
constexpr std::size_t kWaitFlag = 34;
constexpr std::size_t kVersionMarker = 36;
constexpr std::string_view kVersionMarkerText = "IsNewSequenc";
constexpr std::size_t kCommandText = 96;
constexpr std::size_t kCommandWidth = 512;
} // namespace asq

class SequenceFile {
public:
    // The bytes of a whole file. Throws std::invalid_argument when the sequence cannot be
    // stored (no universe, more than 64 universes or more than 32767 steps, a universe whose
    // level table does not match the step count).
    static std::string encode(const SequenceData& data);

    // Reads the bytes of a whole file. The header is checked before anything is sized from
    // it: N >= 0, 1 <= U <= 64 and (U + 1) x (N + 1) records present. Throws FormatError with
    // a readable description on a damaged or foreign file.
    // Every number is checked: a time that is NaN or infinite, or a number text (the
    // fade-down time from the current output, the trigger mode, the playback number) that
    // overflows or is malformed refuses the file. Nothing but FormatError leaves it.
    static SequenceData decode(std::string_view bytes);

    // decode of a file on disk (FormatError also when it cannot be read).
    static SequenceData read(const std::filesystem::path& file);
    // decode with the same checks, leaving every universe's levels empty: for a reader
    // that takes the levels from the bytes itself (see levelsOf), so that they are not
    // copied once more. The masks are kept.
    static SequenceData decodeWithoutLevels(std::string_view bytes);
    // Where the bytes of a file come from, for a reader that does not hold it whole: count
    // bytes from offset (FormatError when they cannot be read). The view stays good until
    // the next call.
    using ByteSource = std::function<std::string_view(std::uintmax_t offset, std::size_t count)>;
    // decodeWithoutLevels of a file of fileSize bytes, read record by record through `at`.
    static SequenceData decodeWithoutLevels(std::uintmax_t fileSize, const ByteSource& at);

    // Replaces the file with the encoded sequence through a temporary file, so a failed save
    // leaves the old file whole. Returns an error text, empty on success.
    static std::string write(const std::filesystem::path& file, const SequenceData& data);

    // The stored form of a target playback number: " 3" for 3, "-2" for -2, "0" for none (0).
    static std::string playbackNumberText(int32_t playbackNumber);
    // The stored form of a fade time written as text (1.5, 0).
    static std::string secondsText(float seconds);
    // The trigger mode that the text of the last mask record stands for: "true" 1, "false" 0
    // (any case), else its leading number rounded (0 when it has none).
    static int32_t triggerModeFromText(std::string_view modeText);

    // Rewrites the trigger mode text of the last mask record, leaving every other byte as it
    // was. Returns an error text, empty on success.
    static std::string rewriteTriggerMode(const std::filesystem::path& file, std::string_view modeText);

    // The options that the fade-time settings of a sequence button change.
    struct Options {
        bool useSequenceFadeTime = true;
        bool useMotionfade = true;
        bool fadeFromCurrentScene = false;
        float fadeFromCurrentFadeUpTime = 0.0f;
        float fadeFromCurrentFadeDownTime = 0.0f;
        std::string playbackNumberText = "0";
        std::string triggerModeText = "1";
    };
    // Rewrites the option fields of the step and mask records (flags, mode texts and the
    // fade-from-current times), leaving levels, masks, timings and commands untouched.
    // Refused, with an error text, when the file's step or universe count is not the given
    // one: laying the records out by other counts would overwrite other records.
    static std::string rewriteOptions(const std::filesystem::path& file, const Options& options,
                                      int32_t expectedSteps, int32_t expectedUniverses);

    // The playback number a file was saved for: 0 unless the name ends in ".ASQ" (exact
    // case) and names an existing readable file; 1 when the stored number is not in
    // 1..31999; else the stored number.
    static int32_t checkPlaybackNumber(const std::filesystem::path& file);

    // Whether the file fades in from the current output (the flag of universe 1's mask
    // record); no answer when the file cannot be read.
    static std::optional<bool> fadeStatus(const std::filesystem::path& file);
    // fadeStatus, false on any failure.
    static bool readFadeStatus(const std::filesystem::path& file) { return fadeStatus(file).value_or(false); }

    // The step and universe counts of a file on disk, read from its first and last records
    // alone and checked as decode checks them (FormatError), so that what a load will take
    // can be judged before anything is sized for it.
    struct Shape {
        int32_t steps = 0;
        int32_t universes = 0;
        std::uintmax_t fileBytes = 0;
    };
    static Shape readShape(const std::filesystem::path& file);
    // The same for the bytes of a whole file.
    static Shape shape(std::string_view bytes);
    // The levels of step s (1..N) of universe u (1..U) in the bytes of a whole file of that
    // shape that decode accepted: 512 of them.
    static const uint8_t* levelsOf(std::string_view bytes, const Shape& shape, int32_t universe, int32_t step);
    // Where the levels of one channel record of a file of that shape begin: step 1..N of
    // universe 1..U, or step N + 1 for the universe's mask record.
    static std::size_t channelRecordOffset(const Shape& shape, int32_t universe, int32_t step);

    // The companions of a sequence file.
    static std::filesystem::path presetEventsFile(const std::filesystem::path& sequenceFile);
    static std::filesystem::path previewFile(const std::filesystem::path& sequenceFile);

    // Sequences/<show>/<page> under the program folder; show is the base name of the show file.
    static std::filesystem::path pageFolder(const std::filesystem::path& programFolder, std::string_view showName,
                                            std::string_view page);

private:
    template <class Decode> static SequenceData refusing(Decode&& decode);
    static SequenceData decodeRecords(std::uintmax_t fileSize, const ByteSource& at, bool withLevels);
    static SequenceData decodeChecked(std::string_view bytes, bool withLevels);
};

} // namespace brillor
