#pragma once
// The Save Sequence Button dialog over its rules object: the one opener (which keeps the
// opener's playback across loads), the picture its preview composes from the current preset
// events and the media output, and the Progress window over a rebuild of the MASTER
// shortcuts' sequences.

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
class frmPlayBackManager;

class SaveSequenceDialogView final : SaveButtonWindowPort, PreviewMediaPort, SequencePreviewSource {
public:
    // video: the media output whose layers and current picture give the preview's media
    // part; null: no media part from the output.
    SaveSequenceDialogView(Context& ctx, frmPlayBackManager& window, ShowManager& shows, TopBarService& topBar,
                           SequencePageService& pages, VideoOutputWindow* video);
    ~SaveSequenceDialogView() override;
    SaveSequenceDialogView(const SaveSequenceDialogView&) = delete;
    SaveSequenceDialogView& operator=(const SaveSequenceDialogView&) = delete;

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

    Context& ctx_;
    frmPlayBackManager& window_;
    ShowManager& shows_;
    VideoOutputWindow* video_;
    SaveButtonController controller_;
    SequencePropertiesOpener opener_;
};

} // namespace brillor
