/*
 * Serves as the port of the MASTER shortcuts model, turning its requests into calls on the desk,
 * the playbacks, the show manager, the button pages and the hot keys. It decides little itself:
 * results go straight back to the model.
 */
#include "MasterShortcutsLinks.h"

#include "engine/Context.h"
#include "engine/buttons/ButtonPages.h"
#include "engine/core/AppLog.h"
#include "engine/mainwindow/ShortcutSequenceCommands.h"
#include "engine/programmer/DeskController.h"
#include "engine/programmer/HotKeys.h"
#include "engine/show/SequencePresetView.h"
#include "engine/show/ShowManager.h"

namespace brillor {

// The model is handed this object while it is still under construction, so the model's constructor
// may store the port but not rely on it being complete.
MasterShortcutsLinks::MasterShortcutsLinks(MasterShortcutsPeers peers)
    : p_(peers),
      model(peers.ctx.show, peers.ctx.programFolder, peers.ctx.settings, peers.prompter,
            static_cast<MasterShortcutsPort&>(*this))
{
}

bool MasterShortcutsLinks::schedulerRelativeTime() const { return p_.desk.windows().schedulerRelativeTime(); }

void MasterShortcutsLinks::stopScheduler() { p_.desk.windows().stopScheduler(); }

void MasterShortcutsLinks::log(const std::string& text) { writeAppLog(p_.ctx.appLog(), text); }

void MasterShortcutsLinks::removepath(int32_t button)
{
    Context& ctx = p_.ctx;
    // The services are bundled afresh for each call and live only until it returns, so nothing may
    // keep a reference to the bundle.
    RemovePathServices services{ctx.show, p_.prompter, p_.trash, ctx.programFolder, p_.pages, *this};
    removepath_Click(services, button);
}

void MasterShortcutsLinks::refreshShortcuts(int32_t playback) { p_.ctx.playbackOperations.refreshShortcuts(playback); }

void MasterShortcutsLinks::saveConfiguration() { p_.shows.saveConfiguration(false, false, false); }

int32_t MasterShortcutsLinks::loadSequence(const std::string& tooltip)
{
    Context& ctx = p_.ctx;
    return loadShortcutSequence(ctx.playbackRegistry, ctx.playbackOperations, ctx.programFolder, tooltip, 0);
}

bool MasterShortcutsLinks::isRunning(const std::string& tooltip) const
{
    // Filled in by the lookup and then discarded, since the caller asks only whether the sequence
    // runs.
    int32_t playback = 0;
    return p_.ctx.playbackRegistry.returnIfFilenameIsRunning(tooltip, playback);
}

void MasterShortcutsLinks::checkForActivePlaybacks(int32_t playback, const std::string&)
{
    // The entry name is ignored: the playback's shortcuts are refreshed whichever entry asked.
    p_.ctx.playbackOperations.refreshShortcuts(playback);
}

// A right press names the button's sequence to the preset-data window (made hidden), the
// one the pages' "Show Embedded Preset Data" reaches.
void MasterShortcutsLinks::setPresetDataFile(const std::string& tooltip)
{
    // The extension is removed before the name is handed over; with no view seated, the press has
    // no effect here.
    if (SequencePresetView* view = p_.pages.opens.presetView.get())
        view->setSequenceFile(withoutFileExtension(tooltip));
}

void MasterShortcutsLinks::keyShortcuts(int32_t keyCode, int32_t shift) { p_.hotKeys.Keyshortcuts(keyCode, shift); }

} // namespace brillor
