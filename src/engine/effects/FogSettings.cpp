/*
 * Loads the fog settings as text from the ini file, forcing each into its slider range, and stores
 * them back as whole numbers.
 */
#include "engine/effects/FogSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace brillor {

namespace {

constexpr std::string_view kSection = "Fog Controller";

int32_t readKey(const ZelIni& ini, std::string_view key, int32_t low, int32_t high)
{
    constexpr int32_t kDefault = 1;
    const std::string text = ini.text(kSection, key, "1");
    const char* begin = text.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    while (end && (*end == ' ' || *end == '\t'))
        ++end;
    // Trailing blanks are accepted but nothing else may follow the number: "12.5" reads as 12,
    // while "12x", an empty text and "inf" give 1.
    if (end == begin || *end != '\0' || !std::isfinite(value))
        return std::clamp(kDefault, low, high);
    // Clamping while still a double keeps a huge number from overflowing the cast.
    return static_cast<int32_t>(std::clamp(std::nearbyint(value), static_cast<double>(low), static_cast<double>(high)));
}

} // namespace

FogSettings readFogSettings(const ZelIni& ini)
{
    FogSettings s;
    s.output = readKey(ini, "Output", 0, kFogLevelMax);
    s.duration = readKey(ini, "Duration", 0, kFogDurationMax);
    s.frequency = readKey(ini, "Frequency", kFogFrequencyMin, kFogFrequencyMax);
    s.fan = readKey(ini, "Fan", 0, kFogLevelMax);
    return s;
}

bool writeFogSettings(const ZelIni& ini, const FogSettings& settings)
{
    bool ok = ini.setText(kSection, "Output", std::to_string(settings.output));
    // The write stands before the && ok, so a failed key does not keep the later ones from being
    // written.
    ok = ini.setText(kSection, "Duration", std::to_string(settings.duration)) && ok;
    ok = ini.setText(kSection, "Frequency", std::to_string(settings.frequency)) && ok;
    return ini.setText(kSection, "Fan", std::to_string(settings.fan)) && ok;
}

} // namespace brillor
