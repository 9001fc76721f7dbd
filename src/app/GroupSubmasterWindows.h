#pragma once
// The group submasters in the running program: the page's group faders and mode buttons,
// the "Group Submaster" panel (a frameless work-area window under the button pages, built
// at every page load and shown by it, kept raised by the top bar's layouts) with its grand
// master and blackout, its keypad for the crossfade times, the control wing's notes and
// MIDI GO, and the smoke name "group-submasters" (the demo's Page 2 with its group).

#include "engine/buttons/GroupSubmasterPanelModel.h"
#include "engine/buttons/GroupSubmasters.h"
#include "engine/core/Subscription.h"
#include "engine/remote/MidiDecoder.h"
#include "ui/shell/frmKeyPad.h"

#include <QPointer>

#include <functional>
#include <string>

class QMdiSubWindow;
class QTimer;

namespace brillor {

class ButtonPages;
class ButtonPageWindows;
class Context;
class DeskController;
class HotKeyFilter;
class MidiDispatch;
class MidiNoteOutput;
class RegistryPlaybackHost;
class ShortcutWiring;
class TopBar;
class WindowFactories;
class frmPageSubmasters;
class frmPlayBackManager;

struct GroupSubmasterWindowsParts {
    Context& ctx;
    frmPlayBackManager& window;
    ButtonPages& pages;
    ButtonPageWindows& pageWindows;
    RegistryPlaybackHost& playbackHost;
    DeskController& desk;
    TopBar& topBar;
    HotKeyFilter& keys;
    MidiDispatch& midi;
    MidiNoteOutput& wing;
    ShortcutWiring& shortcuts; // the MIDI assignment dialog
    std::function<void(const std::string&)> log; // the error log
};

// It answers the panel's questions itself (GroupPanelPort).
class GroupSubmasterWindows : private GroupPanelPort, private GroupSubmastersPort {
public:
    explicit GroupSubmasterWindows(GroupSubmasterWindowsParts parts);
    ~GroupSubmasterWindows();
    GroupSubmasterWindows(const GroupSubmasterWindows&) = delete;
    GroupSubmasterWindows& operator=(const GroupSubmasterWindows&) = delete;

    void install(WindowFactories& windows);

    GroupSubmasters& groups() { return groups_; }
    GroupSubmasterPanelModel& panel() { return panel_; }
    frmPageSubmasters& view() const { return *view_; }
    QMdiSubWindow* frame() const { return frame_; }
    frmKeyPad* keyPad() const { return keyPad_; }

private:
    // GroupPanelPort and GroupSubmastersPort: the error log and the status line.
    void log(const std::string& text) override;
    void status(const std::string& text) override;
    // GroupSubmastersPort: code-driven moves are written 300 ms after the last one, and the
    // playbacks' channel tables are held around a move.
    void writeSoon() override;
    void holdTables(bool open) override;
    void toggleBlackout() override;
    bool wingMode() const override;
    bool isNewValue(int32_t value) override;
    bool programmingModeShown() const override;
    void switchToProgramming() override;
    void deskFadeTime(int32_t time) override;
    void placeButtonInGroup(int32_t group) override;
    void releaseAllOnPage(int32_t index) override;
    void openMenu(int32_t column) override;
    void assignMidiNote(const std::string& name, const std::string& page) override;

    void wirePageFaders();
    void placeUnderPages();
    void openKeyPad(int column, QPoint topLeft);

    GroupSubmasterWindowsParts p_;
    GroupSubmasters groups_;
    GroupSubmasterPanelModel panel_;
    Subscription panelChanged_;
    RepeatFilter repeat_;
    QTimer* writeTimer_ = nullptr;
    frmPageSubmasters* view_ = nullptr; // owned by its frame
    QMdiSubWindow* frame_ = nullptr;    // owned by the work area
    QPointer<frmKeyPad> keyPad_;
    bool refreshQueued_ = false;
    // The GO of each MIDI message, when its timer fires.
    Subscription midiGO_;
};

} // namespace brillor
