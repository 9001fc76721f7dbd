/*
 * Joins the core's SchedulerModel to the scheduler window and the timeline window. It registers
 * the factories that open them, supplies the MIDI input names to each scheduler view as it is
 * made, and takes both windows down when a show closes. The model belongs to the links passed in,
 * while the timeline model and both windows are owned here.
 */
#include "SchedulerWiring.h"

#include "engine/triggers/SchedulerLinks.h"

#include "engine/Context.h"
#include "engine/buttons/ButtonPages.h"
#include "engine/programmer/ToolWindowMenu.h"
#include "ui/core/WindowFactories.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/triggers/frmTimeLine.h"

#include <QMdiSubWindow>

namespace brillor {

// Parts is moved into p_ first, so the later initialisers read p_, and timelineWindow_ is built
// before window_, which takes it.
SchedulerWiring::SchedulerWiring(SchedulerWiringParts parts)
    : p_(std::move(parts)), model_(p_.links.model), timeline_(p_.ctx.prompter, p_.ctx.programFolder),
      timelineWindow_(timeline_, p_.window, p_.keyFilter),
      window_(model_, p_.window, p_.pages.model, p_.keyFilter, timelineWindow_)
{
    made_ = window_.made.subscribe([this](Scheduler& view) {
        // Calling an empty std::function would throw, so without a device source the view gets no
        // list.
        if (p_.midiInDevices)
            view.setMidiDevices(p_.midiInDevices());
    });
    // The model has settled the closed show's timeline (saved when asked, stopped, emptied)
    // before the windows hear the close.
    showClosing_ = p_.ctx.show.life.closing.subscribe([this] {
        window_.unload();
        timelineWindow_.close();
    });
}

MidiTimeCodePort& SchedulerWiring::timeCodeSide() { return p_.links.timeCodeSide(); }

void SchedulerWiring::install(WindowFactories& windows)
{
    windows.add(toolwindows::kScheduler, [this]() -> QWidget* {
        window_.show();
        return window_.frame();
    });
    windows.add("scheduler", [this]() -> QWidget* {
        const std::filesystem::path file =
            p_.pages.model.pageFolder("Page 2") / "Demo Timeline.ASC";
        model_.loadschedule(file);
        window_.show();
        return window_.frame();
    });
    windows.add("timeline", [this]() -> QWidget* {
        return timelineWindow_.open(p_.pages.model.pageFolder("Page 2") / "Demo Timeline.ASC");
    });
}

} // namespace brillor
