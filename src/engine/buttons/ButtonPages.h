#pragma once
// The sequence button window's engine as its neighbours reach it: start-up and quit, the
// output tick and the playbacks, the Preferences' background, the programmer's save
// commands. It holds the page model and the button timer's first tick, which starts
// Art-Net output when zel.ini [ArtNet] "Enabled" is "True" and then shows page tab 1.
// The timer itself is the UI's; its slot calls onButtonTimer.

#include "engine/buttons/ButtonPageModel.h"
#include "engine/mainwindow/ButtonPageService.h"
#include "engine/programmer/SequencePageService.h"
#include "engine/show/ButtonPagesService.h"
#include "engine/show/PreferencesServices.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace brillor {

class ArtNetSender;
class ZelIni;

class ButtonPages : public ButtonPagesService,
                    public ButtonPageService,
                    public ButtonPagesBackground,
                    public SequencePageService {
public:
    ButtonPages(const ZelIni& settings, ArtNetSender* artNet, std::filesystem::path programFolder,
                const ShowState& show, const PlaybackRegistry& registry, Prompter& prompter);

    ButtonPageModel model;

    // Starts the UI's button timer.
    std::function<void()> startTimer;

    void startButtonTimer() override;
    void stopWebServer() override {}

    // One tick of the button timer. Answers the text to show the operator without
    // blocking (empty when there is none).
    std::string onButtonTimer();
    int64_t buttonTicks() const { return ticks_; }
    // The first tick has run.
    bool firstLoad() const { return ticks_ > 0; }

    // The background picture from the program folder (background.jpg, else .bmp).
    void loadBackImage() override;
    bool backgroundOverride() const override { return backgroundOverride_; }
    void setBackgroundOverride(bool on) override { backgroundOverride_ = on; }
    std::filesystem::path backGroundImage() const override { return backGroundImage_; }
    void pressActivePageButton() override { model.pressActivePageButton(); }
    void updateWebInterface() override {}

    // No button timers run yet; a put-off refresh is not kept either. The output tick's
    // checks are counted, so that their wiring can be seen.
    void checkTimers() override { ++timerChecks_; }
    void checkDoneWithFadeDelay() override { ++fadeDelayChecks_; }
    void refreshPageOnly() override { model.refreshPageOnly(); }
    int64_t timerChecks() const { return timerChecks_; }
    int64_t fadeDelayChecks() const { return fadeDelayChecks_; }

    // The multi button being collected (sequence names, in order).
    void setMultiCollectionToNothing() override { multiCollection.clear(); }
    void addToMultiCollection(const std::string& name) override { multiCollection.push_back(name); }
    std::vector<std::string> multiCollection;

    // The programmer's save commands. Before a page is shown a save goes to "Page 1".
    std::string currentPage() const override { return model.currentPage.empty() ? "Page 1" : model.currentPage; }
    int32_t currentPageButtonCount() const override { return model.currentPageButtonCount(); }
    // Placing a new button is not built yet: the saved button shows on its page's grid.
    void setFlashButton(const std::string&) override {}
    void refreshCurrentPage() override { model.refreshCurrentPage(); }
    void assignBrillorWing(const std::string&) override {}
    void resetMasterButton(int32_t) override {}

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
