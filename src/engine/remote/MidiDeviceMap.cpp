#include "engine/remote/MidiDeviceMap.h"

#include "engine/core/StoredPath.h"
#include "engine/core/TextHelpers.h"

#include <charconv>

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
    buildTable();
    active_ = true;
    return true;
}

namespace {
// A whole number written as std::to_string writes it, within [low, high].
std::optional<int32_t> decimal(std::string_view text, int32_t low, int32_t high)
{
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high ||
        std::to_string(value) != text)
        return std::nullopt;
    return value;
}
} // namespace

void MidiDeviceMap::buildTable()
{
    table_.assign(static_cast<std::size_t>(kMidiNotes * kMidiChannelCodes), Entry{});
    // Only a section named as a message's texts name it ("60,1") is ever looked up; the
    // first line of a key counts, as for the texts.
    std::vector<bool> seenNote(table_.size()), seenChannel(table_.size());
    lines_.forEachValue([&](std::string_view section, std::string_view key, const std::string& value) {
        const std::size_t comma = section.find(',');
        if (comma == std::string_view::npos)
            return;
        const auto note = decimal(section.substr(0, comma), 0, kMidiNotes - 1);
        const auto channel = decimal(section.substr(comma + 1), 1, kMidiChannelCodes);
        if (!note || !channel)
            return;
        const std::size_t at = static_cast<std::size_t>((*channel - 1) * kMidiNotes + *note);
        Entry& e = table_[at];
        const bool isNote = equalsIgnoringCase(key, "note");
        const bool isChannel = equalsIgnoringCase(key, "channel");
        if (isNote && !seenNote[at]) {
            seenNote[at] = true;
            e.note = leadingInt(value);
            e.hasNote = true;
        } else if (isChannel && !seenChannel[at]) {
            seenChannel[at] = true;
            e.channel = leadingInt(value);
            e.hasChannel = true;
        }
    });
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

void MidiDeviceMap::modifyMidi(MidiNote& message) const
{
    if (!active_ || message.note < 0 || message.note >= kMidiNotes || message.channel < 1 ||
        message.channel > kMidiChannelCodes)
        return;
    const Entry& e = table_[static_cast<std::size_t>((message.channel - 1) * kMidiNotes + message.note)];
    if (e.hasNote)
        message.note = e.note;
    if (e.hasChannel)
        message.channel = e.channel;
}

} // namespace brillor
