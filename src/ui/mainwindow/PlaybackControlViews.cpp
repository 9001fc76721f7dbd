/*
 * Joins the engine's playback windows to their Qt views in both directions. makeView gives a
 * playback its frmPlayBackControl and a ViewLinks, through which the view's requests reach
 * PlaybackControlViews and go on to the operations, the registry or a notice. The engine's
 * requests arrive through operations_.views and find their view by control(). The main window
 * keeps the views beyond this object's life, so the destructor cuts both directions and leaves
 * links that answer from the playback alone.
 */
#include "ui/mainwindow/PlaybackControlViews.h"

#include "engine/core/Trash.h"
#include "engine/mainwindow/CurrentPlaybackCaption.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/mainwindow/PlaybackWindowAdapter.h"
#include "engine/mainwindow/ShortcutSequenceCommands.h"
#include "engine/playback/PlaybackWindowLayout.h"
#include "engine/playback/Playback.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/playback/frmPlayBackControl.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace brillor {

namespace {

// A std::exception from the save ends as a message to the operator instead of travelling on into
// the view that asked.
void saveByDialog(PlaybackWindowAdapter* adapter)
{
    try {
        adapter->saveSequence(false, adapter->myPlaybackNumber(), "", 0, "", false);
    } catch (const std::exception& e) {
        adapter->playback().context().prompter.message(e.what());
    }
}

// What one playback window asks of the program, answered by the main window's views while
// they are up (`views`), else by its playback alone. A child of its window, so it goes with it.
class ViewLinks final : public QObject, public PlaybackControlPort {
public:
    // The view is the QObject parent and so deletes this object. seat_ is declared last, so the
    // view's program seat is taken only after the other members are set.
    ViewLinks(PlaybackControlViews* views, PlaybackWindowAdapter& adapter, frmPlayBackControl& view)
        : QObject(&view), views(views), adapter_(adapter), view_(view), seat_(view.program.take(*this))
    {
    }

    // The views that answer; null once they have gone.
    PlaybackControlViews* views;

    void loadSequence() override { adapter_.loadSequence(); }
    void saveChanges() override
    {
        // A notice without subscribers would drop the request silently, so having views is not
        // enough to choose this branch.
        if (views && views->saveChanges.subscriberCount() > 0)
            views->saveChanges.raise(adapter_.myPlaybackNumber());
        else
            saveByDialog(&adapter_);
    }
    void clearSequence() override
    {
        if (views)
            views->clearSequence.raise();
    }
    void activated() override
    {
        if (views)
            views->activated(adapter_);
    }
    void captionChanged(const std::string& caption) override
    {
        if (views)
            views->captionChanged(adapter_, caption);
    }
    void loadShortcut(const std::string& entry) override
    {
        if (views)
            views->loadShortcut(entry);
    }
    bool entryRunning(const std::string& entry) override { return views && views->entryRunning(entry); }
    void masterShortcutsRecolour(const std::string& entry) override
    {
        if (views)
            views->masterShortcutsRecolour.raise(entry);
    }
    void deleteShortcut(const std::string& entry) override
    {
        if (views)
            views->deleteShortcut(adapter_, entry);
    }
    void renameShortcut(const std::string& entry) override
    {
        if (views && !entry.empty())
            views->renameShortcut.raise(entry);
    }
    void viewPresetData(const std::string& entry) override
    {
        if (views && !entry.empty())
            views->viewPresetData.raise(entry);
    }
    void keyDown(int key, int shift) override
    {
        if (views)
            views->keyDown.raise(key, shift);
    }
    void keyUp(int key, int shift) override
    {
        if (views)
            views->keyUp.raise(key, shift);
    }
    void motionfadeChanged(bool on) override
    {
        // With views the operations make the change; without them the flag is written straight to
        // the playback.
        if (views)
            views->motionfadeChanged(adapter_, on);
        else
            adapter_.playback().useMotionfade = on;
    }
    void editCommand() override
    {
        if (views)
            views->openCommandOfStep();
    }
    bool openKeypad(int32_t row, int32_t column, QPoint globalPos) override
    {
        // No views, no seated keypad and a keypad that declines all give false, which leaves the
        // cell to be edited in place.
        GridKeypadPort* pad = views ? views->keypad.get() : nullptr;
        return pad && pad->openKeypad(view_, row, column, globalPos);
    }

private:
    PlaybackWindowAdapter& adapter_;
    frmPlayBackControl& view_;
    Subscription seat_;
};

} // namespace

// Works without a PlaybackControlViews: the links get null views. For a window that is not a
// PlaybackWindowAdapter the factory returns null, and the main window shows a label with the
// caption instead.
void usePlaybackControlViews(frmPlayBackManager& window)
{
    window.setPlaybackViewFactory([](PlaybackWindow& w) -> QWidget* {
        auto* adapter = dynamic_cast<PlaybackWindowAdapter*>(&w);
        if (!adapter)
            return nullptr;
        auto* view = new frmPlayBackControl(adapter->playback());
        // Not leaked: the view owns it as its QObject parent.
        new ViewLinks(nullptr, *adapter, *view);
        return view;
    });
    // Called for visible windows at each sync of the views; a plain label fails the cast and is
    // skipped.
    window.setPlaybackViewRefresher([](QWidget& content) {
        if (auto* view = qobject_cast<frmPlayBackControl*>(&content))
            view->tickRefresh();
    });
}

PlaybackControlViews::PlaybackControlViews(frmPlayBackManager& window, PlaybackRegistry& registry,
                                           PlaybackOperations& operations)
    : window_(window), registry_(registry), operations_(operations)
{
    // Installs the refresher, which stays, and a factory that the next line replaces. The main
    // window calls the factory only for windows without a view, so views made before this point
    // keep their null links.
    usePlaybackControlViews(window);
    window.setPlaybackViewFactory([this](PlaybackWindow& w) -> QWidget* { return makeView(w); });
    operations_.views = this;
    // The window that becomes active is the current playback, in its active colour.
    activation_ = QObject::connect(window.mdiArea(), &QMdiArea::subWindowActivated, &window, [this](QMdiSubWindow* sub) {
        // Qt also sends this signal with null when no subwindow is active any more.
        if (!sub)
            return;
        if (auto* view = qobject_cast<frmPlayBackControl*>(sub->widget()))
            view->activate();
    });
}

PlaybackControlViews::~PlaybackControlViews()
{
    // Another instance may have put itself here since; its pointer must survive.
    if (operations_.views == this)
        operations_.views = nullptr;
    // The connection's context is the main window, which lives on, so Qt would not drop it when
    // this object goes and the slot would use a dead this.
    QObject::disconnect(activation_);
    // The views stay with the main window: they no longer call back here.
    usePlaybackControlViews(window_);
    // Positions count from 1, and playbackView gives null past the last one, which ends the loop.
    for (int32_t position = 1; window_.playbackView(position); ++position)
        if (auto* view = qobject_cast<frmPlayBackControl*>(window_.playbackView(position)->widget()))
            if (auto* links = dynamic_cast<ViewLinks*>(view->program.get()))
                links->views = nullptr;
}

frmPlayBackControl* PlaybackControlViews::makeView(PlaybackWindow& w)
{
    auto* adapter = dynamic_cast<PlaybackWindowAdapter*>(&w);
    if (!adapter)
        return nullptr;
    auto* view = new frmPlayBackControl(adapter->playback());
    new ViewLinks(this, *adapter, *view);
    view->loadShortcutsOnFrame(collectShortcutCandidates(registry_.programFolder(), registry_.show()));
    return view;
}

void PlaybackControlViews::activated(PlaybackWindowAdapter& adapter)
{
    if (CurrentPlaybackCaption* desk = registry_.deskCaption.get())
        desk->refreshCurrentPlaybackCaption();
    // Puts all playback views back to the resting colour, the activated one included, before the
    // listeners hear the number.
    resetBackColor();
    playbackActivated.raise(adapter.myPlaybackNumber());
}

void PlaybackControlViews::captionChanged(PlaybackWindowAdapter& adapter, const std::string& caption)
{
    // The adapter takes the caption first, because the sync below compares it with the title last
    // shown and rewrites the frame only on a difference.
    adapter.setWindowCaption(caption);
    window_.syncPlaybackViews(); // the frame shows it at once
}

void PlaybackControlViews::loadShortcut(const std::string& entry)
{
    loadShortcutSequence(registry_, operations_, registry_.programFolder(), entry);
    // Brings the views in line with the registry now instead of after the next output tick.
    window_.syncPlaybackViews();
}

bool PlaybackControlViews::entryRunning(const std::string& entry) const
{
    // The call needs somewhere to put the chaser number; only its yes or no is used here.
    int32_t chaser = 0;
    return registry_.returnIfFilenameIsRunning(entry, chaser);
}

void PlaybackControlViews::deleteShortcut(PlaybackWindowAdapter& adapter, const std::string& entry)
{
    Playback& p = adapter.playback();
    if (trash)
        deleteShortcutFile(p.context().prompter, *trash, registry_.programFolder(), entry);
    // Runs whether or not a file was deleted, also when there is no trash.
    operations_.refreshShortcuts(adapter.myPlaybackNumber());
}

// The command cell opens the Command Builder the way every caller does.
void PlaybackControlViews::openCommandOfStep() { operations_.ShowEditCommandDialog(); }

// This window's playback, which need not be the current one.
void PlaybackControlViews::motionfadeChanged(PlaybackWindowAdapter& adapter, bool on)
{
    operations_.setUseMotionfade(adapter.myPlaybackNumber(), on);
}

// Finds the window by address, since registry and main window share the same positions. A window
// added since the last sync has no view yet, so one sync is made before looking again. Null also
// comes back when the window is not in the registry or its content is a plain label.
frmPlayBackControl* PlaybackControlViews::control(const PlaybackWindow& w) const
{
    for (int32_t position = 1; position <= registry_.DocumentCount(); ++position) {
        if (&registry_.window(position) != &w)
            continue;
        if (!window_.playbackView(position))
            window_.syncPlaybackViews();
        QMdiSubWindow* sub = window_.playbackView(position);
        return sub ? qobject_cast<frmPlayBackControl*>(sub->widget()) : nullptr;
    }
    return nullptr;
}

// Like the other calls from the engine below, it does nothing for a window without a view.
void PlaybackControlViews::loadShortcutsOnFrame(PlaybackWindow& w, const std::vector<ShortcutCandidate>& candidates)
{
    if (frmPlayBackControl* view = control(w))
        view->loadShortcutsOnFrame(candidates);
}

bool PlaybackControlViews::checkForShortcut(PlaybackWindow& w, const std::string& entry, bool play)
{
    // Without a view the answer is false.
    frmPlayBackControl* view = control(w);
    return view && view->checkForShortcut(entry, play);
}

void PlaybackControlViews::checkActivePlaybacks(PlaybackWindow& w, const std::string& entry)
{
    if (frmPlayBackControl* view = control(w))
        view->checkActivePlaybacks(entry);
}

void PlaybackControlViews::displaySequenceData(PlaybackWindow& w)
{
    if (frmPlayBackControl* view = control(w))
        view->displaySequenceData();
}

void PlaybackControlViews::showEditCommandDialog()
{
    // Opens nothing itself: the dialog belongs to whoever subscribes.
    editCommand.raise();
}

void PlaybackControlViews::resetBackColor()
{
    // The main window repaints the palette of whatever content its views hold, labels included;
    // the loop then sets the playback controls' own colour.
    window_.resetBackColor();
    for (int32_t position = 1; window_.playbackView(position); ++position)
        if (auto* view = qobject_cast<frmPlayBackControl*>(window_.playbackView(position)->widget()))
            view->setBackColour(PlaybackWindowLayout::kBackColour);
}

void PlaybackControlViews::showMenu(PlaybackWindow& w)
{
    // A playback shown just now gets its view and visibility before it is looked up.
    window_.syncPlaybackViews();
    frmPlayBackControl* view = control(w);
    if (!view)
        return;
    // The operator asked for this playback's menu: its window comes forward, over the pages too.
    window_.bringPlaybackViewForward(qobject_cast<QMdiSubWindow*>(view->parentWidget()));
    view->setFocus();
    view->showMenu();
}

} // namespace brillor
