#pragma once
// "Assign Keyboard Shortcut" over the page shortcuts' files (the show's, read at each open): opened from the button and
// page menus of the button page, for a MIDI note of a Group Submaster panel control, or by
// a wing note; one at a time, a fresh one each time, centred on the main window. While it
// is shown the MIDI chain hands it every message first (it is seated in the chain's links
// while it lives).

#include "engine/core/Subscription.h"
#include "engine/remote/AssignShortcutModel.h"
#include "engine/remote/MidiDispatchPorts.h"
#include "ui/remote/frmAssignKeyboardShortcut.h"

#include <QPointer>

#include <string>

class QWidget;

namespace brillor {

class ButtonPages;
struct MainState;
class MidiDispatch;
class PageShortcuts;
class frmSequenceShortcuts;

class AssignShortcutWindow final : private MidiAssignDialogPort {
public:
    // port answers the dialog's saves; owner is the window it centres on and stands over.
    AssignShortcutWindow(PageShortcuts& shortcuts, ButtonPages& pages, MainState& main, AssignShortcutPort& port,
                         MidiDispatch& midi, frmSequenceShortcuts& pageWindow, QWidget& owner);
    ~AssignShortcutWindow() override;
    AssignShortcutWindow(const AssignShortcutWindow&) = delete;
    AssignShortcutWindow& operator=(const AssignShortcutWindow&) = delete;

    // For a button of the page shown, or for the page when button is empty.
    frmAssignKeyboardShortcut* open(const std::string& button, bool midi);
    // The same for a button, or the page itself, of the named page.
    frmAssignKeyboardShortcut* open(const std::string& button, bool midi, const std::string& page);
    // The MIDI dialog for a Group Submaster panel control by its assignment name ("Sub,1",
    // "GrandMMAASSTTEERR,0" ...) on a page: its note as stored, no trigger kept.
    frmAssignKeyboardShortcut* openForPanel(const std::string& name, const std::string& page);
    frmAssignKeyboardShortcut* window() const { return dialog_; }

private:
    bool assignDialogShown() const override;
    void assignDialog(const std::string& note, std::string& channel, const std::string& velocity) override;
    frmAssignKeyboardShortcut* show(AssignShortcutTarget target);

    PageShortcuts& shortcuts_;
    ButtonPages& pages_;
    MainState& main_;
    AssignShortcutPort& port_;
    QWidget& owner_;
    QPointer<frmAssignKeyboardShortcut> dialog_;
    Subscription menusHeard_; // the button and page menus' shortcut entries
    Subscription dialogSeat_; // in the MIDI chain's links
};

} // namespace brillor
