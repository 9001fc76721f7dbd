/*
 * Connects the master shortcuts model to the rest of the program. The object holds the model and
 * passes itself in as the model's port, so requests from the model arrive at these methods, which
 * forward them to the peers in p_. The peers are used on later calls too, so they must outlive
 * this object.
 */
#include "engine/remote/MasterShortcutsLinks.h"

#include "engine/buttons/ButtonPages.h"
#include "engine/core/AppLog.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/mainwindow/ShortcutSequenceCommands.h"
#include "engine/programmer/DeskController.h"
#include "engine/programmer/HotKeys.h"
#include "engine/show/SequencePresetView.h"
#include "engine/show/ShowContext.h"
#include "engine/show/ShowManager.h"

namespace brillor {

// The model gets a reference to this object while it is still being constructed. It is built from
// the parameter rather than p_, so it does not depend on which member is initialised first.
MasterShortcutsLinks::MasterShortcutsLinks(MasterShortcutsPeers peers)
    : p_(peers),
      model(peers.show.show, peers.show.programFolder, peers.show.settings, peers.show.prompter,
            static_cast<MasterShortcutsPort&>(*this))
{
}

bool MasterShortcutsLinks::schedulerRelativeTime() const { return p_.desk.windows().schedulerRelativeTime(); }

void MasterShortcutsLinks::stopScheduler() { p_.desk.windows().stopScheduler(); }

void MasterShortcutsLinks::log(const std::string& text) { writeAppLog(p_.show.appLog(), text); }

void MasterShortcutsLinks::removepath(int32_t button)
{
    // The services are gathered for each call and live only until it returns; *this goes along as
    // one of them.
    RemovePathServices services{p_.show.show, p_.show.prompter, p_.trash, p_.show.programFolder, p_.pages, *this};
    removepath_Click(services, button);
}

void MasterShortcutsLinks::refreshShortcuts(int32_t playback) { p_.operations.refreshShortcuts(playback); }

void MasterShortcutsLinks::saveConfiguration() { p_.shows.saveConfiguration(false, false, false); }

int32_t MasterShortcutsLinks::loadSequence(const std::string& tooltip)
{
    return loadShortcutSequence(p_.playbacks, p_.operations, p_.show.programFolder, tooltip, 0);
}

bool MasterShortcutsLinks::isRunning(const std::string& tooltip) const
{
    // The lookup needs somewhere to put the playback number, but only its yes or no is passed on.
    int32_t playback = 0;
    return p_.playbacks.returnIfFilenameIsRunning(tooltip, playback);
}

void MasterShortcutsLinks::checkForActivePlaybacks(int32_t playback, const std::string&)
{
    p_.operations.refreshShortcuts(playback);
}

// A right press names the button's sequence to the preset-data window (made hidden), the
// one the pages' "Show Embedded Preset Data" reaches.
void MasterShortcutsLinks::setPresetDataFile(const std::string& tooltip)
{
    // With no view the press does nothing.
    if (SequencePresetView* view = p_.pages.opens.presetView.get())
        view->setSequenceFile(withoutFileExtension(tooltip));
}

void MasterShortcutsLinks::keyShortcuts(int32_t keyCode, int32_t shift) { p_.hotKeys.Keyshortcuts(keyCode, shift); }

} // namespace brillor
