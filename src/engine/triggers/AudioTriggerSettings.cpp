/*
 * Turns menu picks, skip buttons and stored texts into values in the detector's controls, and
 * writes the choices back to the settings file. Each menu has two states side by side: the marked
 * entry, which decides the trigger and threshold modes, and the stored text, which is what gets
 * saved. A pick sets both, while loading or falling back can leave them different. Loading goes
 * from devices to menus to sliders, so that the saved slider values have the last word.
 */
#include "engine/triggers/AudioTriggerSettings.h"

#include "engine/core/VbNumbers.h"
#include "engine/show/SettingValue.h"
#include "engine/show/ZelIni.h"

#include <algorithm>
#include <exception>

namespace brillor {

namespace {
// Capture interval in milliseconds for each Response entry, in menu order.
constexpr std::array<int32_t, 4> kResponseMs{30, 20, 15, 3};

// What picking a music style sets: the start of the band in steps of 10 Hz, the skip text, and
// whether the pick is saved at once.
struct Style {
    int32_t frequency;
    const char* skip;
    bool saves;
};
// One row per Music Style entry, in the order of the menu list.
constexpr std::array<Style, 8> kStyles{{{6, "0", false},
                                        {9, "0", false},
                                        {4, "2", false},
                                        {8, "0", false},
                                        {6, "0", false},
                                        {9, "0", true},
                                        {5, "1", true},
                                        {5, "0", false}}};

// Entry positions within their menus; they must follow the lists in entries().
constexpr int32_t kHigh = 2;
constexpr int32_t kBpmAdjust = 1;
constexpr int32_t kAveraging = 2;
constexpr int32_t kAutomatic = 0;
constexpr int32_t kTrance = 4;

int32_t clamped(int32_t value, int32_t lo, int32_t hi) { return std::clamp(value, lo, hi); }
} // namespace

// The position of an entry is its identity: marks, kResponseMs and kStyles are all indexed by it,
// so reordering a list means reordering those too.
const std::vector<AudioMenuEntry>& AudioTriggerSettings::entries(AudioMenu menu)
{
    static const std::vector<AudioMenuEntry> response{
        {"Low", "lowTimer"}, {"Medium", "medTimer"}, {"High", "highTimer"}, {"Xtreme", "xtremeTimer"}};
    // The first entry is flagged as not visible but still counts, so "bpmAdjust" is entry 1.
    static const std::vector<AudioMenuEntry> trigger{{"Step Per Trigger", "stepTrigger", false},
                                                     {"BPM Adjust Per Trigger", "bpmAdjust"},
                                                     {"BPM Adjust with Averaging", "bpmWithEmulation"}};
    static const std::vector<AudioMenuEntry> threshold{{"Automatic adjust", "True"}, {"Manual Adjust", "False"}};
    static const std::vector<AudioMenuEntry> style{{"Universal", "uniStyle"}, {"Latin", "lStyle"},
                                                   {"Rap", "rStyle"},         {"House", "hStyle"},
                                                   {"Trance", "tStyle"},      {"Gondi", "dStyle"},
                                                   {"Country", "cStyle"},     {"Rock", "rockStyle"}};
    switch (menu) {
    case AudioMenu::Response:
        return response;
    case AudioMenu::TriggerType:
        return trigger;
    case AudioMenu::Threshold:
        return threshold;
    case AudioMenu::MusicStyle:
        break;
    }
    return style;
}

const char* AudioTriggerSettings::menuCaption(AudioMenu menu)
{
    switch (menu) {
    case AudioMenu::Response:
        return "Response Time";
    case AudioMenu::TriggerType:
        return "Trigger Type";
    case AudioMenu::Threshold:
        return "Threshold";
    case AudioMenu::MusicStyle:
        break;
    }
    return "Music Style";
}

const std::array<const char*, AudioTriggerSettings::kSkipButtons>& AudioTriggerSettings::skipCaptions()
{
    static const std::array<const char*, kSkipButtons> captions{"0", "2", "4", "8", "16"};
    return captions;
}

// Every change of a mark outside the fallback comes through here, so the detector's mode flags
// never lag behind the marks.
void AudioTriggerSettings::mark(AudioMenu menu, int32_t entry)
{
    checked_[index(menu)] = entry;
    applyMarks();
}

// Detection reads the marks of Trigger Type and Threshold.
void AudioTriggerSettings::applyMarks()
{
    // At most one of the two BPM flags is true; entry 0 or no mark leaves both false.
    d_.controls.bpmAdjust = checkedEntry(AudioMenu::TriggerType) == kBpmAdjust;
    d_.controls.bpmAveraging = checkedEntry(AudioMenu::TriggerType) == kAveraging;
    d_.controls.automaticThreshold = checkedEntry(AudioMenu::Threshold) == kAutomatic;
}

void AudioTriggerSettings::chooseEntry(AudioMenu menu, int32_t entry)
{
    const std::vector<AudioMenuEntry>& list = entries(menu);
    if (entry < 0 || entry >= static_cast<int32_t>(list.size()))
        return;
    const auto e = static_cast<size_t>(entry);
    // The stored text is set before the switch because the saves below write it.
    stored_[index(menu)] = list[e].stored;
    mark(menu, entry);
    switch (menu) {
    case AudioMenu::Response:
        d_.controls.captureIntervalMs = kResponseMs[e];
        break;
    case AudioMenu::TriggerType:
        // Entry 0 takes effect now but reaches the file only with a later save.
        if (entry != 0)
            saveAudioTriggerSettings(false);
        break;
    case AudioMenu::Threshold:
        if (entry == kAutomatic)
            saveAudioTriggerSettings(false);
        break;
    case AudioMenu::MusicStyle:
        d_.controls.frequency = kStyles[e].frequency;
        skipText = kStyles[e].skip;
        // The style's skip text counts as the skip box's choice.
        Combo1_Click();
        if (kStyles[e].saves)
            saveAudioTriggerSettings(false);
        break;
    }
}

// Matches the text exactly, case included: "medTimer" marks entry 1 and sets 20 ms. An unknown
// text leaves the mark and interval alone but is still kept, so the next save writes it back
// unchanged.
void AudioTriggerSettings::markStored(AudioMenu menu, const std::string& stored)
{
    stored_[index(menu)] = stored;
    const std::vector<AudioMenuEntry>& list = entries(menu);
    for (size_t i = 0; i < list.size(); ++i)
        if (stored == list[i].stored) {
            if (menu == AudioMenu::Response)
                d_.controls.captureIntervalMs = kResponseMs[i];
            mark(menu, static_cast<int32_t>(i));
            return;
        }
}

std::vector<std::string> AudioTriggerSettings::load()
{
    std::vector<std::string> told;
    try {
        // A failure here is only noted; the menus and sliders are still loaded.
        d_.InitDevices(ini_.audioSoundCard());
    } catch (const std::exception& e) {
        told.push_back(std::string("Could Not Inititalize Sound Card") + e.what());
    }
    try {
        markStored(AudioMenu::Response, ini_.audioResponse());
        markStored(AudioMenu::TriggerType, ini_.audioTriggerType());
        // The threshold setting is read as a boolean, so its entry is marked directly instead of
        // being searched for by text.
        stored_[index(AudioMenu::Threshold)] = boolSetting(ini_.audioThreshold());
        mark(AudioMenu::Threshold, ini_.audioThreshold() ? kAutomatic : 1);
        // Only marks the style: its frequency and skip text are not applied, since the frequency
        // has its own key, read below.
        markStored(AudioMenu::MusicStyle, ini_.audioMusicStyle());
    } catch (const std::exception& e) {
        told.push_back(std::string("Sound Card not compatible or bad setting in zel.ini file ") + e.what());
        // Menus read before the failure keep their stored texts, but all four marks are replaced
        // and the sliders are not read.
        fallback();
        return told;
    }
    try {
        // Read all four first: a bad value leaves every slider to the fallback.
        const int32_t range = ini_.audioRange();
        const int32_t frequency = ini_.audioFrequency();
        const int32_t threshold = ini_.audioThresholdNum();
        const int32_t sensitivity = ini_.audioSensitivity();
        d_.controls.range = clamped(range, 1, 15);
        d_.controls.frequency = clamped(frequency, 1, 110);
        d_.setThresholdSlider(threshold);
        d_.controls.sensitivity = clamped(sensitivity, 1, 1000);
    } catch (const std::exception&) {
        // Nothing is added to the messages here, and the menu marks loaded above are replaced as
        // well.
        fallback();
    }
    return told;
}

void AudioTriggerSettings::fallback()
{
    // The clamp brings 80 down to 15, so with frequency 60 the band runs from 600 to 750 Hz.
    d_.controls.range = clamped(80, 1, 15);
    d_.controls.frequency = clamped(60, 1, 110);
    d_.setThresholdSlider(500);
    // Only the marks: the capture interval and the stored texts stay.
    checked_[index(AudioMenu::Response)] = kHigh;
    checked_[index(AudioMenu::MusicStyle)] = kTrance;
    checked_[index(AudioMenu::TriggerType)] = kBpmAdjust;
    checked_[index(AudioMenu::Threshold)] = kAutomatic;
    applyMarks();
}

void AudioTriggerSettings::saveAudioTriggerSettings(bool full) const
{
    ini_.setAudioResponse(storedText(AudioMenu::Response));
    ini_.setAudioTriggerType(storedText(AudioMenu::TriggerType));
    ini_.setText("Audio Trigger", "Threshold", storedText(AudioMenu::Threshold));
    ini_.setAudioMusicStyle(storedText(AudioMenu::MusicStyle));
    // A short save leaves the slider and device keys as they were, so a frequency set by a style
    // is written only by a full save.
    if (!full)
        return;
    ini_.setAudioRange(d_.controls.range);
    ini_.setAudioFrequency(d_.controls.frequency);
    ini_.setAudioThresholdNum(d_.controls.threshold);
    ini_.setAudioSoundCard(d_.deviceCaption);
    ini_.setAudioSensitivity(d_.controls.sensitivity);
}

void AudioTriggerSettings::cmdSkip_Click(int32_t index)
{
    if (index < 0 || index >= kSkipButtons)
        return;
    // Resetting all the colours first keeps a single button highlighted.
    skipColours_.fill(kSkipOtherColour);
    skipColours_[static_cast<size_t>(index)] = kSkipChosenColour;
    skipText = skipCaptions()[static_cast<size_t>(index)];
    Combo1_Click();
}

void AudioTriggerSettings::Combo1_Click()
{
    // The target is eight times the number that begins the text, so "2" gives 16 and "16" gives
    // 128; the clamp keeps it within 0 to 32767.
    d_.setSkipTarget(std::clamp(roundHalfEven(leadingNumber(skipText) * 8.0), 0, 32767));
}

void AudioTriggerSettings::chooseDevice(int32_t index)
{
    d_.chooseDevice(index);
    const std::string& caption = d_.deviceCaption;
    const size_t first = caption.find_first_not_of(' ');
    // Surrounding blanks are cut before saving; a caption that is empty or all blanks is saved as
    // an empty text.
    ini_.setAudioSoundCard(first == std::string::npos
                               ? std::string{}
                               : caption.substr(first, caption.find_last_not_of(' ') - first + 1));
}

std::string AudioTriggerSettings::thresholdLabel() const
{
    // A slider value of 500 reads "05.00".
    return formatNumber(d_.controls.threshold / 100.0, "00.00");
}

std::string AudioTriggerSettings::frequencyLabel() const
{
    return std::to_string(d_.controls.frequency * 10) + " Hz";
}

std::string AudioTriggerSettings::rangeLabel() const
{
    // The range is a width added to the start: frequency 6 with range 15 reads "--- 210 Hz".
    return "--- " + std::to_string((d_.controls.frequency + d_.controls.range) * 10) + " Hz";
}

bool AudioTriggerSettings::Form_QueryUnload()
{
    // Read before stopping, because the answer depends on whether capture was open when the close
    // was asked for.
    const bool stay = d_.captureOpen();
    if (stay)
        d_.DoStop();
    saveAudioTriggerSettings(true);
    return !stay;
}

} // namespace brillor
