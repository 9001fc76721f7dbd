#pragma once
// The button pages in the running program: the "Sequence Shortcuts" window in the main
// window's work area with its "Pages" menu, and the button-creation, multi and auto-pilot
// wizards; the show's calls into the pages (loads, a press of the active page's button,
// the currently-playing marks), the button timers' clock and the wing's MIDI notes.

#include "MultiWizardOpener.h"

#include "engine/core/Subscription.h"
#include "ui/buttons/ButtonPagesWindow.h"
#include "ui/buttons/ButtonWizards.h"
#include "ui/buttons/frmSequenceShortcuts.h"

#include <memory>
#include <string>

class QMdiSubWindow;

namespace brillor {

class ButtonPages;
class ButtonTimer;
class Context;
class MainWindowShowHooks;
class MidiNoteOutput;
class TopBar;
class WindowFactories;
class frmPlayBackManager;

struct ButtonPageWindowsParts {
    Context& ctx;
    frmPlayBackManager& window;
    ButtonPages& pages;
    ButtonTimer& buttonTimer;
    MainWindowShowHooks& hooks;
    TopBar& topBar;
    MidiNoteOutput& midi;
};

class ButtonPageWindows final : public MultiWizardOpener, private ButtonPageAsks {
public:
    explicit ButtonPageWindows(ButtonPageWindowsParts parts);
    ~ButtonPageWindows() override;

    void install(WindowFactories& windows);

    frmSequenceShortcuts& window() const { return window_.window(); }
    QMdiSubWindow* frame() const { return window_.frame(); }
    // The wizards; made by install.
    ButtonWizards* wizards() const { return wizards_.get(); }
    void openMultiWizard(const std::string& mode) override;

private:
    // ButtonPageAsks: the page window's questions, answered from the show's state.
    bool wingMode() override;
    UserMode userMode() override;

    ButtonPageWindowsParts p_;
    ButtonPagesWindow window_;
    std::unique_ptr<ButtonWizards> wizards_; // goes before the window it stands over
    // The show's calls into the pages.
    Subscription pageButtonsReload_, activePageButtonPress_, currentlyPlayingRefresh_;
};

} // namespace brillor
