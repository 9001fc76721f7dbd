/*
 * Keeps one whole number as text in the settings file the caller names; a missing entry is read as
 * 0.
 */
#include "engine/core/PresetEmbedMode.h"

#include "engine/core/IniFile.h"
#include "engine/core/VbNumbers.h"

namespace brillor {

int32_t getPresetEmbedMode(const std::filesystem::path& zelIni)
{
    return wholeNumberText(readIniString(zelIni, "PresetEmbed", "mode", "0"));
}

bool setPresetEmbedMode(const std::filesystem::path& zelIni, int32_t mode)
{
    return writeIniString(zelIni, "PresetEmbed", "mode", numberText(mode));
}

} // namespace brillor
