#pragma once
// The Save Sequence Button dialog in the running program (SaveSequenceDialogView), as the
// desk, its wing keys, the playbacks' saves and the button pages reach it.

#include "SaveDialogPort.h"

#include "ui/programmer/SaveSequenceDialogView.h"

#include <cstdint>
#include <filesystem>

namespace brillor {

class Context;
class ShowManager;
class TopBarService;
class VideoOutputWindow;
class WindowFactories;
class frmPlayBackManager;
class SequencePageService;
class SequenceRebuilder;
class sequenceProperties;

class SaveSequenceWindows final : public SaveDialogPort {
public:
    // video: the media output whose layers and current picture give the preview's media
    // part; null: no media part from the output.
    SaveSequenceWindows(Context& ctx, frmPlayBackManager& window, ShowManager& shows, TopBarService& topBar,
                        SequencePageService& pages, VideoOutputWindow* video = nullptr)
        : view_(ctx, window, shows, topBar, pages, video)
    {
    }

    void install(WindowFactories& windows) { view_.install(windows); }
    // Recomposes an existing button picture (base: its path without extension) from the
    // current preset events before an in-place save writes them away.
    void refreshPreviewPicture(const std::filesystem::path& base) override { view_.refreshPicture(base); }
    bool saveFromDesk(bool fadetimeOverride) override { return view_.saveFromDesk(fadetimeOverride); }
    bool saveDialogShown() const override { return view_.dialogShown(); }
    void setSaveDialogName(const std::string& name) override { view_.setDialogName(name); }
    void pressSaveDialogSave() override { view_.pressSave(); }
    sequenceProperties* open(int32_t playback) { return view_.open(playback); }
    // The button pages' fade adjust of a button's playback, placed at the button's corner.
    sequenceProperties* openFadeAdjust(int32_t playback, int x, int y) { return view_.openFadeAdjust(playback, {x, y}); }
    sequenceProperties* dialog() const { return view_.dialog(); }
    // Rebuilds every sequence assigned to a MASTER shortcut with the rebuilder, the output
    // timer off and the Progress window up meanwhile. Answers how many were rebuilt.
    int32_t clkRefreshSequences_Click(SequenceRebuilder& rebuilder) { return view_.rebuildMasterSequences(rebuilder); }

private:
    SaveSequenceDialogView view_;
};

} // namespace brillor
