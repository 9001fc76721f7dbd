#pragma once
// The main window shows each playback of the engine in its playback window view, and
// answers what the engine asks of those views (grids, shortcut panels, colours, menus).

#include "engine/core/Notice.h"
#include "engine/core/Seat.h"
#include "engine/mainwindow/PlaybackWindowViews.h"

#include <QMetaObject>

#include <cstdint>
#include <QPoint>

#include <string>

namespace brillor {

class frmPlayBackControl;
class frmPlayBackManager;
class PlaybackOperations;
class PlaybackRegistry;
class PlaybackWindow;
class PlaybackWindowAdapter;
class Trash;

// Registry windows over engine playbacks get a frmPlayBackControl, redrawn after each tick.
void usePlaybackControlViews(frmPlayBackManager& window);

// A time cell of a window's step grid clicked: the keypad opens for that window, row and
// column and the answer is true; false: the cell is edited in place.
class GridKeypadPort {
public:
    virtual ~GridKeypadPort() = default;
    virtual bool openKeypad(frmPlayBackControl& view, int32_t row, int32_t column, QPoint globalPos) = 0;
};

class PlaybackControlViews final : public PlaybackWindowViews {
public:
    // Makes the views of the main window's playback windows and answers for them through
    // the operations until it goes.
    PlaybackControlViews(frmPlayBackManager& window, PlaybackRegistry& registry, PlaybackOperations& operations);
    ~PlaybackControlViews() override;
    PlaybackControlViews(const PlaybackControlViews&) = delete;
    PlaybackControlViews& operator=(const PlaybackControlViews&) = delete;

    // The grids' time cells open the keypad seated here; while none is, a cell is edited
    // in place.
    Seat<GridKeypadPort> keypad;
    // What the views tell the rest of the program; nobody need listen.
    // Keys of a playback window, once each: the page shortcuts, then the desk's keys.
    Notice<int, int> keyDown; // key, shift
    Notice<int, int> keyUp;   // key, shift
    // A playback window was activated: the submaster panel highlights its column.
    Notice<int32_t> playbackActivated;
    // "Save Changes to current Sequence Cuelist" of the playback: the save dialog. Unheard,
    // the playback saves through its own dialog.
    Notice<int32_t> saveChanges;
    // "Clear Current Sequence/ Start New Sequence": the desk asks, then clears.
    Notice<> clearSequence;
    // The Command Builder on the current step of the current playback.
    Notice<> editCommand;
    // The MASTER shortcut panel recolours for a sequence entry.
    Notice<const std::string&> masterShortcutsRecolour;
    // "Rename Sequence File" on a shortcut's entry.
    Notice<const std::string&> renameShortcut;
    // "Show Embedded Preset Data" on a shortcut's entry.
    Notice<const std::string&> viewPresetData;
    // The desktop's trash, for "Delete Sequence File"; null: the command does nothing.
    Trash* trash = nullptr;

    // The view of a playback window; null while it has none.
    frmPlayBackControl* control(const PlaybackWindow& window) const;

    void loadShortcutsOnFrame(PlaybackWindow& window, const std::vector<ShortcutCandidate>& candidates) override;
    bool checkForShortcut(PlaybackWindow& window, const std::string& entry, bool play) override;
    void checkActivePlaybacks(PlaybackWindow& window, const std::string& entry) override;
    void displaySequenceData(PlaybackWindow& window) override;
    void showEditCommandDialog() override;
    void resetBackColor() override;
    void showMenu(PlaybackWindow& window) override;

    // What a playback window's links ask (see ViewLinks).
    void activated(PlaybackWindowAdapter& adapter);
    void captionChanged(PlaybackWindowAdapter& adapter, const std::string& caption);
    void loadShortcut(const std::string& entry);
    bool entryRunning(const std::string& entry) const;
    void deleteShortcut(PlaybackWindowAdapter& adapter, const std::string& entry);
    // The command cell: the operations open the Command Builder the way every caller does.
    void openCommandOfStep();
    void motionfadeChanged(PlaybackWindowAdapter& adapter, bool on);

private:
    frmPlayBackControl* makeView(PlaybackWindow& window);

    frmPlayBackManager& window_;
    PlaybackRegistry& registry_;
    PlaybackOperations& operations_;
    QMetaObject::Connection activation_;
};

} // namespace brillor
