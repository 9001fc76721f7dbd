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

void saveByDialog(PlaybackWindowAdapter* adapter)
{
    try {
        adapter->saveSequence(false, adapter->myPlaybackNumber(), "", 0, "", false);
    } catch (const std::exception& e) {
        adapter->playback().context().prompter.message(e.what());
    }
}

} // namespace

void usePlaybackControlViews(frmPlayBackManager& window)
{
    window.setPlaybackViewFactory([](PlaybackWindow& w) -> QWidget* {
        auto* adapter = dynamic_cast<PlaybackWindowAdapter*>(&w);
        if (!adapter)
            return nullptr;
        auto* view = new frmPlayBackControl(adapter->playback());
        view->loadSequenceCommand = [adapter] { adapter->loadSequence(); };
        view->saveChangesCommand = [adapter] { saveByDialog(adapter); };
        return view;
    });
    window.setPlaybackViewRefresher([](QWidget& content) {
        if (auto* view = qobject_cast<frmPlayBackControl*>(&content))
            view->tickRefresh();
    });
}

PlaybackControlViews::PlaybackControlViews(frmPlayBackManager& window, PlaybackRegistry& registry,
                                           PlaybackOperations& operations)
    : window_(window), registry_(registry), operations_(operations)
{
    usePlaybackControlViews(window);
    window.setPlaybackViewFactory([this](PlaybackWindow& w) -> QWidget* { return makeView(w); });
    operations_.views = this;
    // The window that becomes active is the current playback, in its active colour.
    activation_ = QObject::connect(window.mdiArea(), &QMdiArea::subWindowActivated, &window, [this](QMdiSubWindow* sub) {
        if (!sub)
            return;
        if (auto* view = qobject_cast<frmPlayBackControl*>(sub->widget()))
            view->activate();
    });
}

PlaybackControlViews::~PlaybackControlViews()
{
    if (operations_.views == this)
        operations_.views = nullptr;
    QObject::disconnect(activation_);
    // The views stay with the main window: they no longer call back here.
    usePlaybackControlViews(window_);
    for (int32_t position = 1; window_.playbackView(position); ++position)
        if (auto* view = qobject_cast<frmPlayBackControl*>(window_.playbackView(position)->widget())) {
            view->clearSequenceCommand = nullptr;
            view->saveChangesCommand = nullptr;
            view->activated = nullptr;
            view->captionChanged = nullptr;
            view->loadShortcut = nullptr;
            view->entryRunning = nullptr;
            view->masterShortcutsRecolour = nullptr;
            view->deleteShortcut = nullptr;
            view->renameShortcut = nullptr;
            view->viewPresetData = nullptr;
            view->keyDown = nullptr;
            view->keyUp = nullptr;
            view->editCommand = nullptr;
            view->motionfadeChanged = nullptr;
        }
}

frmPlayBackControl* PlaybackControlViews::makeView(PlaybackWindow& w)
{
    auto* adapter = dynamic_cast<PlaybackWindowAdapter*>(&w);
    if (!adapter)
        return nullptr;
    auto* view = new frmPlayBackControl(adapter->playback());
    view->loadSequenceCommand = [adapter] { adapter->loadSequence(); };
    view->saveChangesCommand = [this, adapter] {
        if (saveChanges)
            saveChanges(adapter->myPlaybackNumber());
        else
            saveByDialog(adapter);
    };
    view->clearSequenceCommand = [this] {
        if (clearSequence)
            clearSequence();
    };
    view->activated = [this, adapter] {
        if (CurrentPlaybackCaption* desk = registry_.deskCaption.get())
            desk->refreshCurrentPlaybackCaption();
        resetBackColor();
        if (playbackActivated)
            playbackActivated(adapter->myPlaybackNumber());
    };
    view->captionChanged = [this, adapter](const std::string& caption) {
        adapter->setWindowCaption(caption);
        window_.syncPlaybackViews(); // the frame shows it at once
    };
    view->loadShortcut = [this](const std::string& entry) {
        loadShortcutSequence(registry_, operations_, registry_.programFolder(), entry);
        window_.syncPlaybackViews();
    };
    view->entryRunning = [this](const std::string& entry) {
        int32_t chaser = 0;
        return registry_.returnIfFilenameIsRunning(entry, chaser);
    };
    view->masterShortcutsRecolour = [this](const std::string& entry) {
        if (masterShortcutsRecolour)
            masterShortcutsRecolour(entry);
    };
    view->deleteShortcut = [this, adapter](const std::string& entry) {
        Playback& p = adapter->playback();
        if (trash)
            deleteShortcutFile(p.context().prompter, *trash, registry_.programFolder(), entry);
        operations_.refreshShortcuts(adapter->myPlaybackNumber());
    };
    view->renameShortcut = [this](const std::string& entry) {
        if (renameShortcut && !entry.empty())
            renameShortcut(entry);
    };
    view->viewPresetData = [this](const std::string& entry) {
        if (viewPresetData && !entry.empty())
            viewPresetData(entry);
    };
    view->openKeypad = [this, view](int32_t row, int32_t column, QPoint at) {
        GridKeypadPort* pad = keypad.get();
        return pad && pad->openKeypad(*view, row, column, at);
    };
    view->keyDown = [this](int key, int shift) {
        if (keyDown)
            keyDown(key, shift);
    };
    view->keyUp = [this](int key, int shift) {
        if (keyUp)
            keyUp(key, shift);
    };
    // The command cell opens the Command Builder the way every caller does.
    view->editCommand = [this] { operations_.ShowEditCommandDialog(); };
    // This window's playback, which need not be the current one.
    view->motionfadeChanged = [this, adapter](bool value) {
        operations_.setUseMotionfade(adapter->myPlaybackNumber(), value);
    };
    view->loadShortcutsOnFrame(collectShortcutCandidates(registry_.programFolder(), registry_.show()));
    return view;
}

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

void PlaybackControlViews::loadShortcutsOnFrame(PlaybackWindow& w, const std::vector<ShortcutCandidate>& candidates)
{
    if (frmPlayBackControl* view = control(w))
        view->loadShortcutsOnFrame(candidates);
}

bool PlaybackControlViews::checkForShortcut(PlaybackWindow& w, const std::string& entry, bool play)
{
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
    if (editCommand)
        editCommand();
}

void PlaybackControlViews::resetBackColor()
{
    window_.resetBackColor();
    for (int32_t position = 1; window_.playbackView(position); ++position)
        if (auto* view = qobject_cast<frmPlayBackControl*>(window_.playbackView(position)->widget()))
            view->setBackColour(PlaybackWindowLayout::kBackColour);
}

void PlaybackControlViews::showMenu(PlaybackWindow& w)
{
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
