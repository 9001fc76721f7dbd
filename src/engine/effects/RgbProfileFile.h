#pragma once
// RGB profiles (.ACP in the program folder's RGB folder): one 32-byte record per colour, no
// header: three reserved zeros, the colour (red in the low byte), the number of steps, the
// phase offset, the fixture offset and the number of colours, all 32-bit little-endian. Every
// record repeats the settings; a reader takes the count from the first record and reads no
// further than the file holds. A save replaces the whole file at once, so fewer colours leave
// no old records behind and an empty list gives an empty file.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace brillor {

struct RgbProfile {
    std::vector<int32_t> colours;
    int32_t numberOfSteps = 12;
    int32_t phaseOffset = 0;
    int32_t fixtureOffset = 0;
    // False for an empty file: it holds no settings, only an empty list.
    bool hasSettings = false;
};

class RgbProfileFile {
public:
    static constexpr std::size_t kRecordSize = 32;

    static std::string toBytes(const RgbProfile& profile);
    // Reads up to the first record's count of whole records; a negative count, or one beyond
    // the file, reads the records there are.
    static RgbProfile fromBytes(std::string_view bytes);
    // Throws FormatError naming the file when it is missing or cannot be read.
    static RgbProfile load(const std::filesystem::path& path);
    // Returns an error text, empty on success; a failed save leaves the old file whole.
    static std::string save(const std::filesystem::path& path, const RgbProfile& profile);
};

} // namespace brillor
