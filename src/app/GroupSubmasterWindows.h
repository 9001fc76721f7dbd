#pragma once
// The group submasters' windows in the running program, views over the core's group
// submasters: the page's group faders and mode buttons, the "Group Submaster" panel (a
// frameless work-area window under the button pages, built at every page load and shown by
// it, kept raised by the top bar's layouts) with its grand master and blackout, its keypad
// for the crossfade times, and the smoke name "group-submasters" (the demo's Page 2 with
// its group).

#include "GroupSubmasterLinks.h"

#include "engine/core/Subscription.h"
#include "ui/buttons/GroupSubmasterPanelWindow.h"

namespace brillor {

class ButtonPages;
class ButtonPageWindows;
class Context;
class HotKeyFilter;
class ShortcutWiring;
class WindowFactories;
class frmPlayBackManager;

struct GroupSubmasterWindowsParts {
    Context& ctx;
    frmPlayBackManager& window;
    GroupSubmasterLinks& submasters; // the core's
    ButtonPages& pages;              // the sheet's picture
    ButtonPageWindows& pageWindows;
    HotKeyFilter& keys;
    ShortcutWiring& shortcuts; // the MIDI assignment dialog
};

// It answers the panel's questions of a window itself (GroupPanelWindowPort).
class GroupSubmasterWindows : private GroupPanelWindowPort {
public:
    explicit GroupSubmasterWindows(GroupSubmasterWindowsParts parts);
    ~GroupSubmasterWindows() override;
    GroupSubmasterWindows(const GroupSubmasterWindows&) = delete;
    GroupSubmasterWindows& operator=(const GroupSubmasterWindows&) = delete;

    void install(WindowFactories& windows);

    GroupSubmasters& groups() { return p_.submasters.groups; }
    GroupSubmasterPanelModel& panel() { return p_.submasters.panel; }
    frmPageSubmasters& view() const { return panelWindow_.view(); }
    QMdiSubWindow* frame() const { return panelWindow_.frame(); }
    frmKeyPad* keyPad() const { return panelWindow_.keyPad(); }

private:
    void openMenu(int32_t column) override;
    void assignMidiNote(const std::string& name, const std::string& page) override;

    GroupSubmasterWindowsParts p_;
    GroupSubmasterPanelWindow panelWindow_;
    Subscription windowSeat_;
};

} // namespace brillor
