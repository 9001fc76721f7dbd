#pragma once
// The program's settings file zel.ini: every section and key with its default, as typed
// accessors. Nothing is cached: each read asks the file at that moment and each write
// stores at once, so other programs may edit the file between two accesses.
// Readers of yes/no and number keys throw SettingValueError on a text that does not
// convert; setters return false when the file could not be written.

#include "engine/show/UserMode.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace brillor {

// File name, in the program's Images folder, of the stage view's shipped background.
inline constexpr const char* kDefaultStageBackground = "stage.png";

class ZelIni {
public:
    explicit ZelIni(std::filesystem::path file) : file_(std::move(file)) {}

    const std::filesystem::path& file() const { return file_; }

    // Raw access for keys read with a caller-specific default.
    std::string text(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    bool setText(std::string_view section, std::string_view key, std::string_view value) const;

    // [StartupConfig] "File": show file name (no folder) opened at start-up.
    std::string startupFile(std::string_view defaultValue = {}) const;
    bool setStartupFile(std::string_view fileName) const;

    // [Main] "DMX Refresh Rate": output timer interval in ms, default 50.
    int32_t dmxRefreshRate() const;
    bool setDmxRefreshRate(int32_t ms) const;

    // [InterfaceType] "oneConsole": console mode, default off.
    bool oneConsole() const;
    bool setOneConsole(bool on) const;

    // [Status] "currentMode" and "theThing": the user mode and its password (stored as a
    // salted digest, see PasswordHash; the default "lanterns" and older values as text).
    std::string currentModeText() const;
    UserMode currentMode() const; // an unknown text reads as the default mode
    bool setCurrentMode(UserMode mode) const;
    std::string password() const;
    bool setPassword(std::string_view password) const;

    // [Interface] "On": "7" when a USB interface was open at quit, else "0".
    bool setInterfaceOn(bool dongleOpen) const;

    // [ArtNet] "Enabled".
    bool artNetEnabled() const;
    bool setArtNetEnabled(bool on) const;

    // [Webserver] "Enabled" and "Port" (default 8080).
    bool webServerEnabled() const;
    bool setWebServerEnabled(bool on) const;
    int32_t webServerPort() const;
    bool setWebServerPort(int32_t port) const;

    // [DualView] "Enabled": a truth value in any letter case, or a number (0 is False); any
    // other word reads False, so that a hand-edited file never stops the program.
    bool dualViewEnabled() const;
    bool setDualViewEnabled(bool on) const;

    // [VideoPreview] "State": 1 shows the preview window (default), 0 not.
    int32_t videoPreviewState() const;
    bool setVideoPreviewState(int32_t state) const;

    // [Midi Input Device], [Midi Input Device 2] .. [Midi Input Device 10] "Device Name".
    static std::string midiInputSection(int device);
    std::string midiInputDeviceName(int device) const;
    bool setMidiInputDeviceName(int device, std::string_view name) const;

    // [PresetEmbed] "mode": 0 embeds only position presets, 1 all presets.
    int32_t presetEmbedMode() const;
    bool setPresetEmbedMode(int32_t mode) const;

    // [PlayBack n]: one section per playback window.
    static std::string playbackSection(int playback);
    bool playbackPriorityPresent(int playback) const; // the start-up scan's mark
    int32_t playbackPriority(int playback) const;     // default 5
    bool playbackVisible(int playback) const;
    bool setPlaybackVisible(int playback, bool visible) const;
    std::string playbackMode(int playback) const; // "Compact", "both", "ViewAll" or "Micro"
    bool setPlaybackMode(int playback, std::string_view mode) const;
    int32_t playbackX(int playback) const;
    bool setPlaybackX(int playback, int32_t twips) const;
    int32_t playbackY(int playback) const;
    bool setPlaybackY(int playback, int32_t twips) const;
    bool playbackShowShortcuts(int playback) const;
    bool setPlaybackShowShortcuts(int playback, bool show) const;
    std::string playbackName(int playback) const; // default "Playback" and the number
    bool setPlaybackName(int playback, std::string_view name) const;
    bool writePlaybackTestMark(int playback) const; // "test" = "1"

    // [Strobe].
    bool strobeUseMin() const;
    bool strobeChaseIntensity() const;
    bool setStrobeChaseIntensity(bool on) const;
    // Start-up reads it with "False", the strobe window with "True".
    bool strobeChaseRate(bool defaultValue) const;
    bool setStrobeChaseRate(bool on) const;
    int32_t strobeRate() const;
    bool setStrobeRate(int32_t value) const;
    int32_t strobeIntensity() const;
    bool setStrobeIntensity(int32_t value) const;
    bool setStrobeChaseSpeed(int32_t value) const;

    // [Fixture Window] (the stage view).
    std::string stageBackgroundFile() const;
    bool setStageBackgroundFile(std::string_view fileName) const;
    int32_t stageIconBackColor() const;
    bool setStageIconBackColor(int32_t windowsColour) const;
    int32_t stageIconForeColor() const;
    bool setStageIconForeColor(int32_t windowsColour) const;
    bool stageOnTop() const;
    bool setStageOnTop(bool on) const;

    // [FixtureLayout] "Size": fixture icon size in percent.
    int32_t fixtureIconSize() const;
    bool setFixtureIconSize(int32_t percent) const;

    // [Buttons] "Width" and "Heigth" (spelled so): MASTER shortcut button size in twips.
    int32_t shortcutButtonWidth() const;
    int32_t shortcutButtonHeight() const;

    // [Auto] "Groups": 1 makes the patch dialog create fixture groups.
    int32_t autoGroups() const;
    bool setAutoGroups(int32_t value) const;

    // [AutoStart] "Button": "page,button" started at program start; empty = none.
    std::string autoStartButton() const;
    bool setAutoStartButton(std::string_view pageCommaButton) const;
    bool clearAutoStartButton() const;

    // [Shortcuts] "ShowNumbers" and [Windows] "ShortcutsFont".
    int32_t shortcutsShowNumbers() const;
    bool setShortcutsShowNumbers(int32_t value) const;
    int32_t shortcutsFontSize() const;
    bool setShortcutsFontSize(int32_t size) const;

    // [Windows] opened marks: "AudioTrigger", "subMaster", "frmFogControl",
    // "frmPalettes", "fixtureList", "Shortcuts".
    bool markWindowOpened(std::string_view windowKey) const;

    // [HideBottomTools] and [expandShortcutWindow] "value".
    bool hideBottomTools() const;
    bool setHideBottomTools(bool on) const;
    bool expandShortcutWindow() const;
    bool setExpandShortcutWindow(bool on) const;

    // [Fog Controller] "Output", "Duration", "Frequency", "Fan" (default 1 each).
    int32_t fogValue(std::string_view key) const;
    bool setFogValue(std::string_view key, int32_t value) const;

    // [MasterTime] "Second" and "MiliSecond" (default 1 each).
    int32_t masterTimeSecond() const;
    bool setMasterTimeSecond(int32_t value) const;
    int32_t masterTimeHundredths() const;
    bool setMasterTimeHundredths(int32_t value) const;

    // [Audio Trigger].
    std::string audioResponse() const;
    bool setAudioResponse(std::string_view value) const;
    std::string audioTriggerType() const;
    bool setAudioTriggerType(std::string_view value) const;
    bool audioThreshold() const;
    bool setAudioThreshold(bool on) const;
    std::string audioMusicStyle() const;
    bool setAudioMusicStyle(std::string_view value) const;
    int32_t audioRange() const;
    bool setAudioRange(int32_t value) const;
    int32_t audioFrequency() const;
    bool setAudioFrequency(int32_t value) const;
    int32_t audioThresholdNum() const;
    bool setAudioThresholdNum(int32_t value) const;
    int32_t audioSensitivity() const;
    bool setAudioSensitivity(int32_t value) const;
    std::string audioSoundCard() const;
    bool setAudioSoundCard(std::string_view name) const;

    // [Visualizer] "Disconnect".
    bool visualizerDisconnect() const;
    bool setVisualizerDisconnect(bool on) const;

    // [Shutdown] "Power Off Computer": a confirmed quit also powers the computer off.
    // Off unless the operator turns it on.
    bool powerOffOnQuit() const;
    bool setPowerOffOnQuit(bool on) const;

private:
    bool readBool(std::string_view section, std::string_view key, bool defaultValue) const;
    int32_t readInt(std::string_view section, std::string_view key, int32_t defaultValue) const;
    bool writeBool(std::string_view section, std::string_view key, bool value) const;
    bool writeInt(std::string_view section, std::string_view key, int32_t value) const;

    std::filesystem::path file_;
};

} // namespace brillor
