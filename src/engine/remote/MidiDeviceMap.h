#pragma once
// A MIDI device's map file, midiMaps/<device name>.ini under the program folder: one section
// per remapped control, named by the incoming note text ("60,1"), whose "note" and
// "channel" keys give the replacement; a missing key keeps that part. The file is read once
// when the map is loaded, so a message costs one look-up.

#include "engine/core/IniText.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace brillor {

class MidiDeviceMap {
public:
    // The map file of a device, resolved under the program's midiMaps folder; nothing for a
    // name that would leave it (a separator, "..") or an empty one. The file need not exist.
    static std::optional<std::filesystem::path> mapFile(const std::filesystem::path& programFolder,
                                                        std::string_view deviceName);

    // Reads the file; false (the map stays as it was) when it cannot be read.
    bool load(const std::filesystem::path& file);
    bool active() const { return active_; }
    const std::string& deviceName() const { return deviceName_; }
    void setDeviceName(std::string name) { deviceName_ = std::move(name); }

    // Remaps the texts in place (modifyMidi); the section is built from the texts as they came.
    void modifyMidi(std::string& note, std::string& channel) const;

private:
    IniText lines_;
    std::string deviceName_;
    bool active_ = false;
};

} // namespace brillor
