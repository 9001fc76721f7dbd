/*
 * Holds the top bar's state and passes on the calls that others carry out: mode changes go to the
 * attached ModeSwitches, command-row calls to whatever sits in buttons, MIDI calls to midiInputs.
 * Any of these may be absent; the call then does nothing, or answers false or an empty list. The
 * clock is kept here and raises changed only when its text or visibility changes.
 */
#include "engine/shell/TopBar.h"

#include "engine/remote/MidiInputs.h"

#include "engine/shell/ClockText.h"
#include "engine/shell/DualMode.h"
#include "engine/shell/ModeSwitches.h"

namespace brillor {

TopBar::TopBar()
{
    layers[0].caption = "View 1";
    // A 28800 by 16200 twips screen stands in until load gives the real one, so geometry() has
    // usable numbers from the start.
    bar_ = barLayout(28800, 16200, false);
    barWidth = bar_.width;
}

void TopBar::load(double screenWidth, double screenHeight, bool console)
{
    console_ = console;
    bar_ = barLayout(screenWidth, screenHeight, console);
    barWidth = bar_.width;
    notify();
}

void TopBar::showProgramWarning()
{
    if (TopBarButtonsPort* row = buttons.get())
        row->showProgramWarning();
}

void TopBar::refreshCurrentLayer()
{
    if (TopBarButtonsPort* row = buttons.get())
        row->refreshCurrentLayer();
}

void TopBar::switchWingButton(const std::string& name, bool on)
{
    if (TopBarButtonsPort* row = buttons.get())
        row->switchWingButton(name, on);
}

void TopBar::unloadProgramWarning()
{
    if (TopBarButtonsPort* row = buttons.get())
        row->unloadProgramWarning();
}

void TopBar::changeButtonColors(const std::string& layer)
{
    for (LayerButton& b : layers)
        b.colour = kLayerColour;
    if (layer.empty())
        return;
    for (std::size_t i = 1; i < layers.size(); ++i) {
        if (layers[i].caption == layer) {
            layers[i].colour = kShownColour;
            break;
        }
    }
    notify();
}

void TopBar::unloadLayers()
{
    for (std::size_t i = 1; i < layers.size(); ++i)
        layers[i].visible = false;
}

int32_t TopBar::shownLayers() const
{
    // The index of the first hidden button is also the count of shown ones before it: 0 to 4
    // visible and 5 hidden gives 5. A hidden button 0 still counts as 1.
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (!layers[i].visible)
            return i == 0 ? 1 : static_cast<int32_t>(i);
    return 1;
}

void TopBar::showTime()
{
    if (!timeOfDay) {
        // A negative hour means there is no reading: the clock is shown or hidden by mode, but its
        // text stays.
        showTime(-1, -1);
        return;
    }
    const auto [hour, minute] = timeOfDay();
    showTime(hour, minute);
}

void TopBar::showTime(int hour, int minute)
{
    if (programingMode) {
        if (clockVisible_) {
            clockVisible_ = false;
            notify();
        }
        return;
    }
    // Taken before the flag is set, so that a clock coming back with unchanged text still causes a
    // redraw.
    const bool shown = !clockVisible_;
    clockVisible_ = true;
    if (hour >= 0) {
        const std::string text = brillor::clockText(hour, minute);
        // Ticks within the same minute end here without a write or a redraw. When the text does
        // change, the one notice also covers the clock's reappearance, hence the return.
        if (text != clockText_) {
            clockText_ = text;
            ++clockWrites_;
            notify();
            return;
        }
    }
    if (shown)
        notify();
}

bool TopBar::dualMode() { return dual_ && dual_->getDualMode(); }

void TopBar::programmingMode()
{
    if (switches_)
        switches_->cmdProgramingMode_Click();
}

void TopBar::playbackMode()
{
    if (switches_)
        switches_->cmdPlaybackMode_Click();
}

void TopBar::switchSoftwareMode()
{
    if (switches_)
        switches_->switchSoftwareMode();
}

void TopBar::setProgrammingModeEnabled(bool enabled)
{
    programmingButtonEnabled = enabled;
    notify();
}

bool TopBar::controlWingConnected()
{
    MidiInputs* inputs = midiInputs.get();
    return inputs && inputs->controlWingConnected();
}

std::vector<std::string> TopBar::getMidiInDevices()
{
    if (midiInDevices)
        return midiInDevices();
    MidiInputs* inputs = midiInputs.get();
    return inputs ? inputs->getMidiInDevices() : std::vector<std::string>{};
}

void TopBar::closeMIDI()
{
    if (MidiInputs* inputs = midiInputs.get())
        inputs->closeMIDI();
}

void TopBar::initMidi()
{
    if (MidiInputs* inputs = midiInputs.get())
        inputs->initMidi();
}

} // namespace brillor
