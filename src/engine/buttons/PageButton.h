#pragma once
// One cell of a button page as the page holds it: the button file's name and kind, the
// state word, its place in twips and what its face shows besides.

#include <string>

namespace brillor {

// The kinds in the order a page numbers them.
enum class ButtonKind { Sequence, AutoPilot, Multi, Timeline };

// The size of a cell, twips.
inline constexpr float kCellSize = 1125;

struct PageButton {
    std::string name; // the file name without its extension
    ButtonKind kind = ButtonKind::Sequence;
    std::string tag = "off"; // one of the eight state words
    float left = 0, top = 0;
    bool locked = false;    // its playback runs at priority 10
    bool fadingOut = false; // its playback fades out to clear
    // The button file's name as the page folder spells it ("Sweep.asq"), empty when the
    // page made the button without reading its folder. Only the name is kept: the folder is
    // the page's in the show as it is named now, which Save Show As changes.
    std::string fileName;

    bool isOn() const { return tag == "on" || tag == "multi on" || tag == "auto on" || tag == "timeline on"; }
};

// The off and on words of a kind.
std::string offWord(ButtonKind kind);
std::string onWord(ButtonKind kind);

} // namespace brillor
