#pragma once
// The group submasters of the running program, made in the core: the page's group faders
// and mode buttons (GroupSubmasters) and the Group Submaster panel's model with its grand
// master and blackout, the control wing's notes and every message's MIDI GO, and what they
// ask of the program (the error log, the status line, the desk, the top bar, the pages).
// Code-driven moves are written 300 ms after the last one. The button pages, the desk, the
// playbacks and the page shortcuts reach the panel directly; its window is a view over it
// and seats itself to answer the two questions only a window can: the column's menu and
// the MIDI assignment dialog.

#include "engine/buttons/GroupSubmasterPanelModel.h"
#include "engine/buttons/GroupSubmasters.h"
#include "engine/core/Seat.h"
#include "engine/core/Subscription.h"
#include "engine/remote/MidiDecoder.h"

#include <memory>
#include <string>

class QTimer;

namespace brillor {

class AppLogTickErrors;
class ButtonPages;
class Context;
class DeskController;
class MidiDispatch;
class TopBar;
class frmPlayBackManager;

// What the panel asks of its window while the window stands.
class GroupPanelWindowPort {
public:
    virtual ~GroupPanelWindowPort() = default;
    // The "Assign/Delete Midi Note" menu at the pointer.
    virtual void openMenu(int32_t column) = 0;
    // The MIDI assignment dialog for a control's assignment name on a page.
    virtual void assignMidiNote(const std::string& name, const std::string& page) = 0;
};

struct GroupSubmasterPeers {
    Context& ctx;
    frmPlayBackManager& window; // the status line
    ButtonPages& pages;
    DeskController& desk;
    TopBar& topBar;
    MidiDispatch& midi;
    AppLogTickErrors& tickErrors; // the error log
    Seat<GroupPanelWindowPort>& panelWindow; // among the core's window seats
};

class GroupSubmasterLinks final : private GroupPanelPort, private GroupSubmastersPort {
public:
    explicit GroupSubmasterLinks(GroupSubmasterPeers peers);
    ~GroupSubmasterLinks() override;
    GroupSubmasterLinks(const GroupSubmasterLinks&) = delete;
    GroupSubmasterLinks& operator=(const GroupSubmasterLinks&) = delete;

private:
    GroupSubmasterPeers p_;

public:
    GroupSubmasters groups;
    GroupSubmasterPanelModel panel;
    Seat<GroupPanelWindowPort>& window;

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

    RepeatFilter repeat_;
    std::unique_ptr<QTimer> writeTimer_;
    // The GO of each MIDI message, when its timer fires.
    Subscription midiGO_;
};

} // namespace brillor
