/*
 * Connects the main window to the playback views: one callback builds a frmPlayBackControl for a
 * window that wraps an engine playback, the other redraws it.
 */
#include "ui/output/PlaybackControlViews.h"

#include "engine/output/PlaybackWindowAdapter.h"
#include "ui/output/frmPlayBackManager.h"
#include "ui/playback/frmPlayBackControl.h"

namespace brillor {

void usePlaybackControlViews(frmPlayBackManager& window)
{
    window.setPlaybackViewFactory([](PlaybackWindow& w) -> QWidget* {
        auto* adapter = dynamic_cast<PlaybackWindowAdapter*>(&w);
        if (!adapter)
            return nullptr;
        // The view and both its commands refer to the adapter and its playback without owning
        // them, so these must outlive the view. Windows of another kind get no view.
        auto* view = new frmPlayBackControl(adapter->playback());
        view->loadSequenceCommand = [adapter] { adapter->loadSequence(); };
        // Until the save dialog exists, saving the changes asks for the file name.
        view->saveChangesCommand = [adapter] {
            try {
                adapter->saveSequence(false, adapter->myPlaybackNumber(), "", 0, "", false);
            } catch (const std::exception& e) {
                adapter->playback().context().prompter.message(e.what());
            }
        };
        return view;
    });
    window.setPlaybackViewRefresher([](QWidget& content) {
        if (auto* view = qobject_cast<frmPlayBackControl*>(&content))
            view->refresh();
    });
}

} // namespace brillor
