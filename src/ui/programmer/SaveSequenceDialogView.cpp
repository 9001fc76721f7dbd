#include "SaveSequenceDialogView.h"

#include "engine/Context.h"
#include "engine/programmer/SaveButtonController.h"
#include "engine/show/ShowBackup.h"
#include "engine/show/ShowManager.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/programmer/RegenerationProgressDialog.h"
#include "ui/triggers/VideoOutputWindow.h"

namespace brillor {

SaveSequenceDialogView::SaveSequenceDialogView(Context& ctx, frmPlayBackManager& window, ShowManager& shows,
                                               TopBarService& topBar, SequencePageService& pages,
                                               VideoOutputWindow* video)
    : ctx_(ctx), window_(window), shows_(shows), video_(video),
      controller_(SaveButtonServices{ctx.playbackOperations, ctx.show, ctx.prompter, pages, *this, &topBar}),
      opener_(controller_, SequencePreviewServices{PreviewFolders{ctx.programFolder, *this}, this, &ctx.prompter},
              &window)
{
}

SaveSequenceDialogView::~SaveSequenceDialogView() { delete opener_.dialog(); }

sequenceProperties* SaveSequenceDialogView::open(int32_t playback) { return opener_.open(playback); }

sequenceProperties* SaveSequenceDialogView::openFadeAdjust(int32_t playback, QPoint at)
{
    return opener_.openFadeAdjust(playback, at);
}

sequenceProperties* SaveSequenceDialogView::dialog() const { return opener_.dialog(); }

void SaveSequenceDialogView::refreshPicture(const std::filesystem::path& base)
{
    if (const std::string error = opener_.refreshPicture(base); !error.empty())
        ctx_.prompter.message(error);
}

int32_t SaveSequenceDialogView::rebuildMasterSequences(SequenceRebuilder& rebuilder)
{
    RegenerationProgressDialog progress(&window_);
    // The output timer runs again afterwards only when it ran before.
    struct Around final : RegenerationPort {
        Around(Context& c, frmPlayBackManager& w) : ctx(c), window(w), wasRunning(w.outputTimerEnabled()) {}
        void outputTimer(bool on) override { window.setOutputTimerEnabled(on && wasRunning); }
        void backUp() override
        {
            const BackupReport report = backUpConfiguration(BackupSource::of(ctx));
            if (!report.succeeded() && !report.refused)
                ctx.prompter.message(report.message());
        }
        Context& ctx;
        frmPlayBackManager& window;
        const bool wasRunning;
    } around(ctx_, window_);
    RegenerationServices s{ctx_.show, ctx_.prompter, ctx_.programFolder, rebuilder, progress, around};
    return clkRefreshSequences_Click(s);
}

bool SaveSequenceDialogView::mainWindowMaximised() const { return window_.isMaximized(); }

void SaveSequenceDialogView::saveConfiguration() { shows_.saveConfiguration(false, false, false); }

std::string SaveSequenceDialogView::saveSequencePreview(const std::filesystem::path& base)
{
    sequenceProperties* d = opener_.dialog();
    return d ? d->saveSequencePreview(base, false) : std::string();
}

void SaveSequenceDialogView::hide()
{
    if (sequenceProperties* d = opener_.dialog())
        d->hide();
}

// A "Media" event counts when a layer of the output shows its file.
bool SaveSequenceDialogView::mediaShowing(const std::string& baseName) const
{
    return video_ && video_->layers().returnMediaFile(baseName) != 0;
}

// The current preset events and the output's picture as it is now.
const EventCollection& SaveSequenceDialogView::previewEvents() { return *ctx_.presetEvents.eventCollection; }

QImage SaveSequenceDialogView::mediaFrame() { return video_ ? video_->compositor().snapshot() : QImage(); }

} // namespace brillor
