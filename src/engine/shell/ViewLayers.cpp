/*
 * Keeps three things in step when views are edited: the names in the show, the captions of the
 * bar's buttons and the view name each fixture carries. A mouse release selects a view and
 * remembers its slot in menuLayerIndex_, which the rename and delete entries read later.
 * Selections go out through ModeSwitches, and its layerSelected signal comes back here to set the
 * wing's LEDs.
 */
#include "engine/shell/ViewLayers.h"

#include "engine/core/Prompter.h"
#include "engine/core/BinaryIo.h"
#include "engine/output/MidiNoteOutput.h"
#include "engine/shell/ModeSwitches.h"
#include "engine/shell/TopBar.h"
#include "engine/show/ShowState.h"

#include <exception>

namespace brillor {

namespace {
constexpr const char* kFirstView = "View 1";
}

ViewLayers::ViewLayers(ViewLayerParts parts) : p_(std::move(parts))
{
    // The LEDs hang on the signal rather than on select, so a selection made elsewhere through the
    // mode switches lights them too.
    layerSelected_ = p_.switches.layerSelected.subscribe([this](int32_t index) { sendLayerLeds(index); });
}

ViewLayers::~ViewLayers() = default;

void ViewLayers::select(int32_t index) { p_.switches.selectLayer(index); }

void ViewLayers::cmdLayers_MouseUp(int32_t index, int32_t button)
{
    if (index < 0 || index >= TopBar::kLayerButtons)
        return;
    // Selecting comes first, so that the port is asked for its current view only after the
    // released button's view was chosen.
    select(index);
    if (button != 2)
        return;
    // The menu entries run later without an index of their own; this is how they know their view.
    menuLayerIndex_ = index;
    const std::string current = p_.port.currentFixtureLayer();
    if (isMatrixLayer(current))
        p_.prompter.message("Cannot Delete or Edit Matrix Layers");
    else
        p_.port.popupLayerMenu();
}

void ViewLayers::sendLayerLeds(int32_t index)
{
    if (!wing)
        return;
    // The other notes go off before the chosen one goes on. Index 2 lights note 108; an index
    // above 5 has no LED, so all six go dark.
    for (int note = kFirstLedNote; note <= kLastLedNote; ++note)
        if (note != kFirstLedNote + index)
            wing->sendNoteOff(1, note, 0);
    if (index >= 0 && index <= kLastLedNote - kFirstLedNote)
        wing->sendNoteOn(1, kFirstLedNote + index, 127);
}

void ViewLayers::switchWingButton(const std::string& name, bool onState)
{
    if (name != "autogo" || !wing)
        return;
    // Recorded only once a wing is there, so a state that could not be sent is still seen as
    // different by followAutoGo.
    autoGoSent_ = onState ? 1 : 0;
    if (onState)
        wing->sendNoteOn(1, kAutoGoNote, 64);
    else
        wing->sendNoteOff(1, kAutoGoNote, 64);
}

void ViewLayers::followAutoGo(bool onState)
{
    // The initial -1 equals neither state, so the first call sends even an off.
    if (autoGoSent_ != (onState ? 1 : 0))
        switchWingButton("autogo", onState);
}

bool ViewLayers::isMatrixLayer(const std::string& name) const
{
    if (name.empty())
        return false;
    const ShowState& show = p_.show;
    // Fixtures count from 1, and the loop stops at whichever is shorter, the stated count or the
    // list.
    for (int32_t f = 1; f <= show.fixtureCount && f < static_cast<int32_t>(show.fixtures.size()); ++f)
        if (show.fixtures[static_cast<std::size_t>(f)].fixtureMatrixName == name)
            return true;
    return false;
}

bool ViewLayers::nameTaken(const std::string& name, int32_t exceptSlot) const
{
    // Button 0's name is not looked up in viewNames, whose scan starts at 1, so it is reserved
    // here.
    if (name == kFirstView)
        return true;
    const std::vector<std::string>& names = p_.show.viewNames;
    // A rename passes its own slot to leave itself out; -1 leaves out none.
    for (std::size_t k = 1; k < names.size(); ++k)
        if (static_cast<int32_t>(k) != exceptSlot && trimBlanks(names[k]) == name)
            return true;
    return false;
}

void ViewLayers::slotsAtLeast(std::size_t size)
{
    if (p_.show.viewNames.size() < size)
        p_.show.viewNames.resize(size);
}

void ViewLayers::clkAddLayer()
{
    slotsAtLeast(TopBar::kViewButtons + 1);
    std::vector<std::string>& names = p_.show.viewNames;
    // Slots start at 1, so 0 can mean that none is free.
    int32_t slot = 0;
    for (int32_t k = 1; k <= TopBar::kViewButtons; ++k) {
        if (trimBlanks(names[static_cast<std::size_t>(k)]).empty()) {
            slot = k;
            break;
        }
    }
    if (slot == 0) {
        p_.prompter.message("Only " + std::to_string(TopBar::kViewButtons) +
                            " Views can be added. Delete a View first.");
        return;
    }
    // The number is independent of the slot: with "View 2" and "View 4" taken, the new view is
    // "View 3" wherever it is stored.
    int32_t n = 2;
    while (nameTaken("View " + std::to_string(n), -1))
        ++n;
    const std::string name = "View " + std::to_string(n);
    names[static_cast<std::size_t>(slot)] = name;
    TopBar::LayerButton& button = p_.bar.layers[static_cast<std::size_t>(slot)];
    button.caption = name;
    button.visible = true;
    p_.show.showChanged = true;
    select(slot);
}

void ViewLayers::clkRenameLayer()
{
    const int32_t slot = menuLayerIndex_;
    if (slot == 0) {
        p_.prompter.message("Cannot Rename View 1");
        return;
    }
    // The list must grow before the reference below is taken, since a resize can move the strings.
    slotsAtLeast(static_cast<std::size_t>(slot) + 1);
    std::string& stored = p_.show.viewNames[static_cast<std::size_t>(slot)];
    const std::string old = trimBlanks(stored);
    const std::string answer = p_.prompter.input("Please Enter New Name", "Rename View", old);
    // An empty or unchanged answer edits nothing and does not mark the show changed.
    if (!answer.empty() && answer != old) {
        if (nameTaken(answer, slot)) {
            p_.prompter.message("A View named " + answer + " already exists.");
        } else {
            stored = answer;
            p_.bar.layers[static_cast<std::size_t>(slot)].caption = answer;
            // Fixtures know their view by name only, so those with the old name must follow or
            // they would point at a view that no longer exists.
            for (std::size_t f = 1; f < p_.show.fixtures.size(); ++f)
                if (p_.show.fixtures[f].fixtureView == old)
                    p_.show.fixtures[f].fixtureView = answer;
            p_.show.showChanged = true;
        }
    }
    select(slot);
}

void ViewLayers::clkDeleterLayer()
{
    const int32_t slot = menuLayerIndex_;
    if (slot > 0) {
        try {
            slotsAtLeast(TopBar::kLayerButtons + 1);
            std::vector<std::string>& names = p_.show.viewNames;
            const std::string name = trimBlanks(names[static_cast<std::size_t>(slot)]);
            // Fixtures of the deleted view move to "View 1". An empty slot name is skipped, as it
            // would match fixtures that name no view.
            for (std::size_t f = 1; f < p_.show.fixtures.size(); ++f)
                if (!name.empty() && p_.show.fixtures[f].fixtureView == name)
                    p_.show.fixtures[f].fixtureView = kFirstView;
            names[static_cast<std::size_t>(slot)].clear();
            // Later names move down to close the gap: deleting slot 2 puts slot 3's name into it.
            // The last slot is then cleared, or its name would stand twice.
            for (std::size_t j = static_cast<std::size_t>(slot); j + 1 < names.size() && j < TopBar::kLayerButtons; ++j)
                names[j] = names[j + 1];
            names[TopBar::kLayerButtons].clear();
            p_.show.showChanged = true;
            // The buttons again from the slots, as programming mode lays them out.
            TopBar& bar = p_.bar;
            // The shift gave buttons other names, so all are unloaded and only slots with a name
            // are shown again.
            bar.unloadLayers();
            for (int32_t k = 1; k <= TopBar::kViewButtons; ++k) {
                const std::string view = trimBlanks(names[static_cast<std::size_t>(k)]);
                if (view.empty())
                    continue;
                bar.layers[static_cast<std::size_t>(k)].caption = view;
                bar.layers[static_cast<std::size_t>(k)].visible = true;
            }
        } catch (const std::exception& e) {
            p_.prompter.message(std::string("Delete Layer:") + e.what());
        }
    }
    // Reached after a failure and for slot 0 too, so the first view is selected in each case.
    menuLayerIndex_ = 0;
    select(0);
}

void ViewLayers::refreshCurrentLayer()
{
    for (int32_t i = 0; i < TopBar::kLayerButtons; ++i) {
        // The highlight itself is the record of the selection: the first button not in the plain
        // colour counts as selected, and with none nothing happens.
        if (p_.bar.layers[static_cast<std::size_t>(i)].colour != TopBar::kLayerColour) {
            select(i);
            return;
        }
    }
}

} // namespace brillor
