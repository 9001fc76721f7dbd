#pragma once
// The group submasters' windows in the running program, views over the core's group
// submasters: the page's group faders and mode buttons, the "Group Submaster" panel (a
// frameless work-area window under the button pages, built at every page load and shown by
// it, kept raised by the top bar's layouts) with its grand master and blackout, its keypad
// for the crossfade times, and the smoke name "group-submasters" (the demo's Page 2 with
// its group).

#include "GroupSubmasterLinks.h"

#include "engine/core/Subscription.h"
#include "ui/buttons/frmPageSubmasters.h"
#include "ui/shell/frmKeyPad.h"

#include <QPointer>

#include <string>

class QMdiSubWindow;

namespace brillor {

class ButtonPages;
class ButtonPageWindows;
class Context;
class HotKeyFilter;
class ShortcutWiring;
class WindowFactories;
class frmPageSubmasters;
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
class GroupSubmasterWindows : private GroupPanelWindowPort, private SubmasterSheetPort {
public:
    explicit GroupSubmasterWindows(GroupSubmasterWindowsParts parts);
    ~GroupSubmasterWindows();
    GroupSubmasterWindows(const GroupSubmasterWindows&) = delete;
    GroupSubmasterWindows& operator=(const GroupSubmasterWindows&) = delete;

    void install(WindowFactories& windows);

    GroupSubmasters& groups() { return p_.submasters.groups; }
    GroupSubmasterPanelModel& panel() { return p_.submasters.panel; }
    frmPageSubmasters& view() const { return *view_; }
    QMdiSubWindow* frame() const { return frame_; }
    frmKeyPad* keyPad() const { return keyPad_; }

private:
    // SubmasterSheetPort: the pages' background picture while it replaces the default.
    std::filesystem::path sheetPicture() override;
    void openMenu(int32_t column) override;
    void assignMidiNote(const std::string& name, const std::string& page) override;

    void wirePageFaders();
    void placeUnderPages();
    void openKeyPad(int column, QPoint topLeft);

    GroupSubmasterWindowsParts p_;
    Subscription panelChanged_;
    Subscription windowSeat_;
    Subscription sheetSeat_; // the panel's sheet picture
    Subscription statusHeard_, nameStripHeard_; // the panel's menu answers and name strips
    frmPageSubmasters* view_ = nullptr; // owned by its frame
    QMdiSubWindow* frame_ = nullptr;    // owned by the work area
    QPointer<frmKeyPad> keyPad_;
    bool refreshQueued_ = false;
};

} // namespace brillor
