#pragma once
// What the engine asks of the views of the playback windows: their step grids, shortcut
// panels, colours and menus. The user interface implements it; PlaybackOperations reaches
// it by playback number.

#include "engine/playback/ShortcutPanelModel.h"

#include <string>
#include <vector>

namespace brillor {

class PlaybackWindow;

class PlaybackWindowViews {
public:
    virtual ~PlaybackWindowViews() = default;

    // Rebuilds the window's shortcut buttons from the candidates.
    virtual void loadShortcutsOnFrame(PlaybackWindow& window, const std::vector<ShortcutCandidate>& candidates) = 0;
    virtual bool checkForShortcut(PlaybackWindow& window, const std::string& entry, bool play) = 0;
    virtual void checkActivePlaybacks(PlaybackWindow& window, const std::string& entry) = 0;
    // Refills the window's step grid; may throw, the caller logs it.
    virtual void displaySequenceData(PlaybackWindow& window) = 0;
    virtual void showEditCommandDialog() = 0;
    virtual void resetBackColor() = 0;
    virtual void showMenu(PlaybackWindow& window) = 0;
};

} // namespace brillor
