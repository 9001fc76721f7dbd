#pragma once
// The show's key and MIDI shortcuts in the running program: every window's keys that the
// hot-key filter sees press the button page's buttons and switch its pages before they
// reach the desk's hot keys, and the first consumer of the MIDI chain presses, switches
// and dims by note and controller. "Assign Keyboard Shortcut" opens from the button and
// page menus of the button page; smoke names "assign-shortcut" ("Colour Chase" with key C
// pressed) and "assign-shortcut:midi" ("Dimmer Fade" with note 60 on channel 1 received).

#include "engine/core/Seat.h"
#include "engine/core/Subscription.h"
#include "engine/remote/MidiDispatchPorts.h"
#include "engine/remote/PageShortcuts.h"

#include "io/core/FolderWatch.h"
#include "ui/programmer/HotKeyFilter.h"
#include "ui/remote/AssignShortcutWindow.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace brillor {

class ButtonPages;
class Context;
class HotKeyFilter;
class HotKeys;
class GroupSubmasterPanelModel;
class MidiDispatch;
class ControlWing;
class TopBar;
class WindowFactories;
class frmSequenceShortcuts;

struct ShortcutWiringParts {
    Context& ctx;
    ButtonPages& pages;
    HotKeyFilter& keys;
    MidiDispatch& midi;
    TopBar& topBar;
    HotKeys& hotKeys;
    frmSequenceShortcuts& view;
    QWidget& owner; // the main window
    GroupSubmasterPanelModel& groupPanel; // the core's group submaster panel
    std::function<void()> pageChanged;           // the button window draws again
    std::function<void(const std::string&)> log; // the error log
};

// It answers the page shortcuts' and the assignment dialog's needs (PageShortcutsPort,
// AssignShortcutPort) and the hot-key filter's page keys (PageKeyPort, seated in the filter
// while it lives) itself.
class ShortcutWiring : private PageShortcutsPort,
                       private AssignShortcutPort,
                       private PageKeyPort {
public:
    explicit ShortcutWiring(ShortcutWiringParts parts);
    ~ShortcutWiring();

    void install(WindowFactories& windows);
    PageShortcuts& shortcuts() { return shortcuts_; }
    // The control wing on the button page while the MIDI inputs stand: shortcut notes echo
    // to it, and a new shortcut's button takes a place on it.
    Seat<ControlWing> controlWing;

    // "Assign Keyboard Shortcut" for a button, a page or a panel control.
    AssignShortcutWindow& assign() { return assign_; }
    frmAssignKeyboardShortcut* assignDialog() const { return assign_.window(); }
    // A failing key or MIDI handler: the log and the status line, once per text.
    std::function<void(const std::string&)> status;

private:
    void deskKeyDown(int32_t keyCode, int32_t shift) override;
    void deskKeyUp(int32_t keyCode, int32_t shift) override;
    bool programmingMode() const override;
    bool wingInUse() const override;
    void wingFader(const std::string& note, const std::string& channel, const std::string& velocity) override;
    void setDimmerValue(int32_t level, int32_t playback, bool proportional) override;
    bool panelElement(const std::string& kind, int32_t group, int32_t level) override;
    bool watchShortcutFiles(const ShortcutFiles& files) override;
    void report(const std::string& text) override;
    void pressButton(int32_t index, float y, bool midi) override;
    void buttonsChanged() override;
    void pagesChanged() override;
    void autoAssignPosition(const std::string& button) override;
    // PageKeyPort.
    bool pageKey(int32_t keyCode, int32_t shift, bool down) override;

    void reportOnce(const std::string& text);

    ShortcutWiringParts p_;
    PageShortcuts shortcuts_;
    FolderWatch filesWatch_; // edits of the shortcut files by other programs
    AssignShortcutWindow assign_;
    std::set<std::string> reported_;
    Subscription pageKeySeat_; // the filter's page keys
};

} // namespace brillor
