/*
 * Joins the MIDI inputs and the control wing to the button pages, the top bar and the dispatch
 * chain. The constructor registers the consumers and then takes the seats through which the chain
 * and the inbox reach this object. Queued messages come in through drain(), and the wing acts on
 * the program through the private port methods. The destructor undoes the registrations.
 */
#include "MidiWiring.h"

#include "ShortcutWiring.h"

#include "engine/Context.h"
#include "engine/buttons/ButtonPages.h"
#include "engine/palettes/PaletteController.h"
#include "engine/remote/MidiDispatch.h"
#include "engine/shell/ModeSwitches.h"
#include "engine/shell/TopBar.h"
#include "engine/shell/ViewKeys.h"
#include "io/remote/MIDIEngine.h"
#include "ui/buttons/frmSequenceShortcuts.h"
#include "ui/core/Twips.h"

#include <QFrame>

#include <exception>

namespace brillor {

// inputs_ and wing_ receive *this as their port while it is still being constructed, and take
// their other arguments from p_, so p_ must stay the first member.
MidiWiring::MidiWiring(MidiWiringParts parts)
    : p_(std::move(parts)),
      inputs_(p_.midi, p_.ctx.settings, p_.ctx.programFolder, p_.ctx.mainState.brillorControlWing, *this),
      wing_(p_.pages.model, p_.pages.placement, p_.shortcuts.shortcuts(), p_.ctx.playbackRegistry,
            p_.ctx.playbackOperations, p_.ctx.mainState, *this)
{
    Context& ctx = p_.ctx;
    inputsSeat_ = p_.topBar.midiInputs.take(inputs_);

    // The ports' threads queue; the main thread drains (the program's MIDI inbox calls
    // drain() while this module stands).
    MidiDispatch& dispatch = p_.dispatch;

    // The wing on the button page.
    dispatch.setConsumer(MidiConsumer::SequenceButtonsWing,
                         [this](const std::string& note, const std::string& channel, const std::string& velocity) {
                             return wing_.recieveMidiForWing(note, channel, velocity);
                         });
    wingSeat_ = p_.pages.wingOffer.take(wing_);

    // The wing's view keys on the top bar.
    dispatch.setConsumer(MidiConsumer::TopBar,
                         [this, &ctx](const std::string& note, const std::string& channel, const std::string& velocity) {
                             // The channel goes before the note here, the reverse of the lambda's
                             // own parameter order; all three are strings, so a mix-up is easy to
                             // miss.
                             return recieveViewKey(p_.switches, p_.topBar, ctx.mainState.brillorControlWing, channel,
                                                   note, velocity);
                         });

    // A device plugged in opens the inputs again.
    if (ctx.dmxDevices)
        arrival_ = ctx.dmxDevices->arrived.subscribe([this] { inputs_.initMidi(); });
    // These seats come last, once the consumers are set: from here on the chain and the posted
    // drains can call in.
    chainSeat_ = p_.dispatch.inputs.take(*this);
    drainSeat_ = p_.inbox.inputs.take(*this);
    shortcutsWingSeat_ = p_.shortcuts.controlWing.take(wing_);
}

MidiWiring::~MidiWiring()
{
    // The ports close before the consumers go. Both consumers capture this, so they must not
    // outlive the object; the seat members are destroyed after this body, ahead of wing_ and
    // inputs_, which are declared earlier.
    p_.midi.closeAll();
    MidiDispatch& dispatch = p_.dispatch;
    // The wing on the button page.
    dispatch.setConsumer(MidiConsumer::SequenceButtonsWing, nullptr);
    dispatch.setConsumer(MidiConsumer::TopBar, nullptr);
}

const MidiDeviceMap* MidiWiring::deviceMap() const { return &inputs_.map(); }

bool MidiWiring::wingMode() const { return p_.ctx.mainState.brillorControlWing; }

void MidiWiring::sendShortMessage(std::span<const uint8_t> bytes) { p_.midi.sendShortMessage(bytes); }

void MidiWiring::startGoTimer(const MidiTexts& message) { p_.inbox.startGoTimer(message); }

bool MidiWiring::programmingMode() const { return p_.topBar.programingMode; }

void MidiWiring::switchToPlaybackMode() { p_.switches.cmdPlaybackMode_Click(); }

bool MidiWiring::paletteOwnsStrips() const
{
    // Either tab is enough: with Movements or Faders active the palettes own the strips.
    return p_.palettes.isTabActive(PaletteTabButton::Movements) || p_.palettes.isTabActive(PaletteTabButton::Faders);
}

void MidiWiring::openAssignDialog(const std::string& button, const std::string&, const std::string&)
{
    p_.shortcuts.assign().open(button, true);
}

std::pair<float, float> MidiWiring::autoPilotFrame() const
{
    const QFrame* frame = p_.pageWindow.autoPilotFrame();
    if (!frame)
        return {0, 0};
    // Qt gives the frame's left edge and width in pixels, while the wing gets twips; without a
    // frame both are 0.
    return {static_cast<float>(pixelsToTwips(frame->x())), static_cast<float>(pixelsToTwips(frame->width()))};
}

void MidiWiring::releaseEverything()
{
    // The button store is flushed last, after the multis, page buttons, autopilot and timeline
    // buttons have been released.
    ButtonPages& pages = p_.pages;
    pages.multis.releaseAllMultiOnPage(0, false);
    pages.release.releaseAllOnPage(-1);
    pages.autoPilot.stopAutoPilotButton();
    pages.release.releaseTimelineButtons();
    pages.presses.store.flush();
}

void MidiWiring::pageChanged()
{
    if (p_.pageChanged)
        p_.pageChanged();
}

void MidiWiring::report(const std::string& text)
{
    // The error log gets the text even when no status callback was given. An empty std::function
    // throws when called, hence the checks on both callbacks.
    log(text);
    if (p_.status)
        p_.status(text);
}

void MidiWiring::log(const std::string& text)
{
    if (p_.log)
        p_.log(text);
}

void MidiWiring::drain()
{
    // This runs from a call posted to Qt's event loop, which exceptions must not cross, so a
    // standard exception ends this drain and is logged with a "MIDI: " prefix.
    try {
        p_.midi.drain();
    } catch (const std::exception& e) {
        if (p_.log)
            p_.log(std::string("MIDI: ") + e.what());
    }
}

} // namespace brillor
