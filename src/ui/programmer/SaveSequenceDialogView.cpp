/*
 * Joins the Save Sequence Button dialog to the playbacks, the show and the media output. The
 * object passes itself to controller_ and opener_ as the ports they call back, so requests from
 * the dialog's side end in the private overrides here. The dialog belongs to opener_ and may not
 * exist yet, which is why methods that reach for it test for null. Changes to a playback are
 * followed by syncPlaybackViews() so that the main window shows them.
 */
#include "SaveSequenceDialogView.h"

#include "engine/Context.h"
#include "engine/playback/SequenceFile.h"
#include "engine/programmer/SaveButtonController.h"
#include "engine/show/ShowBackup.h"
#include "engine/show/ShowManager.h"
#include "ui/core/WindowFactories.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/programmer/RegenerationProgressDialog.h"
#include "ui/show/ShowMenus.h"
#include "ui/triggers/VideoOutputWindow.h"

#include <algorithm>
#include <vector>

namespace brillor {

// controller_ must be declared before opener_ in the header, since opener_ is built from it. Both
// receive *this while it is still under construction, so a call back from their constructors could
// reach members that are not built yet.
SaveSequenceDialogView::SaveSequenceDialogView(Context& ctx, frmPlayBackManager& window, ShowManager& shows,
                                               TopBarService& topBar, SequencePageService& pages,
                                               VideoOutputWindow* video)
    : ctx_(ctx), window_(window), shows_(shows), topBar_(topBar), video_(video),
      controller_(SaveButtonServices{ctx.playbackOperations, ctx.show, ctx.prompter, pages, *this, &topBar}),
      opener_(controller_, SequencePreviewServices{PreviewFolders{ctx.programFolder, *this}, this, &ctx.prompter},
              &window)
{
}

// The body runs before the members are destroyed, so the dialog goes while controller_ and opener_
// are still alive.
SaveSequenceDialogView::~SaveSequenceDialogView() { delete opener_.dialog(); }

// The parameter is a copy, so the caller learns the state of the box only from the return value.
bool SaveSequenceDialogView::saveFromDesk(bool fadetimeOverride)
{
    SaveSeqServices s{ctx_.playbackRegistry, ctx_.playbackOperations, ctx_.show, &topBar_, *this};
    SaveSeq_Click(s, fadetimeOverride);
    window_.syncPlaybackViews();
    return fadetimeOverride;
}

bool SaveSequenceDialogView::dialogShown() const
{
    const sequenceProperties* shown = dialog();
    return shown && shown->isVisible();
}

// Acts on a dialog that exists even if it is hidden, as does pressSave(); dialogShown() is the
// test for visibility.
void SaveSequenceDialogView::setDialogName(const std::string& name)
{
    if (sequenceProperties* shown = dialog())
        shown->controller().setNameText(name);
}

void SaveSequenceDialogView::pressSave()
{
    if (sequenceProperties* shown = dialog())
        shown->saveButton_Click();
}

void SaveSequenceDialogView::install(WindowFactories& windows)
{
    // The factory captures this, so the view must outlive any use of the registry entry.
    windows.add("save-sequence", [this]() -> QWidget* {
        // Playback 1 with a sequence of the show's first page when it holds none.
        Context& ctx = ctx_;
        int32_t holder = 0;
        if (ctx.playbackOperations.getCurrentSequence(1, holder).empty()) {
            // The page folder is found by the show file's name without folder and extension:
            // "shows/Tour.x" gives "Tour".
            const std::string show = std::filesystem::path(ctx.show.currentConfigurationFile).stem().string();
            const auto folder = SequenceFile::pageFolder(ctx.programFolder, show, "Page 1");
            std::vector<std::filesystem::path> files;
            std::error_code ec;
            // With the error code a missing folder gives an empty loop instead of an exception,
            // and playback 1 then stays empty.
            for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
                if (entry.path().extension() == ".ASQ")
                    files.push_back(entry.path());
            // Directory order is unspecified; sorting makes the choice repeatable. It goes by
            // text, so "10.ASQ" comes before "2.ASQ".
            std::sort(files.begin(), files.end());
            if (!files.empty()) {
                int32_t doc = 1;
                ctx.playbackRegistry.loadSequenceInDoc(doc, files.front().string(), true, kCrossFadeFromFile, 100);
            }
        }
        // Playback 1 becomes the current one whether or not a sequence was loaded, and the views
        // follow before the dialog opens for it.
        ctx.show.currentPlayback = 1;
        window_.syncPlaybackViews();
        return open(1);
    });
    toolsEntry_ = fillToolsEntry(window_, "mnuSaveSequenceButton", [this] { saveFromDesk(false); });
}

sequenceProperties* SaveSequenceDialogView::open(int32_t playback) { return opener_.open(playback); }

sequenceProperties* SaveSequenceDialogView::openFadeAdjust(int32_t playback, QPoint at)
{
    return opener_.openFadeAdjust(playback, at);
}

sequenceProperties* SaveSequenceDialogView::dialog() const { return opener_.dialog(); }

void SaveSequenceDialogView::refreshPicture(const std::filesystem::path& base)
{
    // An empty text means success; anything else is shown to the operator.
    if (const std::string error = opener_.refreshPicture(base); !error.empty())
        ctx_.prompter.message(error);
}

int32_t SaveSequenceDialogView::rebuildMasterSequences(SequenceRebuilder& rebuilder)
{
    RegenerationProgressDialog progress(&window_);
    // The output timer runs again afterwards only when it ran before.
    struct Around final : RegenerationPort {
        // The timer's state is read here, before clkRefreshSequences_Click() can switch it off. If
        // it was off, a later outputTimer(true) gives true && false and leaves it off.
        Around(Context& c, frmPlayBackManager& w) : ctx(c), window(w), wasRunning(w.outputTimerEnabled()) {}
        void outputTimer(bool on) override { window.setOutputTicksEnabled(on && wasRunning); }
        void backUp() override
        {
            // The operator asked for it: the outcome is told either way.
            ctx.prompter.message(backUpConfiguration(BackupSource::of(ctx)).message());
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

// Without a dialog nothing is saved and the text is empty.
std::string SaveSequenceDialogView::saveSequencePreview(const std::filesystem::path& base)
{
    sequenceProperties* d = opener_.dialog();
    return d ? d->saveSequencePreview(base, false) : std::string();
}

// The dialog is only hidden, not deleted, so opener_ still holds it.
void SaveSequenceDialogView::hide()
{
    if (sequenceProperties* d = opener_.dialog())
        d->hide();
}

// A "Media" event counts when a layer of the output shows its file.
bool SaveSequenceDialogView::mediaShowing(const std::string& baseName) const
{
    // No output means not showing, and so does a result of 0 from the layers.
    return video_ && video_->layers().returnMediaFile(baseName) != 0;
}

// The current preset events and the output's picture as it is now.
const EventCollection& SaveSequenceDialogView::previewEvents() { return *ctx_.presetEvents.eventCollection; }

// Without an output this is a null image, which SequencePreview::paint() leaves out when it comes
// in as the media picture.
QImage SaveSequenceDialogView::mediaFrame() { return video_ ? video_->compositor().snapshot() : QImage(); }

} // namespace brillor
