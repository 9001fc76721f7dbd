#pragma once
// The warning bar shown over the desk when fixtures are selected while the current playback
// holds a sequence: whatever is programmed next would change that sequence's look. It
// offers a new playback, a new blind playback, or going on as normal; every way out closes
// it.

#include <string>

namespace brillor {

// What the bar reads of the desk and asks of it, and the window it shows in.
class ProgramWarningPort {
public:
    virtual ~ProgramWarningPort() = default;
    // The current playback's sequence file (empty when none is loaded).
    virtual std::string currentSequenceFile() const = 0;
    // The desk's caption of the current playback ("Programmer..." when it holds nothing).
    virtual std::string currentCaption() const = 0;
    // The desk's "NEW Playback" and the blind switch of the then current playback.
    virtual void newPlayback() = 0;
    virtual void setCurrentBlind() = 0;
    // The bar was shown or closed (ProgramWarning::shown() tells which).
    virtual void warningShownChanged() = 0;
};

class ProgramWarning {
public:
    explicit ProgramWarning(ProgramWarningPort& port) : port_(port) {}

    // "Playback(s) is currently running : Chase : \n Please select ..."
    std::string message() const;

    // Shown only while the current playback holds a sequence: the one the bar names.
    void show();
    bool shown() const { return shown_; }
    // New programmer playback unless the current one already is one; then closes.
    void cmdNewButton_Click();
    // Always a new playback, set blind; then closes.
    void cmdCreateBlind_Click();
    // The default: closes only (also a click on the bar or its message).
    void cmdEditCurrent_Click() { unload(); }
    void unload();

private:
    ProgramWarningPort& port_;
    bool shown_ = false;
};

} // namespace brillor
