#pragma once
// The Save Sequence Button dialog in the running program: its rules object (which keeps
// the opener's playback across loads), the one opener, the desk's Save Sequence command on
// the Tools menu until the desk carries its button, and the smoke name "save-sequence".

#include "SaveDialogPort.h"

#include "engine/programmer/DeskSequenceCommands.h"

#include <cstdint>
#include <filesystem>
#include <memory>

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

class SaveSequenceWindows final : public SaveDialogPort, private SaveDialogOpener {
public:
    // video: the media output whose layers and current picture give the preview's media
    // part; null: no media part from the output.
    SaveSequenceWindows(Context& ctx, frmPlayBackManager& window, ShowManager& shows, TopBarService& topBar,
                        SequencePageService& pages, VideoOutputWindow* video = nullptr);
    ~SaveSequenceWindows();

    void install(WindowFactories& windows);
    // The desk's Save Sequence: records a first step into an empty current playback, then
    // opens the dialog for it.
    void SaveSeq_Click();
    // Every opener goes through here.
    // Recomposes an existing button picture (base: its path without extension) from the
    // current preset events before an in-place save writes them away.
    void refreshPreviewPicture(const std::filesystem::path& base) override;
    bool saveFromDesk(bool fadetimeOverride) override;
    bool saveDialogShown() const override;
    void setSaveDialogName(const std::string& name) override;
    void pressSaveDialogSave() override;
    sequenceProperties* open(int32_t playback);
    // The button pages' fade adjust of a button's playback, placed at the button's corner.
    sequenceProperties* openFadeAdjust(int32_t playback, int x, int y);
    sequenceProperties* dialog() const;
    // Rebuilds every sequence assigned to a MASTER shortcut with the rebuilder, the output
    // timer off and the Progress window up meanwhile. Answers how many were rebuilt.
    int32_t clkRefreshSequences_Click(SequenceRebuilder& rebuilder);

    // The strip's "FADETIME Overide" box until the desk carries it.
    bool fadetimeOveride = false;

private:
    // Save Sequence opens the dialog for its playback.
    void openSaveDialog(int32_t playback) override { open(playback); }
    struct Parts;
    std::unique_ptr<Parts> p_;
};

} // namespace brillor
