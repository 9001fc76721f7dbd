/*
 * Acts as the port of the group submaster models: they call back through this object, and each
 * callback hands the request on to a peer, a timer or the seated window. Input comes the other
 * way, through the two MIDI hooks set in the constructor. Code-driven moves only start a timer,
 * whose timeout flushes the groups, and the destructor flushes again so that a write still waiting
 * is not lost.
 */
#include "GroupSubmasterLinks.h"

#include "engine/Context.h"
#include "engine/buttons/ButtonPages.h"
#include "engine/programmer/DeskController.h"
#include "engine/remote/MidiDispatch.h"
#include "engine/shell/TopBar.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/output/AppLogTickErrors.h"

#include <QTimer>

namespace brillor {

// Both models receive this object as their port before repeat_ and writeTimer_ are constructed, so
// their constructors may keep the reference but not call through it. The panel also takes groups,
// which must stay declared ahead of it.
GroupSubmasterLinks::GroupSubmasterLinks(GroupSubmasterPeers peers)
    : p_(peers),
      groups(p_.pages.model, p_.pages.press, p_.ctx.playbackRegistry, p_.ctx.playbackOperations,
             static_cast<GroupSubmastersPort&>(*this)),
      panel(p_.pages.model, groups, p_.ctx.playbackRegistry, p_.ctx.playbackOperations,
            static_cast<GroupPanelPort&>(*this)),
      window(p_.panelWindow),
      writeTimer_(std::make_unique<QTimer>())
{
    writeTimer_->setSingleShot(true);
    writeTimer_->setInterval(300);
    QObject::connect(writeTimer_.get(), &QTimer::timeout, [this] { groups.flush(); });
    p_.midi.setConsumer(MidiConsumer::PageSubmasters,
                        [this](const std::string& note, const std::string& channel, const std::string& velocity) {
                            return panel.recieveMidiNote(note, channel, velocity);
                        });
    midiGO_ = p_.midi.midiGO.subscribe(
        [this](const MidiTexts& message) { panel.recieveMidiGO(message.note, message.channel, message.velocity); });
}

GroupSubmasterLinks::~GroupSubmasterLinks()
{
    // The consumer captures this object, so it is taken out before the members it uses are
    // destroyed.
    p_.midi.setConsumer(MidiConsumer::PageSubmasters, nullptr);
    groups.flush();
}

void GroupSubmasterLinks::log(const std::string& text) { p_.tickErrors.logError(text); }

void GroupSubmasterLinks::status(const std::string& text) { p_.window.showStatusText(text); }

// Starting a running timer restarts it: moves at 0, 100 and 200 ms lead to one flush, at 500 ms.
void GroupSubmasterLinks::writeSoon() { writeTimer_->start(); }

void GroupSubmasterLinks::holdTables(bool open)
{
    open ? p_.ctx.channelClasses.openHold() : p_.ctx.channelClasses.closeHold();
}

void GroupSubmasterLinks::toggleBlackout() { p_.desk.lblBlackout_Click(); }

bool GroupSubmasterLinks::wingMode() const { return p_.ctx.mainState.brillorControlWing; }

// Only the value is passed, so the filter cannot tell which control it came from.
bool GroupSubmasterLinks::isNewValue(int32_t value) { return repeat_.isNewValue(value); }

bool GroupSubmasterLinks::programmingModeShown() const { return p_.topBar.programingMode; }

void GroupSubmasterLinks::switchToProgramming() { p_.topBar.programmingMode(); }

void GroupSubmasterLinks::deskFadeTime(int32_t time) { p_.desk.setFadeTimeSlider(time); }

void GroupSubmasterLinks::placeButtonInGroup(int32_t group) { p_.pages.placement.placeButtonInGroup(group); }

void GroupSubmasterLinks::releaseAllOnPage(int32_t index)
{
    p_.pages.release.releaseAllOnPage(index);
    // Flushed after the release, so that the changes the release made are covered.
    p_.pages.presses.store.flush();
}

void GroupSubmasterLinks::openMenu(int32_t column)
{
    // With no window seated the request is dropped.
    if (GroupPanelWindowPort* view = window.get())
        view->openMenu(column);
}

void GroupSubmasterLinks::assignMidiNote(const std::string& name, const std::string& page)
{
    if (GroupPanelWindowPort* view = window.get())
        view->assignMidiNote(name, page);
}

} // namespace brillor
