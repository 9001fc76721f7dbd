#include "SaveSequenceWindows.h"

#include "engine/Context.h"
#include "engine/playback/SequenceFile.h"
#include "engine/programmer/DeskSequenceCommands.h"
#include "engine/programmer/SaveButtonController.h"
#include "engine/programmer/SequencePageService.h"
#include "engine/show/ShowBackup.h"
#include "engine/show/ShowManager.h"
#include "ui/programmer/RegenerationProgressDialog.h"
#include "ui/core/WindowFactories.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/programmer/sequenceProperties.h"
#include "ui/show/ShowMenus.h"
#include "ui/triggers/VideoOutputWindow.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <vector>

namespace brillor {

struct SaveSequenceWindows::Parts final : SaveButtonWindowPort, PreviewMediaPort, SequencePreviewSource {
    Parts(Context& c, frmPlayBackManager& w, ShowManager& s, TopBarService& t, SequencePageService& p,
          VideoOutputWindow* v)
        : ctx(c), window(w), shows(s), topBar(t), pages(p), video(v),
          controller(SaveButtonServices{ctx.playbackOperations, ctx.show, ctx.prompter, pages, *this, &topBar}),
          opener(controller, SequencePreviewServices{PreviewFolders{ctx.programFolder, *this}, this, &ctx.prompter},
                 &window)
    {
    }
    bool mainWindowMaximised() const override { return window.isMaximized(); }
    void saveConfiguration() override { shows.saveConfiguration(false, false, false); }
    std::string saveSequencePreview(const std::filesystem::path& base) override
    {
        sequenceProperties* d = opener.dialog();
        return d ? d->saveSequencePreview(base, false) : std::string();
    }
    void hide() override
    {
        if (sequenceProperties* d = opener.dialog())
            d->hide();
    }
    // A "Media" event counts when a layer of the output shows its file.
    bool mediaShowing(const std::string& baseName) const override
    {
        return video && video->layers().returnMediaFile(baseName) != 0;
    }
    // SequencePreviewSource: the current preset events and the output's picture as it is now.
    const EventCollection& previewEvents() override { return *ctx.presetEvents.eventCollection; }
    QImage mediaFrame() override { return video ? video->compositor().snapshot() : QImage(); }
    Context& ctx;
    frmPlayBackManager& window;
    ShowManager& shows;
    TopBarService& topBar;
    SequencePageService& pages;
    VideoOutputWindow* video;
    SaveButtonController controller;
    SequencePropertiesOpener opener;
    Subscription toolsEntry; // Tools' "Save Sequence Button..."
};

SaveSequenceWindows::SaveSequenceWindows(Context& ctx, frmPlayBackManager& window, ShowManager& shows,
                                         TopBarService& topBar, SequencePageService& pages, VideoOutputWindow* video)
    : p_(std::make_unique<Parts>(ctx, window, shows, topBar, pages, video))
{
}

// An in-place save keeps an existing button picture in step with the events it writes.
void SaveSequenceWindows::refreshPreviewPicture(const std::filesystem::path& base)
{
    if (const std::string error = p_->opener.refreshPicture(base); !error.empty())
        p_->ctx.prompter.message(error);
}

SaveSequenceWindows::~SaveSequenceWindows()
{
    if (sequenceProperties* d = p_->opener.dialog())
        delete d;
}

sequenceProperties* SaveSequenceWindows::open(int32_t playback) { return p_->opener.open(playback); }
sequenceProperties* SaveSequenceWindows::openFadeAdjust(int32_t playback, int x, int y)
{
    return p_->opener.openFadeAdjust(playback, QPoint(x, y));
}
sequenceProperties* SaveSequenceWindows::dialog() const { return p_->opener.dialog(); }

void SaveSequenceWindows::SaveSeq_Click()
{
    Context& ctx = p_->ctx;
    SaveSeqServices s{ctx.playbackRegistry, ctx.playbackOperations, ctx.show, &p_->topBar, *this};
    brillor::SaveSeq_Click(s, fadetimeOveride);
    p_->window.syncPlaybackViews();
}

int32_t SaveSequenceWindows::clkRefreshSequences_Click(SequenceRebuilder& rebuilder)
{
    Context& ctx = p_->ctx;
    frmPlayBackManager& window = p_->window;
    RegenerationProgressDialog progress(&window);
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
    } around(ctx, window);
    RegenerationServices s{ctx.show, ctx.prompter, ctx.programFolder, rebuilder, progress, around};
    return brillor::clkRefreshSequences_Click(s);
}

void SaveSequenceWindows::install(WindowFactories& windows)
{
    windows.add("save-sequence", [this]() -> QWidget* {
        // Playback 1 with a sequence of the show's first page when it holds none.
        Context& ctx = p_->ctx;
        int32_t holder = 0;
        if (ctx.playbackOperations.getCurrentSequence(1, holder).empty()) {
            const std::string show = std::filesystem::path(ctx.show.currentConfigurationFile).stem().string();
            const auto folder = SequenceFile::pageFolder(ctx.programFolder, show, "Page 1");
            std::vector<std::filesystem::path> files;
            std::error_code ec;
            for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
                if (entry.path().extension() == ".ASQ")
                    files.push_back(entry.path());
            std::sort(files.begin(), files.end());
            if (!files.empty()) {
                int32_t doc = 1;
                ctx.playbackRegistry.loadSequenceInDoc(doc, files.front().string(), true, kCrossFadeFromFile, 100);
            }
        }
        ctx.show.currentPlayback = 1;
        p_->window.syncPlaybackViews();
        return open(1);
    });
    p_->toolsEntry = fillToolsEntry(p_->window, "mnuSaveSequenceButton", [this] { SaveSeq_Click(); });
}

bool SaveSequenceWindows::saveFromDesk(bool fadetimeOverride)
{
    fadetimeOveride = fadetimeOverride;
    SaveSeq_Click();
    return fadetimeOveride;
}

bool SaveSequenceWindows::saveDialogShown() const
{
    const sequenceProperties* shown = dialog();
    return shown && shown->isVisible();
}

void SaveSequenceWindows::setSaveDialogName(const std::string& name)
{
    if (sequenceProperties* shown = dialog())
        shown->controller().setNameText(name);
}

void SaveSequenceWindows::pressSaveDialogSave()
{
    if (sequenceProperties* shown = dialog())
        shown->saveButton_Click();
}

} // namespace brillor
