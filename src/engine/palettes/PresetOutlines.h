#pragma once
// What the palette window shows over its preset buttons besides the buttons themselves: the
// channel name printed under each shown preset of a property tab, the control wing's button
// numbers with its sixteen preset LEDs, and the cyan outline of the presets recorded in the
// current step. Both run inside the output tick too (a playback showing its timing), so a
// failure is logged, each distinct one once, and never asked about.

#include "engine/palettes/PresetButton.h"
#include "engine/show/clsEvent.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace brillor {

class MidiNoteOutput;
class TickErrorLog;

// A text the window prints on its own surface (twips), white.
struct PrintedText {
    int32_t x = 0;
    int32_t y = 0;
    std::string text;
    bool bold = false;
    bool operator==(const PrintedText&) const = default;
};

class PresetOutlines {
public:
    // log: where a failure goes; each distinct text is given once.
    explicit PresetOutlines(TickErrorLog& log) : log_(log) {}

    // The control wing's LEDs; null: no notes.
    MidiNoteOutput* wing = nullptr;

    // Everything printed on the window, cleared and printed again; sends the wing's preset
    // LEDs when the wing is in use. Nothing is printed at or below wheelBackgroundTop.
    std::vector<PrintedText> drawPresetLabels(std::string_view activePaletteType,
                                              const std::map<int32_t, PresetButton>& buttons,
                                              const std::vector<std::string>& presetChannelNames,
                                              int32_t wheelBackgroundTop, bool wingInUse);

    // Outlines in cyan the presets recorded in the current step; in programming mode and on
    // the outlined tabs only (Color, Gobo, Beam, Function, Position). Yellow outlines stay
    // unless their preset is recorded. Names match with letter case.
    void updateCurrentActivePalettePreset(bool programmingMode, std::string_view activeTab,
                                          std::map<int32_t, PresetButton>& buttons,
                                          const std::function<SharedEventCollection()>& events,
                                          const std::function<int32_t()>& currentStep);

    // Whether a tab's presets get outlined ("Color", "Gobo", "Beam", "Function", "Position").
    static bool outlinesTab(std::string_view paletteType);
    // Whether a tab's shown presets get their channel names printed (the property tabs but
    // Position).
    static bool printsChannelNames(std::string_view paletteType);

private:
    void logOnce(const std::string& text);
    TickErrorLog& log_;
    std::set<std::string> logged_;
};

} // namespace brillor
