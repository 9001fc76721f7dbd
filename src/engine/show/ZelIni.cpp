/*
 * Maps each setting to a fixed section, key and default in one ini file. Yes/no and number
 * accessors go through readBool, readInt, writeBool and writeInt, which convert to or from text
 * and use text and setText for the file access. Preset embedding and the clearing of the
 * auto-start button call the ini helpers directly with the same path. The object holds just that
 * path, so a getter after a setter sees what the file then contains, and two accessors called in a
 * row are two separate file accesses.
 */
#include "engine/show/ZelIni.h"

#include "engine/core/IniFile.h"
#include "engine/core/PresetEmbedMode.h"
#include "engine/core/VbNumbers.h"
#include "engine/show/SettingValue.h"

namespace brillor {
namespace {
constexpr std::string_view kStrobe = "Strobe";
constexpr std::string_view kFixtureWindow = "Fixture Window";
constexpr std::string_view kAudio = "Audio Trigger";
} // namespace

std::string ZelIni::text(std::string_view section, std::string_view key, std::string_view defaultValue) const
{
    return readIniString(file_, section, key, defaultValue);
}

bool ZelIni::setText(std::string_view section, std::string_view key, std::string_view value) const
{
    return writeIniString(file_, section, key, value);
}

// The default is turned into text first, so a missing key and a stored value take the same
// conversion. A stored text that does not convert throws; the default does not stand in for it.
bool ZelIni::readBool(std::string_view section, std::string_view key, bool defaultValue) const
{
    return settingToBool(text(section, key, boolSetting(defaultValue)));
}

// Works like readBool: with a default of 50, a missing key yields "50", which is then converted
// back to a number.
int32_t ZelIni::readInt(std::string_view section, std::string_view key, int32_t defaultValue) const
{
    return settingToInt(text(section, key, std::to_string(defaultValue)));
}

bool ZelIni::writeBool(std::string_view section, std::string_view key, bool value) const
{
    return setText(section, key, boolSetting(value));
}

bool ZelIni::writeInt(std::string_view section, std::string_view key, int32_t value) const
{
    return setText(section, key, std::to_string(value));
}

std::string ZelIni::startupFile(std::string_view defaultValue) const
{
    return text("StartupConfig", "File", defaultValue);
}
bool ZelIni::setStartupFile(std::string_view fileName) const { return setText("StartupConfig", "File", fileName); }

int32_t ZelIni::dmxRefreshRate() const { return readInt("Main", "DMX Refresh Rate", 50); }
bool ZelIni::setDmxRefreshRate(int32_t ms) const { return writeInt("Main", "DMX Refresh Rate", ms); }

bool ZelIni::oneConsole() const { return readBool("InterfaceType", "oneConsole", false); }
bool ZelIni::setOneConsole(bool on) const { return writeBool("InterfaceType", "oneConsole", on); }

// Gives the stored text unchanged, even when it names no mode; currentMode is the variant that
// maps such a text to the default mode.
std::string ZelIni::currentModeText() const { return text("Status", "currentMode", kDefaultUserMode); }
UserMode ZelIni::currentMode() const { return userModeFromText(currentModeText()); }
bool ZelIni::setCurrentMode(UserMode mode) const { return setText("Status", "currentMode", userModeText(mode)); }
// Returns the value as stored, which may be a digest, so it has to be checked with passwordMatches
// and not compared with typed text.
std::string ZelIni::password() const { return text("Status", "theThing", kDefaultPassword); }
bool ZelIni::setPassword(std::string_view password) const { return setText("Status", "theThing", password); }

// Stores the literal texts "7" and "0" instead of going through writeBool, so the key does not
// hold the usual yes/no text.
bool ZelIni::setInterfaceOn(bool dongleOpen) const { return setText("Interface", "On", dongleOpen ? "7" : "0"); }

bool ZelIni::artNetEnabled() const { return readBool("ArtNet", "Enabled", false); }
bool ZelIni::setArtNetEnabled(bool on) const { return writeBool("ArtNet", "Enabled", on); }

bool ZelIni::webServerEnabled() const { return readBool("Webserver", "Enabled", false); }
bool ZelIni::setWebServerEnabled(bool on) const { return writeBool("Webserver", "Enabled", on); }
int32_t ZelIni::webServerPort() const { return readInt("Webserver", "Port", 8080); }
// The port goes through formatNumber with a digit pattern, unlike the other numbers here, which
// are stored with std::to_string.
bool ZelIni::setWebServerPort(int32_t port) const { return setText("Webserver", "Port", formatNumber(port, "####")); }

bool ZelIni::dualViewEnabled() const
{
    // The other yes/no readers let SettingValueError reach their caller; here it is caught and an
    // unreadable text counts as off.
    try {
        return readBool("DualView", "Enabled", false);
    } catch (const SettingValueError&) {
        return false;
    }
}
bool ZelIni::setDualViewEnabled(bool on) const { return writeBool("DualView", "Enabled", on); }

int32_t ZelIni::videoPreviewState() const { return readInt("VideoPreview", "State", 1); }
bool ZelIni::setVideoPreviewState(int32_t state) const { return writeInt("VideoPreview", "State", state); }

// The first device has no number in its section name, and anything below 1 shares that section.
// Device 1 gives "Midi Input Device", device 2 gives "Midi Input Device 2". Reader and setter both
// build the name here, so they cannot drift apart.
std::string ZelIni::midiInputSection(int device)
{
    return device <= 1 ? std::string("Midi Input Device") : "Midi Input Device " + std::to_string(device);
}
std::string ZelIni::midiInputDeviceName(int device) const { return text(midiInputSection(device), "Device Name", ""); }
bool ZelIni::setMidiInputDeviceName(int device, std::string_view name) const
{
    return setText(midiInputSection(device), "Device Name", name);
}

// The helper's exceptions are rethrown as SettingValueError with the same message, so callers
// handle this key like the other number keys.
int32_t ZelIni::presetEmbedMode() const
{
    try {
        return getPresetEmbedMode(file_);
    } catch (const std::exception& e) {
        throw SettingValueError(e.what());
    }
}
// The namespace qualifier is needed: inside the class the plain name finds this one-argument
// member, which hides the free function.
bool ZelIni::setPresetEmbedMode(int32_t mode) const { return brillor::setPresetEmbedMode(file_, mode); }

// Unlike the MIDI sections, the number is appended for the first window too: 1 gives "PlayBack 1".
// The capital B and the blank are part of the name under which existing settings are found.
std::string ZelIni::playbackSection(int playback) { return "PlayBack " + std::to_string(playback); }
// Uses "nop" as a default that marks absence: getting it back means that no priority is stored.
// playbackPriority cannot tell this, because its 5 may be stored or the default. The text is not
// converted, so an invalid number counts as present and does not throw here.
bool ZelIni::playbackPriorityPresent(int playback) const
{
    return text(playbackSection(playback), "PlayBack Priority", "nop") != "nop";
}
int32_t ZelIni::playbackPriority(int playback) const { return readInt(playbackSection(playback), "PlayBack Priority", 5); }
bool ZelIni::playbackVisible(int playback) const { return readBool(playbackSection(playback), "Visible", false); }
bool ZelIni::setPlaybackVisible(int playback, bool visible) const
{
    return writeBool(playbackSection(playback), "Visible", visible);
}
std::string ZelIni::playbackMode(int playback) const { return text(playbackSection(playback), "Mode", "Compact"); }
bool ZelIni::setPlaybackMode(int playback, std::string_view mode) const
{
    return setText(playbackSection(playback), "Mode", mode);
}
// X and Y are separate keys with separate writes, so one can be stored while the other fails;
// check both results when moving a window.
int32_t ZelIni::playbackX(int playback) const { return readInt(playbackSection(playback), "X", 0); }
bool ZelIni::setPlaybackX(int playback, int32_t twips) const { return writeInt(playbackSection(playback), "X", twips); }
int32_t ZelIni::playbackY(int playback) const { return readInt(playbackSection(playback), "Y", 0); }
bool ZelIni::setPlaybackY(int playback, int32_t twips) const { return writeInt(playbackSection(playback), "Y", twips); }
// Defaults to true, whereas playbackVisible defaults to false: a window without a section is
// hidden, but has its shortcuts switched on.
bool ZelIni::playbackShowShortcuts(int playback) const
{
    return readBool(playbackSection(playback), "ShowShortcuts", true);
}
bool ZelIni::setPlaybackShowShortcuts(int playback, bool show) const
{
    return writeBool(playbackSection(playback), "ShowShortcuts", show);
}
// The fallback name has no blank and a small b, so playback 3 is called "Playback3" while its
// section is "PlayBack 3". The two texts are not interchangeable.
std::string ZelIni::playbackName(int playback) const
{
    return text(playbackSection(playback), "Name", "Playback" + std::to_string(playback));
}
bool ZelIni::setPlaybackName(int playback, std::string_view name) const
{
    return setText(playbackSection(playback), "Name", name);
}
bool ZelIni::writePlaybackTestMark(int playback) const { return setText(playbackSection(playback), "test", "1"); }

bool ZelIni::strobeUseMin() const { return readBool(kStrobe, "Use Min", false); }
bool ZelIni::strobeChaseIntensity() const { return readBool(kStrobe, "Chase Intensity", true); }
bool ZelIni::setStrobeChaseIntensity(bool on) const { return writeBool(kStrobe, "Chase Intensity", on); }
// The caller's default matters only while the key is missing. Once setStrobeChaseRate has stored a
// value, callers with different defaults read the same answer.
bool ZelIni::strobeChaseRate(bool defaultValue) const { return readBool(kStrobe, "Chase Rate", defaultValue); }
bool ZelIni::setStrobeChaseRate(bool on) const { return writeBool(kStrobe, "Chase Rate", on); }
int32_t ZelIni::strobeRate() const { return readInt(kStrobe, "Rate", 100); }
bool ZelIni::setStrobeRate(int32_t value) const { return writeInt(kStrobe, "Rate", value); }
int32_t ZelIni::strobeIntensity() const { return readInt(kStrobe, "Intensity", 100); }
bool ZelIni::setStrobeIntensity(int32_t value) const { return writeInt(kStrobe, "Intensity", value); }
bool ZelIni::setStrobeChaseSpeed(int32_t value) const { return writeInt(kStrobe, "Chase Speed", value); }

// The default is a bare file name, so the caller has to supply the folder for it.
std::string ZelIni::stageBackgroundFile() const { return text(kFixtureWindow, "Filename", kDefaultStageBackground); }
bool ZelIni::setStageBackgroundFile(std::string_view fileName) const
{
    return setText(kFixtureWindow, "Filename", fileName);
}
// 16777215 is 0xFFFFFF, all three colour bytes at 255, which is white in either byte order. The
// foreground default of 0 is black.
int32_t ZelIni::stageIconBackColor() const { return readInt(kFixtureWindow, "BackColor", 16777215); }
bool ZelIni::setStageIconBackColor(int32_t colour) const { return writeInt(kFixtureWindow, "BackColor", colour); }
int32_t ZelIni::stageIconForeColor() const { return readInt(kFixtureWindow, "ForeColor", 0); }
bool ZelIni::setStageIconForeColor(int32_t colour) const { return writeInt(kFixtureWindow, "ForeColor", colour); }
bool ZelIni::stageOnTop() const { return readBool(kFixtureWindow, "On Top", false); }
bool ZelIni::setStageOnTop(bool on) const { return writeBool(kFixtureWindow, "On Top", on); }

int32_t ZelIni::fixtureIconSize() const { return readInt("FixtureLayout", "Size", 100); }
bool ZelIni::setFixtureIconSize(int32_t percent) const { return writeInt("FixtureLayout", "Size", percent); }

int32_t ZelIni::shortcutButtonWidth() const { return readInt("Buttons", "Width", 1800); }
// The key's spelling has to stay: under a corrected name, a stored height would no longer be found
// and 465 would be returned instead.
int32_t ZelIni::shortcutButtonHeight() const { return readInt("Buttons", "Heigth", 465); }

int32_t ZelIni::autoGroups() const { return readInt("Auto", "Groups", 1); }
bool ZelIni::setAutoGroups(int32_t value) const { return writeInt("Auto", "Groups", value); }

std::string ZelIni::autoStartButton() const { return text("AutoStart", "Button", ""); }
bool ZelIni::setAutoStartButton(std::string_view pageCommaButton) const
{
    return setText("AutoStart", "Button", pageCommaButton);
}
// The section is removed only after the key was deleted, because && stops at the first failure;
// true means that both steps succeeded. Any other key in [AutoStart] goes with the section.
// Afterwards autoStartButton returns its empty default.
bool ZelIni::clearAutoStartButton() const
{
    return deleteIniKey(file_, "AutoStart", "Button") && deleteIniSection(file_, "AutoStart");
}

int32_t ZelIni::shortcutsShowNumbers() const { return readInt("Shortcuts", "ShowNumbers", 0); }
bool ZelIni::setShortcutsShowNumbers(int32_t value) const { return writeInt("Shortcuts", "ShowNumbers", value); }
// This number shares the [Windows] section with the opened marks, so "ShortcutsFont" must not be
// used as a window key: markWindowOpened would overwrite the size with a yes/no text.
int32_t ZelIni::shortcutsFontSize() const { return readInt("Windows", "ShortcutsFont", 8); }
bool ZelIni::setShortcutsFontSize(int32_t size) const { return writeInt("Windows", "ShortcutsFont", size); }

// Can only set a mark; nothing in this class resets one when a window closes.
bool ZelIni::markWindowOpened(std::string_view windowKey) const { return writeBool("Windows", windowKey, true); }

// Here the section carries the setting's name and the key is just "value"; expandShortcutWindow
// follows the same pattern.
bool ZelIni::hideBottomTools() const { return readBool("HideBottomTools", "value", false); }
bool ZelIni::setHideBottomTools(bool on) const { return writeBool("HideBottomTools", "value", on); }
bool ZelIni::expandShortcutWindow() const { return readBool("expandShortcutWindow", "value", false); }
bool ZelIni::setExpandShortcutWindow(bool on) const { return writeBool("expandShortcutWindow", "value", on); }

// The key comes from the caller and is not checked, so a misspelled one reads as 1 and, when
// written, creates an entry that the correct key never sees.
int32_t ZelIni::fogValue(std::string_view key) const { return readInt("Fog Controller", key, 1); }
bool ZelIni::setFogValue(std::string_view key, int32_t value) const { return writeInt("Fog Controller", key, value); }

int32_t ZelIni::masterTimeSecond() const { return readInt("MasterTime", "Second", 1); }
bool ZelIni::setMasterTimeSecond(int32_t value) const { return writeInt("MasterTime", "Second", value); }
// The key says MiliSecond while the accessor speaks of hundredths. The number passes through
// unscaled in both directions, so any conversion is up to the caller.
int32_t ZelIni::masterTimeHundredths() const { return readInt("MasterTime", "MiliSecond", 1); }
bool ZelIni::setMasterTimeHundredths(int32_t value) const { return writeInt("MasterTime", "MiliSecond", value); }

// The text is returned as found, without a check against known choices; callers must cope with a
// word they do not recognise. The trigger type and music style behave the same way.
std::string ZelIni::audioResponse() const { return text(kAudio, "Response", "highTimer"); }
bool ZelIni::setAudioResponse(std::string_view value) const { return setText(kAudio, "Response", value); }
std::string ZelIni::audioTriggerType() const { return text(kAudio, "Trigger Type", "stepTrigger"); }
bool ZelIni::setAudioTriggerType(std::string_view value) const { return setText(kAudio, "Trigger Type", value); }
// "Threshold" is the yes/no switch and "ThresholdNum" the number. They are independent keys, so
// turning the switch off keeps the stored level.
bool ZelIni::audioThreshold() const { return readBool(kAudio, "Threshold", false); }
bool ZelIni::setAudioThreshold(bool on) const { return writeBool(kAudio, "Threshold", on); }
std::string ZelIni::audioMusicStyle() const { return text(kAudio, "Music Style", "uniStyle"); }
bool ZelIni::setAudioMusicStyle(std::string_view value) const { return setText(kAudio, "Music Style", value); }
int32_t ZelIni::audioRange() const { return readInt(kAudio, "Range", 8); }
bool ZelIni::setAudioRange(int32_t value) const { return writeInt(kAudio, "Range", value); }
int32_t ZelIni::audioFrequency() const { return readInt(kAudio, "Frequency", 6); }
bool ZelIni::setAudioFrequency(int32_t value) const { return writeInt(kAudio, "Frequency", value); }
int32_t ZelIni::audioThresholdNum() const { return readInt(kAudio, "ThresholdNum", 2500); }
bool ZelIni::setAudioThresholdNum(int32_t value) const { return writeInt(kAudio, "ThresholdNum", value); }
int32_t ZelIni::audioSensitivity() const { return readInt(kAudio, "Sensitivity", 200); }
bool ZelIni::setAudioSensitivity(int32_t value) const { return writeInt(kAudio, "Sensitivity", value); }
// An empty result means that no sound card name is stored.
std::string ZelIni::audioSoundCard() const { return text(kAudio, "SoundCard", ""); }
bool ZelIni::setAudioSoundCard(std::string_view name) const { return setText(kAudio, "SoundCard", name); }

bool ZelIni::visualizerDisconnect() const { return readBool("Visualizer", "Disconnect", false); }
bool ZelIni::setVisualizerDisconnect(bool on) const { return writeBool("Visualizer", "Disconnect", on); }

// A missing key reads as false, so a new or emptied settings file does not lead to a power-off.
bool ZelIni::powerOffOnQuit() const { return readBool("Shutdown", "Power Off Computer", false); }
bool ZelIni::setPowerOffOnQuit(bool on) const { return writeBool("Shutdown", "Power Off Computer", on); }

} // namespace brillor
