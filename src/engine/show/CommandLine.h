#pragma once
// The program's own command-line options. Options it does not know (Qt's own, such as
// -platform) are left to Qt.

#include <optional>
#include <string>
#include <vector>

namespace brillor {

struct CommandLine {
    bool help = false;
    bool version = false;
    // --quit-after MS: the run ends by itself after MS milliseconds, without the quit
    // questions, even while a message box is up (smoke runs).
    std::optional<int> quitAfterMs;
    // --open NAME: the window opened by name once start-up is done.
    std::string openWindow;
    // --grab FILE.png: the opened window (else the main window) saved as a picture as the
    // run ends.
    std::string grabFile;
    // --midi jack: MIDI through a JACK server in place of the ALSA sequencer.
    bool midiJack = false;
    // What did not parse ("--quit-after abc"); empty when all did.
    std::string error;
};

CommandLine parseCommandLine(const std::vector<std::string>& args);

// The text of --help.
std::string commandLineUsage();

} // namespace brillor
