/*
 * Turns menu choices and direct calls into one assign-shortcut dialog at a time. Each way in
 * builds a target from the page shortcuts' files and ends in show(), which destroys the previous
 * dialog, wraps the target in a new model and centres the result on the owner window. The
 * constructor also seats this object in the MIDI links, so that notes reach the dialog through
 * assignDialog() for as long as dialog_ points at one.
 */
#include "ui/remote/AssignShortcutWindow.h"

#include "engine/buttons/ButtonPages.h"
#include "engine/remote/MidiDispatch.h"
#include "engine/remote/PageShortcuts.h"
#include "engine/show/MainState.h"
#include "ui/buttons/frmSequenceShortcuts.h"
#include "ui/remote/frmAssignKeyboardShortcut.h"

#include <memory>

namespace brillor {

AssignShortcutWindow::AssignShortcutWindow(PageShortcuts& shortcuts, ButtonPages& pages, MainState& main,
                                           AssignShortcutPort& port, MidiDispatch& midi,
                                           frmSequenceShortcuts& pageWindow, QWidget& owner)
    : shortcuts_(shortcuts), pages_(pages), main_(main), port_(port), owner_(owner)
{
    menusHeard_ = pageWindow.assignShortcut.subscribe([this](frmSequenceShortcuts::ShortcutOf of, bool midi) {
        if (of == frmSequenceShortcuts::ShortcutOf::Page) {
            // The page menu acts on the page of the tab it was opened on, which need not be shown.
            const std::string& page = pages_.model.pageMenuPage;
            open({}, midi, page.empty() ? pages_.currentPage() : page);
            return;
        }
        // The index counts from 1. With 0, or a number past the page's last button, the name
        // remembered from the press is used and button(i) is not called.
        const int32_t i = pages_.press.pressedButtonIndex;
        const bool listed = i >= 1 && i <= pages_.model.currentPageButtonCount();
        open(listed ? pages_.model.button(i).name : pages_.press.pressedButtonName, midi);
    });
    dialogSeat_ = midi.dialog.take(*this);
}

// The dialog is a child of the owner window, which may live longer than this object, so it is
// deleted here; if it has already gone, dialog_ is null and the delete does nothing.
AssignShortcutWindow::~AssignShortcutWindow() { delete dialog_.data(); }

bool AssignShortcutWindow::assignDialogShown() const { return dialog_ && dialog_->isVisible(); }

void AssignShortcutWindow::assignDialog(const std::string& note, std::string& channel, const std::string& velocity)
{
    // The shift state is handed over by reference, so the dialog works on the shared MainState
    // value and not on a copy.
    if (dialog_)
        dialog_->recieveMidi(note, channel, velocity, main_.wingShiftPressed);
}

frmAssignKeyboardShortcut* AssignShortcutWindow::open(const std::string& button, bool midi)
{
    return open(button, midi, pages_.currentPage());
}

frmAssignKeyboardShortcut* AssignShortcutWindow::open(const std::string& button, bool midi, const std::string& page)
{
    return show(buttonShortcutTarget(shortcuts_.files(), button, midi, page));
}

frmAssignKeyboardShortcut* AssignShortcutWindow::openForPanel(const std::string& name, const std::string& page)
{
    return show(panelShortcutTarget(shortcuts_.files(), name, page));
}

frmAssignKeyboardShortcut* AssignShortcutWindow::show(AssignShortcutTarget target)
{
    // Deleted at once instead of closed, so the old dialog and its model are gone before a new
    // model is built.
    delete dialog_.data();
    auto model = std::make_unique<AssignShortcutModel>(shortcuts_.files(), std::move(target), main_.brillorControlWing, port_);
    dialog_ = new frmAssignKeyboardShortcut(std::move(model), &owner_);
    dialog_->showCentredOn(owner_);
    return dialog_;
}

} // namespace brillor
