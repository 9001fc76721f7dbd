/*
 * Builds the three master panels in turn, registering the windows of each as soon as it is made,
 * then links them to the playback views through two subscriptions. The panels are views over
 * models passed in by reference, so those models must outlive this object.
 */
#include "MasterPanels.h"

#include "GroupSubmasterWindows.h"
#include "MasterShortcutsWiring.h"
#include "MasterWindows.h"
#include "ShortcutWiring.h"

#include "engine/Context.h"
#include "engine/buttons/ButtonPages.h"
#include "engine/remote/MasterShortcutsModel.h"
#include "ui/mainwindow/PlaybackControlViews.h"
#include "ui/mainwindow/frmPlayBackManager.h"

namespace brillor {

// Members are destroyed in reverse order, so the subscriptions end before the panels go, and the
// panels go before the parts they were built from.
struct MasterPanels::Parts : MasterPanelsParts {
    explicit Parts(MasterPanelsParts parts) : MasterPanelsParts(std::move(parts)) {}
    std::unique_ptr<MasterWindows> masters;
    std::unique_ptr<GroupSubmasterWindows> groupSubmasters;
    // The MASTER Shortcuts panel and the key list.
    std::unique_ptr<MasterShortcutsWiring> masterShortcuts;
    // What the panels hear from the playback windows' views.
    Subscription playbackActivated, masterShortcutsRecolour;
};

// The parts move to the heap, so the reference p captured by the callbacks below stays valid for
// as long as the subscriptions do. buttonWindows, shortcuts, keyFilter and playbackViews are
// dereferenced here without a check and must already be set.
MasterPanels::MasterPanels(MasterPanelsParts parts) : p_(std::make_unique<Parts>(std::move(parts)))
{
    Parts& p = *p_;
    Context& ctx = p.context;
    p.masters = std::make_unique<MasterWindows>(MasterWindowsParts{
        ctx, p.window, p.grandMaster, p.playbackSubmasters, *p.keyFilter, p.placementStore});
    p.masters->install(p.windows);
    p.groupSubmasters = std::make_unique<GroupSubmasterWindows>(GroupSubmasterWindowsParts{
        ctx, p.window, p.groupSubmasterModels, p.buttonPages, *p.buttonWindows, *p.keyFilter, *p.shortcuts});
    p.groupSubmasters->install(p.windows);
    p.masterShortcuts = std::make_unique<MasterShortcutsWiring>(
        MasterShortcutsParts{ctx, p.window, p.masterShortcutsModel, p.hooks, p.placementStore});
    p.masterShortcuts->install(p.windows);
    // A playback window activated: the playback submasters light its column.
    p.playbackActivated = p.playbackViews->playbackActivated.subscribe([&p](int32_t playback) {
        p.playbackSubmasters.showActivePlayback(playback);
    });
    // A playback window's shortcut press recolours the MASTER Shortcuts panel as well.
    p.masterShortcutsRecolour = p.playbackViews->masterShortcutsRecolour.subscribe([&p](const std::string& entry) {
        p.masterShortcutsModel.checkActivePlaybacks(entry);
    });
}

MasterPanels::~MasterPanels() = default;

// The three accessors dereference pointers filled in by the constructor, so they can be used only
// once it has finished.
MasterWindows& MasterPanels::masters() { return *p_->masters; }
GroupSubmasterWindows& MasterPanels::groupSubmasters() { return *p_->groupSubmasters; }
MasterShortcutsWiring& MasterPanels::masterShortcuts() { return *p_->masterShortcuts; }

} // namespace brillor
