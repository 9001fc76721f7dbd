#pragma once
// Which presets recorded steps embed: [PresetEmbed] "mode" of zel.ini. 0 (the default)
// embeds position presets only, 1 embeds all presets.

#include <cstdint>
#include <filesystem>

namespace brillor {

// Throws NumberConversionError when the stored text is not a number.
int32_t getPresetEmbedMode(const std::filesystem::path& zelIni);
// Stored with its sign position (" 1"). False when the file could not be written.
bool setPresetEmbedMode(const std::filesystem::path& zelIni, int32_t mode);

} // namespace brillor
