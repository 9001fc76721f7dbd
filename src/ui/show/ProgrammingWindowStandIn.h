#pragma once
// Stands in for the programming window until it exists. Showing it brings up the main
// window (it is the main window's child); its Stop button stops the current playback.
// Its playback button names the current playback, refreshed by the output tick. The rest
// of what start-up and quit ask of it has nothing to act on yet.

#include "engine/output/CurrentPlaybackCaption.h"
#include "engine/show/ProgrammingWindowService.h"

#include <functional>

class QWidget;

namespace brillor {

class PlaybackOperations;
class ShowState;

class ProgrammingWindowStandIn : public ProgrammingWindowService, public CurrentPlaybackCaption {
public:
    ProgrammingWindowStandIn(QWidget& mainWindow, PlaybackOperations& operations, const ShowState& show)
        : mainWindow_(mainWindow), operations_(operations), show_(show)
    {
    }

    void recordLayoutAndHide() override {}
    void setCaption(const std::string& text) override { caption = text; }
    void prepareStartUpControls() override {}
    void stopCurrentPlayback() override;
    void rebuildGroupsMenu() override
    {
        if (onRebuildGroupsMenu)
            onRebuildGroupsMenu();
    }
    std::function<void()> onRebuildGroupsMenu; // the Groups menu's loadsyncmem
    void placeAndShow() override;
    void focus() override {}
    void stopFadeAndSavePosition() override {}

    std::string caption;

    // The caption of the playback button (cmdAllPlaybacks).
    void refreshCurrentPlaybackCaption() override;
    std::string currentPlaybackCaption;

private:
    QWidget& mainWindow_;
    PlaybackOperations& operations_;
    const ShowState& show_;
};

} // namespace brillor
