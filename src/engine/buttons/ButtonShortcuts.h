#pragma once
// The shortcuts a page shows, read only: a button's or a page's key from the show's
// keyboardShortcuts.ini, else its MIDI note ("note,channel") from MIDIShortcuts.ini, and
// the control wing's label of a MIDI assignment. Each file is read once, when made.

#include "engine/core/IniBatch.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace brillor {

class ButtonShortcuts {
public:
    explicit ButtonShortcuts(const std::filesystem::path& showFolder)
        : keys_(showFolder / "keyboardShortcuts.ini"), notes_(showFolder / "MIDIShortcuts.ini")
    {
    }

    // [buttonName] page of the keyboard file, else of the MIDI file; empty for none.
    std::string getMyKeyboardShortcut(const std::string& buttonName, const std::string& page) const;
    // [page] page, the same way.
    std::string getPageShortcut(const std::string& page) const;
    // In wing mode the wing's label of an assignment ("48,33" -> "F::1", "3,1" -> "A::4",
    // "98,1" -> "P::1"), empty for one the wing does not have; otherwise the text itself.
    static std::string returnMidiWingString(const std::string& assignment, bool wingMode);
    // A strip fader of the wing ("F::n"): its controllers 48, 53 .. 83 on channel 33.
    static bool isWingFaderNote(int32_t note) { return note >= 48 && note <= 83 && (note - 48) % 5 == 0; }

private:
    IniBatch keys_;
    IniBatch notes_;
};

} // namespace brillor
