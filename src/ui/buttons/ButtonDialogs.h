#pragma once
// The page window's two dialogs for the pressed button of the page shown, opened from its
// button menu at the button's corner: "Set To Timer" (the button's timer file; its save
// redraws the page) and "Move/Copy  Button" (whose button moves or copies it to another page).

#include "engine/core/Subscription.h"
#include "ui/buttons/frmSequencePageOptions.h"

#include <QPoint>
#include <QPointer>

#include <optional>
#include <string>

namespace brillor {

class ButtonPages;
class Prompter;
class ZelIni;
class frmAddTimer;
class frmSequenceShortcuts;

class ButtonDialogs final : private ButtonMoveCopyPort {
public:
    ButtonDialogs(ButtonPages& pages, frmSequenceShortcuts& window, const ZelIni& settings, Prompter& prompter);
    ~ButtonDialogs() override;
    ButtonDialogs(const ButtonDialogs&) = delete;
    ButtonDialogs& operator=(const ButtonDialogs&) = delete;

    // "Move/Copy  Button"; none without a pressed button.
    frmSequencePageOptions* openMoveCopy();
    // "Set To Timer"; none without a pressed button.
    frmAddTimer* openTimers();

private:
    // ButtonMoveCopyPort: the dialog's button, then the page drawn again.
    bool moveOrCopyButton(const std::string& name, const std::string& fromPage, const std::string& toPage) override;
    // The pressed button's top-left corner on the screen; none without one.
    std::optional<QPoint> pressedCorner() const;

    ButtonPages& pages_;
    frmSequenceShortcuts& window_;
    const ZelIni& settings_;
    Prompter& prompter_;
    QPointer<frmSequencePageOptions> moveCopy_;
    QPointer<frmAddTimer> timers_;
    Subscription timersSaved_;
    Subscription moveCopySeat_;
    Subscription openMoveCopyHeard_, openTimersHeard_;
};

} // namespace brillor
