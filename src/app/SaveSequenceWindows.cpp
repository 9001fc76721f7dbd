/*
 * Passes the save dialog's operations on to one SaveSequenceDialogView held in Parts, and adds two
 * ways in: the window factory "save-sequence", which prepares playback 1 first, and an entry in
 * the Tools menu. The menu entry and the desk's save both run SaveSeq_Click, which calls the free
 * function of that name and then syncs the playback views. The state shared between these calls is
 * fadetimeOveride, set before a desk save and read back after it.
 */
#include "SaveSequenceWindows.h"

#include "engine/Context.h"
#include "engine/playback/SequenceFile.h"
#include "engine/programmer/DeskSequenceCommands.h"
#include "ui/core/WindowFactories.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/programmer/SaveSequenceDialogView.h"
#include "ui/show/ShowMenus.h"

#include <algorithm>
#include <vector>

namespace brillor {

struct SaveSequenceWindows::Parts {
    Parts(Context& c, frmPlayBackManager& w, ShowManager& s, TopBarService& t, SequencePageService& p,
          VideoOutputWindow* v)
        : ctx(c), window(w), topBar(t), view(c, w, s, t, p, v)
    {
    }
    Context& ctx;
    frmPlayBackManager& window;
    TopBarService& topBar;
    SaveSequenceDialogView view;
    Subscription toolsEntry; // Tools' "Save Sequence Button..."
};

SaveSequenceWindows::SaveSequenceWindows(Context& ctx, frmPlayBackManager& window, ShowManager& shows,
                                         TopBarService& topBar, SequencePageService& pages, VideoOutputWindow* video)
    : p_(std::make_unique<Parts>(ctx, window, shows, topBar, pages, video))
{
}

SaveSequenceWindows::~SaveSequenceWindows() = default;

// An in-place save keeps an existing button picture in step with the events it writes.
void SaveSequenceWindows::refreshPreviewPicture(const std::filesystem::path& base) { p_->view.refreshPicture(base); }

sequenceProperties* SaveSequenceWindows::open(int32_t playback) { return p_->view.open(playback); }
sequenceProperties* SaveSequenceWindows::openFadeAdjust(int32_t playback, int x, int y)
{
    return p_->view.openFadeAdjust(playback, QPoint(x, y));
}
sequenceProperties* SaveSequenceWindows::dialog() const { return p_->view.dialog(); }

void SaveSequenceWindows::SaveSeq_Click()
{
    Context& ctx = p_->ctx;
    SaveSeqServices s{ctx.playbackRegistry, ctx.playbackOperations, ctx.show, &p_->topBar, *this};
    // The brillor:: qualifier is needed: unqualified, the name would find this member function and
    // not the free function.
    brillor::SaveSeq_Click(s, fadetimeOveride);
    p_->window.syncPlaybackViews();
}

int32_t SaveSequenceWindows::clkRefreshSequences_Click(SequenceRebuilder& rebuilder)
{
    return p_->view.rebuildMasterSequences(rebuilder);
}

void SaveSequenceWindows::install(WindowFactories& windows)
{
    windows.add("save-sequence", [this]() -> QWidget* {
        // Playback 1 with a sequence of the show's first page when it holds none.
        Context& ctx = p_->ctx;
        int32_t holder = 0;
        // Only an empty playback 1 is filled, so a sequence already there is kept; holder just
        // receives the call's second result and is not read.
        if (ctx.playbackOperations.getCurrentSequence(1, holder).empty()) {
            const std::string show = std::filesystem::path(ctx.show.currentConfigurationFile).stem().string();
            // The stem drops folder and extension, so a configuration file "Shows/Demo.cfg" gives
            // the show name "Demo".
            const auto folder = SequenceFile::pageFolder(ctx.programFolder, show, "Page 1");
            std::vector<std::filesystem::path> files;
            std::error_code ec;
            // With ec passed, a folder that cannot be opened gives an empty range and not an
            // exception, so the dialog still opens. The extension test is case-sensitive: "a.asq"
            // is passed over.
            for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
                if (entry.path().extension() == ".ASQ")
                    files.push_back(entry.path());
            // Directory order is unspecified, so sorting makes the choice repeatable. It goes by
            // characters, not numbers: "10.ASQ" comes before "2.ASQ".
            std::sort(files.begin(), files.end());
            if (!files.empty()) {
                int32_t doc = 1;
                ctx.playbackRegistry.loadSequenceInDoc(doc, files.front().string(), true, kCrossFadeFromFile, 100);
            }
        }
        // Playback 1 becomes current whether or not a file was loaded, and before the views sync.
        ctx.show.currentPlayback = 1;
        p_->window.syncPlaybackViews();
        return open(1);
    });
    // The handler captures this; the subscription is kept in Parts and so goes with this object.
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
    // A dialog can exist while hidden, so both its presence and its visibility count.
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
