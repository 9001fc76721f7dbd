#pragma once
// What the output tick and the playback registry ask of the sequence button window.

#include <string>

namespace brillor {

class ButtonPageService {
public:
    virtual ~ButtonPageService() = default;
    // Fires the button timers that are due (every 26th tick).
    virtual void checkTimers() = 0;
    // Carries out a button refresh that a finished fade-out put off (every tick).
    virtual void checkDoneWithFadeDelay() = 0;
    // Redraws the current page's buttons from the playbacks' running state.
    virtual void refreshPageOnly() = 0;
    // The multi button being collected: emptied, then one sequence added at a time.
    virtual void setMultiCollectionToNothing() = 0;
    virtual void addToMultiCollection(const std::string& sequenceName) = 0;
};

} // namespace brillor
