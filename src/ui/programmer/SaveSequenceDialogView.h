#pragma once
// The Save Sequence Button dialog over its rules object: the one opener (which keeps the
// opener's playback across loads), the picture its preview composes from the current preset
// events and the media output, and the Progress window over a rebuild of the MASTER
// shortcuts' sequences. The desk's Save Sequence (on the Tools menu until the desk carries
// its button) records a first step into an empty current playback, then opens the dialog
// for it. Smoke name "save-sequence".

#include "engine/core/Subscription.h"
#include "engine/programmer/DeskSequenceCommands.h"
#include "engine/programmer/SaveButtonController.h"
#include "ui/programmer/sequenceProperties.h"

#include <QPoint>

#include <cstdint>
#include <filesystem>
#include <string>

namespace brillor {

class Context;
class SequencePageService;
class SequenceRebuilder;
class ShowManager;
class TopBarService;
class VideoOutputWindow;
class WindowFactories;
class frmPlayBackManager;

class SaveSequenceDialogView final : SaveButtonWindowPort, PreviewMediaPort, SequencePreviewSource, SaveDialogOpener {
public:
    // video: the media output whose layers and current picture give the preview's media
    // part; null: no media part from the output.
    SaveSequenceDialogView(Context& ctx, frmPlayBackManager& window, ShowManager& shows, TopBarService& topBar,
                           SequencePageService& pages, VideoOutputWindow* video);
    ~SaveSequenceDialogView() override;
    SaveSequenceDialogView(const SaveSequenceDialogView&) = delete;
    SaveSequenceDialogView& operator=(const SaveSequenceDialogView&) = delete;

    void install(WindowFactories& windows);

    // The desk's Save Sequence with the strip's "FADETIME Overide" box; answers the box as
    // the dialog leaves it.
    bool saveFromDesk(bool fadetimeOverride);
    // The dialog shown, its name typed, its Save pressed: the wing's save.
    bool dialogShown() const;
    void setDialogName(const std::string& name);
    void pressSave();

    sequenceProperties* open(int32_t playback);
    // Placed at a button's corner.
    sequenceProperties* openFadeAdjust(int32_t playback, QPoint at);
    sequenceProperties* dialog() const;
    // An existing button picture (base: its path without extension) composed again from
    // the current preset events; a failure is told.
    void refreshPicture(const std::filesystem::path& base);
    // The output timer off and the Progress window up meanwhile; answers how many were
    // rebuilt.
    int32_t rebuildMasterSequences(SequenceRebuilder& rebuilder);

private:
    bool mainWindowMaximised() const override;
    void saveConfiguration() override;
    std::string saveSequencePreview(const std::filesystem::path& base) override;
    void hide() override;
    bool mediaShowing(const std::string& baseName) const override;
    const EventCollection& previewEvents() override;
    QImage mediaFrame() override;
    void openSaveDialog(int32_t playback) override { open(playback); }

    Context& ctx_;
    frmPlayBackManager& window_;
    ShowManager& shows_;
    TopBarService& topBar_;
    VideoOutputWindow* video_;
    SaveButtonController controller_;
    SequencePropertiesOpener opener_;
    Subscription toolsEntry_; // Tools' "Save Sequence Button..."
};

} // namespace brillor
