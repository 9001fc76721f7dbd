#include "engine/remote/MidiDeviceMap.h"

#include "engine/core/StoredPath.h"

namespace brillor {

std::optional<std::filesystem::path> MidiDeviceMap::mapFile(const std::filesystem::path& programFolder,
                                                            std::string_view deviceName)
{
    // A device name is one file name: it never picks a folder, here or elsewhere.
    if (deviceName.empty() || deviceName.find_first_of("/\\") != std::string_view::npos || deviceName == "." ||
        deviceName.find("..") != std::string_view::npos)
        return std::nullopt;
    // Port names hold a ':' ("client:port"), which a stored path may not: only the folder
    // is resolved as one.
    const std::filesystem::path folder = resolveStoredPath(programFolder, "midiMaps");
    if (folder.empty())
        return std::nullopt;
    return folder / (std::string(deviceName) + ".ini");
}

bool MidiDeviceMap::load(const std::filesystem::path& file)
{
    auto lines = IniText::read(file);
    if (!lines)
        return false;
    lines_ = std::move(*lines);
    active_ = true;
    return true;
}

void MidiDeviceMap::modifyMidi(std::string& note, std::string& channel) const
{
    if (!active_)
        return;
    const std::string section = note + "," + channel;
    if (auto n = lines_.value(section, "note"))
        note = std::move(*n);
    if (auto c = lines_.value(section, "channel"))
        channel = std::move(*c);
}

} // namespace brillor
