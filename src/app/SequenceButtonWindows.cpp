/*
 * Builds the button page window and the page shortcuts and connects them to the services around
 * them. A press on the pages comes in through the seat in pressLinks and is passed by Parts to the
 * page window or its wizards. A fade adjust goes the other way, from the page window to the save
 * dialogs. The page window has to be built first, because the shortcuts, the subscription and the
 * seat all use it.
 */
#include "SequenceButtonWindows.h"

#include "ButtonPageWindows.h"
#include "ButtonPressLinks.h"
#include "SaveSequenceWindows.h"
#include "ShortcutWiring.h"

#include "engine/Context.h"
#include "engine/buttons/ButtonPages.h"
#include "io/remote/MIDIEngine.h"
#include "ui/buttons/ButtonTimer.h"
#include "ui/buttons/frmSequenceShortcuts.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/output/AppLogTickErrors.h"

namespace brillor {

// It answers the pages' presses on the page window and its wizards from its seat.
struct SequenceButtonWindows::Parts : SequenceButtonWindowsParts, PageWindowsPort {
    explicit Parts(SequenceButtonWindowsParts parts) : SequenceButtonWindowsParts(std::move(parts)) {}
    // Goes before the button pages it shows.
    std::unique_ptr<ButtonPageWindows> buttonWindows;
    // Declared after buttonWindows and so destroyed before it, since the shortcuts are handed the
    // page window.
    std::unique_ptr<ShortcutWiring> shortcuts;
    // Both subscriptions are declared last, so they end before the windows their calls reach are
    // destroyed.
    Subscription pressSeat;
    // The page window's "Adjust Fade In and Fade Out Times": the save dialogs' fade window.
    Subscription fadeAdjust;

    void openStartWizard() override
    {
        // The wizards may be null, in which case the request is dropped.
        if (ButtonWizards* wizards = buttonWindows->wizards())
            wizards->openStartWizard();
    }
    void closeMultiWizard() override
    {
        if (ButtonWizards* wizards = buttonWindows->wizards())
            wizards->closeMultiWizard();
    }
    void showSceneList(int32_t index) override { buttonWindows->window().showSceneList(index); }
    void showContextMenu(int32_t index) override { buttonWindows->window().showContextMenu(index); }
};

SequenceButtonWindows::SequenceButtonWindows(SequenceButtonWindowsParts parts)
    : p_(std::make_unique<Parts>(std::move(parts)))
{
    // The handlers below capture this reference; it stays valid because Parts lives on the heap
    // behind p_.
    Parts& p = *p_;
    Context& ctx = p.context;
    // midi here and keyFilter below are dereferenced at once, so neither pointer may be null at
    // construction.
    p.buttonWindows = std::make_unique<ButtonPageWindows>(
        ButtonPageWindowsParts{ctx, p.window, p.buttonPages, p.buttonTimer, p.hooks, p.topBar, *p.midi});
    p.buttonWindows->install(p.windows);
    // An empty timeOfDay leaves the timers' present clock in place.
    if (p.timeOfDay)
        p.buttonPages.timers.clock = p.timeOfDay;
    p.buttonPages.edit.trash = &p.trash;
    p.fadeAdjust = p.buttonWindows->window().openFadeAdjust.subscribe([&p](int32_t playback, QPoint at) {
        p.saveSequence->openFadeAdjust(playback, at.x(), at.y());
    });
    p.shortcuts = std::make_unique<ShortcutWiring>(ShortcutWiringParts{
        ctx, p.buttonPages, *p.keyFilter, p.midiDispatch, p.topBar, p.hotKeys, p.buttonWindows->window(), p.window,
        p.groupPanel,
        [&p] { p.buttonWindows->window().requestRefresh(); },
        [&p](const std::string& text) { p.tickErrors.logError(text); }});
    p.shortcuts->install(p.windows);
    p.shortcuts->status = [&p](const std::string& text) { p.window.showStatusText(text); };
    // Taken last, as the overrides dereference buttonWindows without a check.
    p.pressSeat = p.pressLinks.pageWindowSeat.take(p);
}

SequenceButtonWindows::~SequenceButtonWindows() = default;

ButtonPageWindows& SequenceButtonWindows::buttonWindows() { return *p_->buttonWindows; }
ShortcutWiring& SequenceButtonWindows::shortcuts() { return *p_->shortcuts; }

} // namespace brillor
