#include "ui/output/PlaybackControlViews.h"

#include "engine/output/PlaybackWindowAdapter.h"
#include "ui/output/frmPlayBackManager.h"
#include "ui/playback/frmPlayBackControl.h"

namespace brillor {

void usePlaybackControlViews(frmPlayBackManager& window)
{
    window.setPlaybackViewFactory([](PlaybackWindow& w) -> QWidget* {
        auto* adapter = dynamic_cast<PlaybackWindowAdapter*>(&w);
        return adapter ? new frmPlayBackControl(adapter->playback()) : nullptr;
    });
    window.setPlaybackViewRefresher([](QWidget& content) {
        if (auto* view = qobject_cast<frmPlayBackControl*>(&content))
            view->refresh();
    });
}

} // namespace brillor
