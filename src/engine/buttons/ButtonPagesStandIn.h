#pragma once
// Stands in for the sequence button pages window until that window exists: it owns the
// button timer, whose first tick starts Art-Net output when zel.ini [ArtNet] "Enabled" is
// "True", and the web server, which does not run yet. The timer itself is the UI's; its
// slot calls onButtonTimer.

#include "engine/show/ButtonPagesService.h"

#include <functional>
#include <string>

namespace brillor {

class ArtNetSender;
class ZelIni;

class ButtonPagesStandIn : public ButtonPagesService {
public:
    ButtonPagesStandIn(const ZelIni& settings, ArtNetSender* artNet) : settings_(settings), artNet_(artNet) {}

    // Starts the UI's button timer.
    std::function<void()> startTimer;

    void startButtonTimer() override;
    void stopWebServer() override {}

    // One tick of the button timer. Answers the text to show the operator without
    // blocking (empty when there is none).
    std::string onButtonTimer();
    int64_t buttonTicks() const { return ticks_; }

private:
    const ZelIni& settings_;
    ArtNetSender* artNet_;
    int64_t ticks_ = 0;
};

} // namespace brillor
