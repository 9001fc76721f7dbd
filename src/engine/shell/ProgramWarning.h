#pragma once
// The warning bar shown over the desk when fixtures are selected while a playback runs:
// whatever is programmed next would change that playback's look. It offers a new
// playback, a new blind playback, or going on as normal; every way out closes it.

#include <functional>
#include <string>

namespace brillor {

struct ProgramWarningServices {
    // The current playback's sequence file (empty when none is loaded).
    std::function<std::string()> currentSequenceFile;
    // The desk's caption of the current playback ("Programmer..." when it holds nothing).
    std::function<std::string()> currentCaption;
    // The desk's "NEW Playback" and the blind switch of the then current playback.
    std::function<void()> newPlayback;
    std::function<void()> setCurrentBlind;
};

class ProgramWarning {
public:
    ProgramWarningServices services;

    // "Playback(s) is currently running : Chase : \n Please select ..."
    std::string message() const;

    void show();
    bool shown() const { return shown_; }
    // New programmer playback unless the current one already is one; then closes.
    void cmdNewButton_Click();
    // Always a new playback, set blind; then closes.
    void cmdCreateBlind_Click();
    // The default: closes only (also a click on the bar or its message).
    void cmdEditCurrent_Click() { unload(); }
    void unload();

    // The window shows or closes itself.
    std::function<void()> changed;

private:
    bool shown_ = false;
};

} // namespace brillor
