#pragma once
// The preset-data window as the button pages and the MASTER Shortcuts panel reach it: a
// sequence button shows its stored events in it ("Show Embedded Preset Data"), and a right
// press on a MASTER shortcut names the sequence it lists when next filled from a sequence.
// Sequences are named relative to the Sequences folder, without extension
// ("Demo\Page 1\Colour Chase").

#include <cstdint>
#include <optional>
#include <string>

namespace brillor {

// Where a window opened from a button stands, twips on the screen: at the button's top-left
// corner, moved left where it would reach past rightLimit (the right edge of the window the
// button lies in).
struct WindowSpot {
    int32_t left = 0;
    int32_t top = 0;
    int32_t rightLimit = 0;
};

// A sequence entry (a MASTER shortcut's file) without the extension of its file name; the
// folders' names keep their dots.
inline std::string withoutFileExtension(std::string entry)
{
    const std::size_t dot = entry.rfind('.');
    if (dot != std::string::npos && entry.find_first_of("\\/", dot) == std::string::npos)
        entry.resize(dot);
    return entry;
}

class SequencePresetView {
public:
    virtual ~SequencePresetView() = default;
    // The events stored with the sequence, the window at the spot when one is given. False
    // when it has none: the window stays closed and the operator is told.
    virtual bool viewSequencePresetData(const std::string& relativeSequence, std::optional<WindowSpot> near) = 0;
    // Names the sequence the window lists when it is next filled from a sequence; makes the
    // window, hidden, when there is none.
    virtual void setSequenceFile(const std::string& relativeSequence) = 0;
};

} // namespace brillor
