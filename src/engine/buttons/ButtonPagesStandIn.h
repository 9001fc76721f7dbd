#pragma once
// Stands in for the sequence button pages window until that window exists: it owns the
// button timer, whose first tick starts Art-Net output when zel.ini [ArtNet] "Enabled" is
// "True", and the web server, which does not run yet. The timer itself is the UI's; its
// slot calls onButtonTimer.

#include "engine/show/ButtonPagesService.h"
#include "engine/show/PreferencesServices.h"

#include <functional>
#include <string>

namespace brillor {

class ArtNetSender;
class ZelIni;

class ButtonPagesStandIn : public ButtonPagesService, public ButtonPagesBackground {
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

    // The background picture from the program folder (background.jpg, else .bmp). No page
    // tabs exist yet, so pressing the active one and the web pages do nothing.
    void loadBackImage() override;
    bool backgroundOverride() const override { return backgroundOverride_; }
    void setBackgroundOverride(bool on) override { backgroundOverride_ = on; }
    std::filesystem::path backGroundImage() const override { return backGroundImage_; }
    void pressActivePageButton() override {}
    void updateWebInterface() override {}

private:
    const ZelIni& settings_;
    ArtNetSender* artNet_;
    int64_t ticks_ = 0;
    bool backgroundOverride_ = false;
    std::filesystem::path backGroundImage_;
};

} // namespace brillor
