#pragma once
// The .ACF show file: a dump of the show's tables in a fixed order with no field names
// and no block lengths, then a fixed 793-byte trailer with the counts the reader needs
// first (channel count, 3D object count). Reading checks every count and length against
// the bytes that are there, so a damaged file is refused as a whole.

#include "engine/core/BinaryIo.h"
#include "engine/show/ShowFileData.h"
#include "engine/show/ShowState.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace brillor {

class ShowFile {
public:
    static constexpr std::size_t kTrailerSize = 793;
    static constexpr std::size_t kObjectRecordSize = 558;
    static constexpr std::size_t kWallRecordSize = 1588;
    static constexpr std::size_t kTypeRecordSize = 420130;
    static constexpr std::size_t kMoreTypesHeaderSize = 54;
    static constexpr int32_t kMaxChannels = kMaxUniverses * kChannelsPerUniverse;
    static constexpr const char* kTrailerMarker = "New Multi Universe Version";
    static constexpr const char* kMoreTypesMarker = "more that 25 Light Classes";

    // Called with the load's status texts ("Loading Initial Settings", ...).
    using Status = std::function<void(const std::string&)>;

    // Parses a whole file. Throws FormatError with a readable description when the bytes
    // are not a complete, consistent show file.
    static ShowFileData read(std::string_view bytes, const Status& status = {});

    // The file's bytes; the column tables must hold data.channelCount elements.
    static std::string write(const ShowFileData& data);

    // The texts of data that the file cannot hold as they are (characters Windows-1252
    // lacks, texts too long for their field), each once, quoted and with the reason.
    static std::vector<std::string> unstorableTexts(const ShowFileData& data);
};

} // namespace brillor
