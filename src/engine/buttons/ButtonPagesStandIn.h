#pragma once
// Stands in for the sequence button pages window until that window exists: it owns the
// button timer, whose first tick starts Art-Net output when zel.ini [ArtNet] "Enabled" is
// "True", and the web server, which does not run yet. The timer itself is the UI's; its
// slot calls onButtonTimer.

#include "engine/mainwindow/ButtonPageService.h"
#include "engine/show/ButtonPagesService.h"
#include "engine/show/PreferencesServices.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace brillor {

class ArtNetSender;
class ZelIni;

class ButtonPagesStandIn : public ButtonPagesService, public ButtonPageService, public ButtonPagesBackground {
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

    // There are no buttons yet: no button timer can be due and no page needs redrawing.
    // The output tick's checks are counted, so that their wiring can be seen.
    void checkTimers() override { ++timerChecks_; }
    void checkDoneWithFadeDelay() override { ++fadeDelayChecks_; }
    void refreshPageOnly() override {}
    int64_t timerChecks() const { return timerChecks_; }
    int64_t fadeDelayChecks() const { return fadeDelayChecks_; }

    // The multi button being collected (sequence names, in order).
    void setMultiCollectionToNothing() override { multiCollection.clear(); }
    void addToMultiCollection(const std::string& name) override { multiCollection.push_back(name); }
    std::vector<std::string> multiCollection;

private:
    const ZelIni& settings_;
    ArtNetSender* artNet_;
    int64_t ticks_ = 0;
    bool backgroundOverride_ = false;
    std::filesystem::path backGroundImage_;

    int64_t timerChecks_ = 0;
    int64_t fadeDelayChecks_ = 0;
};

} // namespace brillor
