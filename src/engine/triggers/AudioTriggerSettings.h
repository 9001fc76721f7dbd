#pragma once
// The settings of "Audio Trigger": its pop-up menu (Response Time, Trigger Type, Threshold,
// Music Style), the skip buttons and skip box, the device choice, the slider labels, and
// the [Audio Trigger] keys of zel.ini they are loaded from and saved to. Each menu keeps
// the stored text of its current choice; exactly one entry of a menu carries the mark
// after a choice. What the choices do to detection goes into the detector's controls.

#include "engine/triggers/BeatDetector.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace brillor {

class ZelIni;

enum class AudioMenu { Response, TriggerType, Threshold, MusicStyle };

struct AudioMenuEntry {
    const char* caption;
    const char* stored;
    bool visible = true;
};

class AudioTriggerSettings {
public:
    static constexpr int32_t kSkipButtons = 5;
    static constexpr int32_t kSkipChosenColour = 255;
    static constexpr int32_t kSkipOtherColour = 4210752; // &H404040

    AudioTriggerSettings(BeatDetector& detector, const ZelIni& ini) : d_(detector), ini_(ini) {}

    static const std::vector<AudioMenuEntry>& entries(AudioMenu menu);
    static const char* menuCaption(AudioMenu menu);
    // The marked entry of a menu, -1 when none is.
    int32_t checkedEntry(AudioMenu menu) const { return checked_[index(menu)]; }
    const std::string& storedText(AudioMenu menu) const { return stored_[index(menu)]; }
    // The operator picks an entry: what it sets, its mark, its stored text, and for some
    // entries an immediate save.
    void chooseEntry(AudioMenu menu, int32_t entry);

    // The window's load: the device list, the menus and sliders from zel.ini, with the
    // fallback values when the file holds something unreadable. Answers what the operator
    // is to be told (a sound card that cannot be listed, a bad setting), one text each;
    // the caller shows it in a box, or logs it inside the output tick.
    [[nodiscard]] std::vector<std::string> load();
    void saveAudioTriggerSettings(bool full) const;

    // The skip buttons "0", "2", "4", "8", "16" and the hidden skip box behind them.
    static const std::array<const char*, kSkipButtons>& skipCaptions();
    void cmdSkip_Click(int32_t index);
    int32_t skipColour(int32_t index) const { return skipColours_[static_cast<size_t>(index)]; }
    std::string skipText = "0";
    void Combo1_Click();

    // A device picked from the device button's list; its name is saved at once.
    void chooseDevice(int32_t index);

    // The slider labels: threshold / 100 as "00.00", the band's start and end in Hz.
    std::string thresholdLabel() const;
    std::string frequencyLabel() const;
    std::string rangeLabel() const;

    // Closing the window: a running capture only stops (answers false: the window stays);
    // the settings are saved either way.
    bool Form_QueryUnload();

private:
    static size_t index(AudioMenu menu) { return static_cast<size_t>(menu); }
    void mark(AudioMenu menu, int32_t entry);
    void markStored(AudioMenu menu, const std::string& stored);
    void applyMarks();
    void fallback();

    BeatDetector& d_;
    const ZelIni& ini_;
    std::array<int32_t, 4> checked_{-1, -1, -1, -1};
    std::array<std::string, 4> stored_;
    std::array<int32_t, kSkipButtons> skipColours_{kSkipOtherColour, kSkipOtherColour, kSkipOtherColour,
                                                   kSkipOtherColour, kSkipOtherColour};
};

} // namespace brillor
