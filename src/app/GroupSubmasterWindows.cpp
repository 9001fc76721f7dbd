/*
 * Seats itself as the window that the core's group submasters ask for the menu and the MIDI
 * dialog, and forwards each request to the panel window or the shortcuts.
 */
#include "GroupSubmasterWindows.h"

#include "ButtonPageWindows.h"
#include "ShortcutWiring.h"

#include "engine/Context.h"
#include "ui/core/WindowFactories.h"

#include <QMdiSubWindow>

namespace brillor {

GroupSubmasterWindows::GroupSubmasterWindows(GroupSubmasterWindowsParts parts)
    : p_(std::move(parts)),
      panelWindow_(p_.submasters.panel, p_.submasters.groups, p_.pages, p_.window, p_.pageWindows.window(),
                   *p_.pageWindows.frame(), p_.keys, p_.ctx.prompter)
{
    // Seated last, once panelWindow_ can answer; windowSeat_ is also declared last, so it is
    // destroyed before the panel window.
    windowSeat_ = p_.submasters.window.take(*this);
}

GroupSubmasterWindows::~GroupSubmasterWindows() = default;

void GroupSubmasterWindows::openMenu(int32_t) { panelWindow_.popupMenu(); }

void GroupSubmasterWindows::assignMidiNote(const std::string& name, const std::string& page)
{
    p_.shortcuts.assign().openForPanel(name, page);
}

void GroupSubmasterWindows::install(WindowFactories& windows)
{
    windows.add("group-submasters", [this, &windows]() -> QWidget* {
        // The pages are opened first because the panel is placed under them.
        windows.open("button-pages:groups");
        panelWindow_.showUnderPages();
        return frame();
    });
}

} // namespace brillor
