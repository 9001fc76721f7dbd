#pragma once
// One sequence button in use: a running button (the window's running-button list), a
// member of a multi button or a step of an auto-pilot. A plain value: each holder keeps its
// own copy, and dropping one writes nothing (only a release stores the button as off, see
// ShortcutCollection::release).

#include <cstdint>
#include <string>

namespace brillor {

struct clsSequence {
    std::string myMulti;       // the multi button whose run started this member
    int32_t myPlayback = 0;    // playback running the button's sequence
    std::string myButtonGroup; // group number on its page as text; "0" or empty: none
    bool releaseActive = false;
    bool isRunning = false;
    bool timeBool = false;
    bool beatBool = false;
    float theBeat = 0;
    float theTime = 0;
    int32_t mySequenceType = 0; // 99: a hidden member (a sequence of the show folder itself)
    int32_t myIndex = 0;        // the button's cell on its page, or the step's position
    std::string myPage;
    float currentY = 0; // Top of the button when pressed, twips
    float currentX = 0; // Left
    std::string theName;
    std::string tag;
    // Started by a press of its own button (not found running, nor a multi's member): its
    // stored word follows its playback back to "on" when that runs it again after a stop.
    bool pressed = false;
};

} // namespace brillor
