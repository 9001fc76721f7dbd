/*
 * Works out what is drawn around the preset buttons. drawPresetLabels returns the texts to print
 * and drives the wing's LEDs, leaving the buttons unchanged, while
 * updateCurrentActivePalettePreset recolours the buttons in the caller's map. Both skip button 0
 * and catch standard exceptions, which go to logOnce.
 */
#include "engine/palettes/PresetOutlines.h"

#include "engine/core/TickErrorLog.h"
#include "engine/output/MidiNoteOutput.h"

#include <array>
#include <algorithm>
#include <exception>

namespace brillor {

bool PresetOutlines::outlinesTab(std::string_view t)
{
    return t == "Color" || t == "Gobo" || t == "Beam" || t == "Function" || t == "Position";
}

bool PresetOutlines::printsChannelNames(std::string_view t)
{
    static constexpr std::array<std::string_view, 7> kTypes{"Gobo",     "Color",    "Shutter", "Beam",
                                                            "Function", "Rotation", "Speed"};
    return std::find(kTypes.begin(), kTypes.end(), t) != kTypes.end();
}

void PresetOutlines::logOnce(const std::string& text)
{
    // insert reports true just the first time a text is added, and texts are not removed, so a
    // failure repeating on each tick gives one log entry for the life of the object.
    if (logged_.insert(text).second)
        log_.logError(text);
}

std::vector<PrintedText> PresetOutlines::drawPresetLabels(std::string_view activePaletteType,
                                                          const std::map<int32_t, PresetButton>& buttons,
                                                          const std::vector<std::string>& presetChannelNames,
                                                          int32_t wheelBackgroundTop, bool wingInUse)
{
    // Declared outside the try, so texts gathered before a failure are still returned.
    std::vector<PrintedText> printed;
    try {
        if (printsChannelNames(activePaletteType)) {
            for (const auto& [i, b] : buttons) {
                // The button number is also the index into the names; a button past the end of
                // that list gets no text.
                if (i == 0 || static_cast<std::size_t>(i) >= presetChannelNames.size())
                    continue;
                const std::string& name = presetChannelNames[static_cast<std::size_t>(i)];
                if (name.empty() || b.borderStyle != 1 || !b.frameVisible)
                    continue;
                // This is 190 twips above the picture's bottom edge: top 1000 and height 900 give
                // 1710.
                const int32_t y = b.picture.top + b.picture.height - 190;
                if (y < wheelBackgroundTop)
                    printed.push_back({b.picture.left, y, name, false});
            }
        }
        if (wingInUse) {
            int32_t n = 0;
            for (const auto& [i, b] : buttons) {
                if (i == 0 || b.borderStyle != 1 || !b.frameVisible)
                    continue;
                // Counts shown presets, not button numbers: if buttons 1, 3 and 4 are shown they
                // become 1, 2 and 3. The count also advances for a number too low to be printed,
                // so its LED still lights.
                ++n;
                const int32_t x = b.frame.left + b.frame.width / 2 - 100;
                const int32_t y = b.frame.top + b.frame.height + 30;
                if (y < wheelBackgroundTop)
                    printed.push_back({x, y, std::to_string(n), true});
                // Preset 1 lights note 0 and preset 16 note 15; later ones have no LED.
                if (wing && n <= 16)
                    wing->sendNoteOn(1, n - 1, 127);
            }
            // The LEDs of presets that are not there go dark.
            for (int32_t note = n; wing && note <= 15; ++note)
                wing->sendNoteOff(1, note, 0);
        }
    } catch (const std::exception& e) {
        logOnce(std::string("Error drawing the preset labels: ") + e.what());
    }
    return printed;
}

void PresetOutlines::updateCurrentActivePalettePreset(bool programmingMode, std::string_view activeTab,
                                                      std::map<int32_t, PresetButton>& buttons,
                                                      const std::function<SharedEventCollection()>& events,
                                                      const std::function<int32_t()>& currentStep)
{
    if (!programmingMode || !outlinesTab(activeTab))
        return;
    try {
        for (auto& [i, b] : buttons) {
            // Cyan left from another step falls back to grey here, before the recorded events are
            // fetched, so it also clears when there are none. A yellow button that turned cyan
            // therefore goes to grey, not back to yellow.
            if (i == 0 || b.borderColour == kOutlineYellow || b.borderColour == kOutlineGrey)
                continue;
            b.borderColour = kOutlineGrey;
            b.borderWidth = 3;
        }
        const SharedEventCollection recorded = events ? events() : nullptr;
        if (!recorded)
            return;
        const int32_t step = currentStep ? currentStep() : 0;
        for (const clsEvent& e : *recorded) {
            if (e.eventStepNumber != step)
                continue;
            for (auto& [i, b] : buttons) {
                // Several buttons may carry the same preset name; each match is outlined.
                if (i == 0 || b.presetName.empty() || b.presetName != e.eventName)
                    continue;
                b.borderColour = kOutlineCyan;
                b.borderWidth = 4;
            }
        }
    } catch (const std::exception& e) {
        logOnce(std::string("Error Updateing Preset Display on Palette: ") + e.what());
    }
}

} // namespace brillor
