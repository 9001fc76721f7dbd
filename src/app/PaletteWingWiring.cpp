/*
 * Joins the MIDI input, the palette controller and the control wing. While the object lives it is
 * the Palettes consumer of the MIDI dispatcher: a note goes to the wing, the palettes are then
 * reported as changed, and the dispatcher learns whether the note was taken. The object also
 * serves as the port through which its own members reach the joystick tab, programming mode, the
 * log and deferred actions.
 */
#include "PaletteWingWiring.h"

#include "JoystickTabWiring.h"
#include "PaletteAdjustWiring.h"

#include "engine/Context.h"
#include "engine/core/AppLog.h"
#include "engine/output/MidiNoteOutput.h"
#include "engine/palettes/PaletteController.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/DeskSelection.h"
#include "engine/programmer/ProgrammingModePort.h"
#include "engine/remote/MidiDispatch.h"
#include "ui/core/WindowFactories.h"
#include "ui/palettes/PaletteWindowView.h"
#include "ui/palettes/frmPalettes.h"

#include <QPointer>
#include <QTimer>

#include <chrono>

namespace brillor {

// The members are built in the order the header declares them: p_, feedback_, port_, wing_. Later
// ones take references to earlier ones, so that order must stay. The initialisers read p_ because
// parts has been moved from.
PaletteWingWiring::PaletteWingWiring(PaletteWingWiringParts parts)
    : p_(std::move(parts)), feedback_(p_.ctx.mainState, p_.out, *this),
      port_(PaletteWingParts{p_.ctx.mainState, p_.palettes, feedback_, &p_.adjust.wheels(), &p_.adjust.presses(),
                             &p_.adjust.editor(), &p_.joystick.model(), &p_.trash, this}),
      wing_(port_, feedback_, *this)
{
    // The clock is filled in before the consumer is set, as calling an empty function would throw
    // on the first note. A steady clock does not jump when the system time is changed.
    if (!p_.nowMs)
        p_.nowMs = [] {
            using namespace std::chrono;
            return static_cast<int64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
        };
    p_.midi.setConsumer(MidiConsumer::Palettes,
                        [this](const std::string& note, const std::string& channel, const std::string& velocity) {
                            // The dispatcher gives the note first, the wing wants the channel
                            // first; all are strings, so the compiler would not notice a swap.
                            const bool taken = wing_.recieveMidiNote(channel, note, velocity, p_.nowMs());
                            p_.palettes.changed.raise();
                            return taken;
                        });
}

bool PaletteWingWiring::programmingMode() const { return p_.programmingMode.inProgrammingMode(); }
void PaletteWingWiring::switchToProgrammingMode() { p_.programmingMode.switchToProgrammingMode(); }
bool PaletteWingWiring::joystickTabActive() const { return p_.palettes.isTabActive(PaletteTabButton::Joystick); }
void PaletteWingWiring::later(std::function<void()> action)
{
    // A zero timer runs the action after control returns to the event loop, so it must own its
    // data: the function is moved into the lambda.
    QTimer::singleShot(0, [action = std::move(action)] { action(); });
}

bool PaletteWingWiring::isNewValue(const std::string& key) { return p_.midi.isNewValue(key); }
void PaletteWingWiring::log(const std::string& text) { writeAppLog(p_.ctx.appLog(), text); }

PaletteWingWiring::~PaletteWingWiring()
{
    // The consumer holds this object's address, so it is removed before the members it uses are
    // destroyed.
    p_.midi.setConsumer(MidiConsumer::Palettes, nullptr);
}

void PaletteWingWiring::showActiveWheels(const std::string& mode)
{
    std::string wheels = mode;
    feedback_.showActiveWheels(wheels);
}

void PaletteWingWiring::install(WindowFactories& windows)
{
    // Wing mode on, the demo's moving head alone on the Color tab: the wing's numbers
    // under the presets it shows.
    windows.add("palette-wing", [this]() -> QWidget* {
        p_.ctx.mainState.brillorControlWing = true;
        // Clears the earlier selection, so that fixture 9 ends up selected alone; a show with
        // fewer than nine fixtures leaves nothing picked here.
        clickEmptyStage(p_.stage);
        if (p_.ctx.show.fixtureCount >= 9)
            p_.stage.selectIcon(9, true);
        frmPalettes* w = p_.window.showPalettes();
        p_.palettes.clickTab(PaletteTabButton::Color);
        w->sync();
        return w->parentWidget();
    });
}

} // namespace brillor
