/*
 * Opens the patch and channel properties dialogs and tracks each through a QPointer, which goes
 * null once a closed dialog has deleted itself. Opening the patch or the properties dialog
 * replaces the one before, while the configuration and start channel views reuse an open patch
 * dialog. Of the two menu entries, one only raises a notice and the other opens the configuration
 * view directly.
 */
#include "ui/patch/PatchDialogWindows.h"

#include "engine/show/ShowContext.h"
#include "ui/show/ShowMenus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace brillor {

PatchDialogWindows::PatchDialogWindows(ShowContext& ctx, FixtureAnalyses& analyses, NewWhat::Services services,
                                       QWidget& parent)
    : ctx_(ctx), analyses_(analyses), services_(services), parent_(parent)
{
}

// The entries' handlers capture this but are connected with the menu as context, so the entries
// have to be deleted here. Whatever its parent has already deleted is null by now, and deleting
// null does nothing.
PatchDialogWindows::~PatchDialogWindows()
{
    delete patchEntry_.data();
    delete dmxEntry_.data();
    delete newWhat_.data();
    delete props_.data();
}

void PatchDialogWindows::addFixtureMenuEntries(QMenuBar& menuBar)
{
    QMenu* fixture = showMenu(menuBar, ShowMenu::Fixture);
    if (!fixture)
        return;
    // The old first entry is the fixed point: each insertion goes just before it, giving patch,
    // configuration, separator, old entries. In an empty menu it is null, and inserting before
    // null appends.
    QAction* first = fixture->actions().isEmpty() ? nullptr : fixture->actions().first();
    auto* patch = new QAction(QStringLiteral("Patch Fixtures..."), fixture);
    patch->setObjectName(QStringLiteral("mnuPatchFixtures"));
    QObject::connect(patch, &QAction::triggered, fixture, [this] { patchFixturesChosen.raise(); });
    auto* dmx = new QAction(QStringLiteral("DMX Channel Configuration"), fixture);
    dmx->setObjectName(QStringLiteral("mnuDmxConfiguration"));
    QObject::connect(dmx, &QAction::triggered, fixture, [this] { openDmxConfiguration(); });
    patchEntry_ = patch;
    dmxEntry_ = dmx;
    fixture->insertAction(first, patch);
    fixture->insertAction(first, dmx);
    fixture->insertSeparator(first);
}

// The old dialog is deleted at once, not closed, so two never exist together and the new one
// starts from fresh fields.
NewWhat* PatchDialogWindows::openPatchDialog(bool shown)
{
    delete newWhat_.data();
    newWhat_ = new NewWhat(ctx_, analyses_, services_, &parent_);
    newWhat_->setAttribute(Qt::WA_DeleteOnClose);
    if (shown) {
        newWhat_->show();
        newWhat_->raise();
    }
    return newWhat_;
}

NewWhat* PatchDialogWindows::openDmxConfiguration()
{
    NewWhat* dialog = newWhat_ ? newWhat_.data() : openPatchDialog();
    dialog->showConfigurationView();
    return dialog;
}

NewWhat* PatchDialogWindows::openStartChannelView(int32_t fixture)
{
    const ShowState& show = ctx_.show;
    if (fixture < 1 || fixture > show.fixtureCount)
        return nullptr;
    const PlacedFixture& fx = show.fixtures[static_cast<std::size_t>(fixture)];
    const int32_t type = fx.fixtureType;
    // A type number outside the table, or an empty slot in it, counts as 0 channels, so the view
    // still opens at the start address.
    const int32_t used = type >= 1 && type < static_cast<int32_t>(show.fixtureTypes.size()) &&
                                 show.fixtureTypes[static_cast<std::size_t>(type)]
                             ? show.fixtureTypes[static_cast<std::size_t>(type)]->ChannelsUsed
                             : 0;
    NewWhat* dialog = newWhat_ ? newWhat_.data() : openPatchDialog();
    // The stored start channel is split into an address within its universe and the universe
    // itself. Address 10 with 6 channels in use passes 10 and 16.
    const int32_t address = addressOfChannel(fx.fixtureStartChannel);
    dialog->showStartChannelView(address, address + used, universeOfChannel(fx.fixtureStartChannel));
    dialog->show();
    dialog->raise();
    return dialog;
}

// The dialog is filled before it is shown. The modal path uses open(), which does not wait for the
// user, so the returned pointer is to a dialog still on screen.
PROPTYPE* PatchDialogWindows::openChannelProperties(int32_t channel, bool modal)
{
    delete props_.data();
    props_ = new PROPTYPE(ctx_.show, &parent_);
    props_->setAttribute(Qt::WA_DeleteOnClose);
    props_->updatePropWindow(channel);
    if (modal) {
        props_->setModal(true);
        props_->open();
    } else {
        props_->show();
    }
    return props_;
}

void PatchDialogWindows::updatePresentProfile()
{
    // Loaded, not shown: the dialog exists only for its OK path.
    delete newWhat_.data();
    // A failed commit leaves the dialog in existence, and a successful one only schedules its
    // deletion, so it is deleted outright afterwards. Otherwise an unseen dialog could be picked
    // up by openDmxConfiguration().
    openPatchDialog(false)->updatePresentProfile();
    delete newWhat_.data();
}

void PatchDialogWindows::closePatchDialog()
{
    // The dialog may still exist for a moment after this, until Qt carries out the deletion and
    // the pointer goes null.
    if (newWhat_)
        newWhat_->close();
}

} // namespace brillor
