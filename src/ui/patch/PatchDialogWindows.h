#pragma once
// The patch dialog ("Patch Fixtures..." and "DMX Channel Configuration") and the channel
// properties dialog over the show: each made afresh when opened and deleted on close, one
// of each at a time, over the main window. The patch dialog's two entries head the menu
// bar's Fixture menu; "Patch Fixtures..." first reads a fixture file, which its owner
// does when told through patchFixturesChosen.

#include "engine/core/Notice.h"
#include "ui/patch/NewWhat.h"
#include "ui/patch/PROPTYPE.h"

#include <QPointer>

#include <cstdint>

class QAction;
class QMenuBar;
class QWidget;

namespace brillor {

class FixtureAnalyses;
class ShowContext;

class PatchDialogWindows {
public:
    PatchDialogWindows(ShowContext& ctx, FixtureAnalyses& analyses, NewWhat::Services services, QWidget& parent);
    ~PatchDialogWindows();
    PatchDialogWindows(const PatchDialogWindows&) = delete;
    PatchDialogWindows& operator=(const PatchDialogWindows&) = delete;

    // The two entries at the head of the menu bar's Fixture menu.
    void addFixtureMenuEntries(QMenuBar& menuBar);
    // "Patch Fixtures..." was chosen.
    Notice<> patchFixturesChosen;

    // The dialog on the profile in the editor, shown unless shown is false.
    NewWhat* openPatchDialog(bool shown = true);
    // "DMX Channel Configuration" of the open dialog, or of a new one.
    NewWhat* openDmxConfiguration();
    // The start-channel view of one fixture; none for a number that is no fixture.
    NewWhat* openStartChannelView(int32_t fixture);
    // The channel properties dialog for a channel, modal when asked.
    PROPTYPE* openChannelProperties(int32_t channel, bool modal);
    // The dialog loaded unseen for its OK path, run at count "0", then gone.
    void updatePresentProfile();
    // Closes the patch dialog when it is open.
    void closePatchDialog();

    NewWhat* patchDialog() const { return newWhat_; }
    PROPTYPE* propertiesDialog() const { return props_; }

private:
    ShowContext& ctx_;
    FixtureAnalyses& analyses_;
    NewWhat::Services services_;
    QWidget& parent_;
    QPointer<NewWhat> newWhat_;
    QPointer<PROPTYPE> props_;
    QPointer<QAction> patchEntry_, dmxEntry_; // go with this, not with the menu bar
};

} // namespace brillor
