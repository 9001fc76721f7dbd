#include "engine/buttons/GroupSubmasterPanelModel.h"

#include "engine/buttons/ButtonPageModel.h"
#include "engine/buttons/GroupSubmasters.h"
#include "engine/core/VbNumbers.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/output/MidiNoteOutput.h"
#include "engine/show/ShowState.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace brillor {

namespace {

int32_t number(const std::string& text)
{
    try {
        return roundHalfEven(leadingNumber(text));
    } catch (const std::exception&) {
        return -1;
    }
}

GroupSubmasterColumn makeTemplates()
{
    GroupSubmasterColumn t;
    t.crossfaderBox = {2715, 360, 825, 2625};
    t.currentText = {2715, 3000, 825, 375};
    t.namePicture = {2265, 60, 420, 3315};
    t.nextText = {2715, 45, 825, 300};
    t.groupFader = {1260, 1455, 945, 1920};
    t.previous = {1245, 75, 480, 600};
    t.go = {1245, 720, 975, 690};
    t.next = {1755, 75, 480, 600};
    return t;
}

} // namespace

const GroupSubmasterColumn& GroupSubmasterPanelModel::templates()
{
    static const GroupSubmasterColumn t = makeTemplates();
    return t;
}

GroupSubmasterPanelModel::GroupSubmasterPanelModel(ButtonPageModel& pages, GroupSubmasters& groups,
                                                   PlaybackRegistry& registry, PlaybackOperations& ops,
                                                   GroupPanelPort& port)
    : pages_(pages), groups_(groups), registry_(registry), ops_(ops), port_(port)
{
    // The columns are copies of the templates, hidden until a page shows them.
    for (GroupSubmasterColumn& c : columns_)
        c = templates();
}

int32_t GroupSubmasterPanelModel::grey(int32_t value) { return roundHalfEven(value * 2.5); }

void GroupSubmasterPanelModel::notify()
{
    changed.raise();
}

void GroupSubmasterPanelModel::report(const std::string& text)
{
    if (told_.insert(text).second)
        port_.log(text);
    port_.status(text);
}

GroupSubmasterColumn* GroupSubmasterPanelModel::at(int32_t i)
{
    return i >= 1 && i <= kColumns ? &columns_[static_cast<std::size_t>(i)] : nullptr;
}

int32_t GroupSubmasterPanelModel::returnFaderWidth() const
{
    const GroupSubmasterColumn& t = templates();
    return t.crossfaderBox.width + t.namePicture.width + t.groupFader.width + 285;
}

// --- Building ---

void GroupSubmasterPanelModel::layOut(int32_t i)
{
    GroupSubmasterColumn& c = columns_[static_cast<std::size_t>(i)];
    const int32_t h = kDesignHeight;
    c.namePicture.top = 20;
    c.namePicture.height = h - 40;
    // Both read the places as the last building left them.
    c.crossfaderBox.top = c.nextText.top + c.nextText.height;
    c.crossfaderBox.height = c.currentText.top - c.crossfaderBox.top + 40;
    if (i == 1) {
        c.previous.left = c.go.left;
    } else {
        const GroupSubmasterColumn& before = columns_[static_cast<std::size_t>(i - 1)];
        c.groupFader.left = c.crossfaderBox.width + before.crossfaderBox.left + 200;
        c.go.left = c.groupFader.left - 30;
        c.previous.left = c.go.left;
        c.next.left = c.previous.left + c.previous.width;
    }
    c.namePicture.left = c.groupFader.left + c.groupFader.width + 70;
    c.crossfaderBox.left = c.namePicture.left + c.namePicture.width + 20;
    c.nextText.left = c.crossfaderBox.left;
    c.currentText.left = c.nextText.left;
    c.currentText.top = h - c.currentText.height - 20;
    c.nextText.top = 20;
    c.groupFader.height = h - (c.go.top + c.go.height) - 100;
}

void GroupSubmasterPanelModel::loadNewSubmaster(int32_t index, int32_t colour, const std::string& name)
{
    GroupSubmasterColumn* c = at(index);
    if (!c)
        return;
    pageSubmasterCount = index;
    c->name = name;
    c->crossfadeTime = 0;
    c->timeCaption = "Xtime";
    c->colour = colour;
    layOut(index);
    notify();
}

void GroupSubmasterPanelModel::unloadNewSubmaster(int32_t index)
{
    if (GroupSubmasterColumn* c = at(index))
        c->visible = false;
    notify();
}

void GroupSubmasterPanelModel::showAllSubmasters()
{
    for (int32_t i = 1; i <= std::min(pageSubmasterCount, kColumns); ++i)
        columns_[static_cast<std::size_t>(i)].visible = true;
    notify();
}

void GroupSubmasterPanelModel::setGroupsCurrrentSequence(int32_t group, const std::string& text)
{
    if (GroupSubmasterColumn* c = at(group)) {
        c->currentName = text;
        notify();
    }
}

void GroupSubmasterPanelModel::updateNextSequence(int32_t group, const std::string& text)
{
    if (GroupSubmasterColumn* c = at(group)) {
        c->nextName = text;
        notify();
    }
}

void GroupSubmasterPanelModel::showGroupFader(int32_t group, int32_t value)
{
    if (GroupSubmasterColumn* c = at(group)) {
        c->fader = std::clamp(value, 0, 100);
        notify();
    }
}

void GroupSubmasterPanelModel::resetNextandPreviousSequence()
{
    for (int32_t i = 1; i <= kColumns; ++i)
        if (columns_[static_cast<std::size_t>(i)].visible) {
            columns_[static_cast<std::size_t>(i)].nextName = "Next";
            columns_[static_cast<std::size_t>(i)].currentName = "current";
        }
    notify();
}

void GroupSubmasterPanelModel::updateCrossFadeTime(int32_t index, float time)
{
    GroupSubmasterColumn* c = at(index);
    if (!c)
        return;
    c->crossfadeTime = std::max(0.0f, time);
    c->timeCaption = formatNumber(c->crossfadeTime, "00.00");
    notify();
}

bool GroupSubmasterPanelModel::enterCrossFadeTime(int32_t index, const std::string& text)
{
    double value = 0;
    try {
        value = strictNumber(text);
    } catch (const std::exception&) {
        return false;
    }
    if (value < 0)
        return false;
    updateCrossFadeTime(index, static_cast<float>(std::round(value * 100) / 100));
    return true;
}

// --- Controls ---

int32_t GroupSubmasterPanelModel::playbackOf(const std::string& name) const
{
    int32_t p = 0;
    const std::string file = registry_.show().currentConfiguration() + "\\" + pages_.currentPage + "\\" + name + ".ASQ";
    return registry_.returnIfFilenameIsLoaded(file, p) ? p : 0;
}

void GroupSubmasterPanelModel::cmdGo_MouseDown(int32_t column, int32_t button, int32_t)
{
    if (!shown(column))
        return;
    GroupSubmasterColumn& c = columns_[static_cast<std::size_t>(column)];
    midiAssignName = "GO," + std::to_string(column);
    c.goPressed = true;
    if (button == 2) {
        port_.openMenu(column);
        notify();
        return;
    }
    const float t = c.crossfadeTime;
    if (c.currentName == c.nextName) {
        cmdNextSequence_MouseDown(column, 1);
        cmdNextSequence_MouseUp(column);
        c.goPressed = true;
        midiAssignName = "GO," + std::to_string(column);
    }
    if (c.currentName != c.nextName) {
        const int32_t p = playbackOf(c.currentName);
        if (t > 0) {
            ops_.setFadeInStatus(p, true);
            ops_.setfadeInStatusfadeTimes(t, t, p);
        }
        c.crossfadeTag = c.currentName;
    }
    groups_.pressGoFromSubmaster(column, t > 0 ? 1 : 0, t, 0);
    c.currentName = c.nextName;
    notify();
}

void GroupSubmasterPanelModel::cmdGo_MouseUp(int32_t column)
{
    if (GroupSubmasterColumn* c = at(column)) {
        c->goPressed = false;
        notify();
    }
}

void GroupSubmasterPanelModel::cmdNextSequence_MouseDown(int32_t column, int32_t button)
{
    GroupSubmasterColumn* c = at(column);
    if (!c)
        return;
    c->nextPressed = true;
    midiAssignName = "Fwd," + std::to_string(column);
    if (button == 2) {
        port_.openMenu(column);
        return;
    }
    try {
        c->nextName = groups_.highlightNextButtonInGroup(std::to_string(column));
    } catch (const std::exception& e) {
        report(std::string("error Moving Place ") + e.what());
    }
    notify();
}

void GroupSubmasterPanelModel::cmdNextSequence_MouseUp(int32_t column)
{
    if (GroupSubmasterColumn* c = at(column)) {
        c->nextPressed = false;
        notify();
    }
}

void GroupSubmasterPanelModel::CmdPreviousSequence_MouseDown(int32_t column, int32_t button)
{
    GroupSubmasterColumn* c = at(column);
    if (!c)
        return;
    c->previousPressed = true;
    if (button == 2) {
        midiAssignName = "Bwd," + std::to_string(column);
        port_.openMenu(column);
        return;
    }
    try {
        c->nextName = groups_.highlightPreviousButtonInGroup(std::to_string(column));
    } catch (const std::exception&) {
        report("error Moving Place");
    }
    notify();
}

void GroupSubmasterPanelModel::CmdPreviousSequence_MouseUp(int32_t column)
{
    if (GroupSubmasterColumn* c = at(column)) {
        c->previousPressed = false;
        notify();
    }
}

void GroupSubmasterPanelModel::pressPause(int32_t column)
{
    if (const GroupSubmasterColumn* c = at(column))
        ops_.setPause(playbackOf(c->currentName), false);
}

void GroupSubmasterPanelModel::crossFader_MouseDown(int32_t column)
{
    GroupSubmasterColumn* c = at(column);
    if (!c)
        return;
    crossfadeActive = true;
    if (c->currentName == c->nextName)
        return;
    const int32_t p = playbackOf(c->currentName);
    if (p == 0)
        return;
    ops_.setfadeInStatusfadeTimes(1.0f, 1.0f, p);
    registry_.setLiveCrossFadeFlag(true, c->crossfadeTag, 0);
    c->crossfadeTag = c->currentName;
    groups_.pressGoFromSubmaster(column, 1, 0, 0);
    registry_.setLiveCrossFadeFlag(true, c->crossfadeTag, 0);
    notify();
}

void GroupSubmasterPanelModel::crossFader_Change(int32_t column, int32_t value)
{
    GroupSubmasterColumn* c = at(column);
    if (!c)
        return;
    c->crossfader = std::clamp(value, 0, 100);
    if (!crossfadeActive)
        return;
    const float position = static_cast<float>(c->crossfader) / 100.0f;
    registry_.setCrossFade(position, c->nextName);
    registry_.setCrossFade(position, c->crossfadeTag);
}

void GroupSubmasterPanelModel::crossFader_MouseUp(int32_t column)
{
    GroupSubmasterColumn* c = at(column);
    if (!c)
        return;
    crossfadeActive = false;
    registry_.setCrossFade(1.0f, c->nextName);
    registry_.setCrossFade(1.0f, c->crossfadeTag);
    c->currentName = c->nextName;
    registry_.setLiveCrossFadeFlag(false, c->currentName, 0);
    registry_.setLiveCrossFadeFlag(false, c->crossfadeTag, 0);
    c->crossfader = 0;
    notify();
}

void GroupSubmasterPanelModel::setGroupFader(int32_t column, int32_t value)
{
    sldrGroupSubMaster_Change(column, value);
}

void GroupSubmasterPanelModel::sldrGroupSubMaster_Change(int32_t column, int32_t value)
{
    GroupSubmasterColumn* c = at(column);
    if (!c)
        return;
    c->fader = std::clamp(value, 0, 100);
    try {
        groups_.adjustCurrentPageGroup(std::to_string(column), c->fader);
    } catch (const std::exception& e) {
        report(std::string("error in dimming group:") + e.what());
    }
    notify();
}

void GroupSubmasterPanelModel::sldrGroupSubMaster_MouseDown(int32_t column)
{
    midiAssignName = "Sub," + std::to_string(column);
}

void GroupSubmasterPanelModel::sldrGroupSubMaster_MouseUp(int32_t column)
{
    if (at(column))
        port_.placeButtonInGroup(column);
    groups_.flush();
}

void GroupSubmasterPanelModel::txtCurrentSequence_MouseDown(int32_t column)
{
    GroupSubmasterColumn* c = at(column);
    if (!c)
        return;
    bumpLevels[static_cast<std::size_t>(column)] = c->fader;
    bumpPressed_[static_cast<std::size_t>(column)] = true;
    midiAssignName = "BumpP," + std::to_string(column);
    setGroupFader(column, 100);
}

void GroupSubmasterPanelModel::txtCurrentSequence_MouseUp(int32_t column)
{
    // Only a bump that was pressed gives its level back.
    if (!at(column) || !bumpPressed_[static_cast<std::size_t>(column)])
        return;
    bumpPressed_[static_cast<std::size_t>(column)] = false;
    setGroupFader(column, bumpLevels[static_cast<std::size_t>(column)]);
}

void GroupSubmasterPanelModel::setGrandMaster(int32_t value)
{
    grandMaster = std::clamp(value, 0, 100);
    registry_.adjustGranmaster();
    notify();
}

void GroupSubmasterPanelModel::cmdBlackOut_Click()
{
    port_.toggleBlackout();
    blackedOut = !blackedOut;
    blackoutToggled.raise(blackedOut);
    if (wing && port_.wingMode()) {
        if (blackedOut)
            wing->sendNoteOn(1, 119, 64);
        else
            wing->sendNoteOff(1, 119, 0);
    }
    notify();
}

std::string GroupSubmasterPanelModel::clkAssignMidiNote_Click()
{
    midiAssignPage = pages_.currentPage;
    if (midiAssignName.empty())
        return "Assign/Delete Midi Note: use a control of the panel first";
    port_.assignMidiNote(midiAssignName, midiAssignPage);
    return {};
}

// --- MIDI ---

bool GroupSubmasterPanelModel::midiElement(const std::string& kind, int32_t group, int32_t level)
{
    if (kind == "GrandMMAASSTTEERR") {
        setGrandMaster(level);
        return true;
    }
    if (kind == "BlackOOUUTT") {
        cmdBlackOut_Click();
        return true;
    }
    if (!shown(group))
        return false;
    if (kind == "Sub" || kind == "BumpP") {
        setGroupFader(group, level);
    } else if (kind == "GO") {
        // The button's look comes back at once: a message has no release of its own.
        cmdGo_MouseDown(group, 1, 0);
        cmdGo_MouseUp(group);
    } else if (kind == "Fwd") {
        cmdNextSequence_MouseDown(group, 1);
        cmdNextSequence_MouseUp(group);
    } else if (kind == "Bwd") {
        CmdPreviousSequence_MouseDown(group, 1);
        CmdPreviousSequence_MouseUp(group);
    } else {
        return false;
    }
    return true;
}

bool GroupSubmasterPanelModel::recieveMidiNote(const std::string& noteText, const std::string& channelText,
                                               const std::string& velocityText)
{
    if (!port_.wingMode())
        return false;
    bool consumed = false;
    try {
        const int32_t note = number(noteText), channel = number(channelText), v = number(velocityText);
        const int32_t s = roundHalfEven(v * 0.787);
        const int32_t count = std::min(pageSubmasterCount, kColumns);
        if (channel == 33) {
            if (note >= 16 && note <= 45 && note != 39 && note != 40) {
                if (!port_.programmingModeShown())
                    port_.switchToProgramming();
                return false;
            }
            if (note == 2 && midiCrossfadeMode) {
                for (int32_t i = 1; i <= count; ++i)
                    if (shown(i))
                        crossFader_Change(i, s);
                consumed = true;
                notify();
                return consumed;
            }
            if (note == 2) {
                const double u = 128 - v;
                int32_t t = roundHalfEven(u * (u / 127) * 40);
                if (t < 10)
                    t = 11;
                port_.deskFadeTime(t);
                ops_.setFadeTimeSliderValue(0, t);
                return false;
            }
            if (note >= 48 && note <= 83 && (note - 48) % 5 == 0) {
                const int32_t g = (note - 48) / 5 + 1;
                if (g > count || !shown(g))
                    return false;
                bumpLevels[static_cast<std::size_t>(g)] = g == 1 ? s : columns_[static_cast<std::size_t>(g)].fader;
                consumed = true;
                setGroupFader(g, s);
                return consumed;
            }
            if (note == 1) {
                consumed = true;
                setGrandMaster(s);
            }
            return consumed;
        }
        if (channel != 1)
            return false;
        if (note == 47) {
            wingShiftPressed = v > 0;
            return false;
        }
        if (note == 119) {
            if (v != 0)
                return false;
            consumed = true;
            cmdBlackOut_Click();
            return consumed;
        }
        if (note == 120) {
            for (int32_t i = 1; i <= count; ++i) {
                if (!shown(i))
                    continue;
                consumed = true;
                if (v > 0) {
                    crossFader_MouseDown(i);
                    crossFader_Change(i, columns_[static_cast<std::size_t>(i)].crossfader);
                } else {
                    crossFader_MouseUp(i);
                }
            }
            midiCrossfadeMode = v > 0;
            return consumed;
        }
        if (note < 48 || note > 83)
            return false;
        const int32_t g = (note - 48) / 5 + 1, k = (note - 48) % 5;
        if (g > count || !shown(g))
            return false;
        const auto gi = static_cast<std::size_t>(g);
        switch (k) {
        case 0:
            consumed = true;
            if (v > 0) {
                bumpLevels[gi] = columns_[gi].fader;
                bumpPressed_[gi] = true;
                setGroupFader(g, 100);
                port_.placeButtonInGroup(g);
            } else if (bumpPressed_[gi]) {
                bumpPressed_[gi] = false;
                setGroupFader(g, bumpLevels[gi]);
            }
            return consumed;
        case 1:
            if (v > 0)
                return false;
            consumed = true;
            cmdGo_MouseUp(g);
            return consumed;
        case 2:
        case 3:
            if (v == 0 || port_.isNewValue(note))
                return false;
            consumed = true;
            if (k == 2) {
                CmdPreviousSequence_MouseDown(g, 1);
                CmdPreviousSequence_MouseUp(g);
            } else {
                cmdNextSequence_MouseDown(g, 1);
                cmdNextSequence_MouseUp(g);
            }
            return consumed;
        default:
            if (v == 0)
                return false;
            consumed = true;
            pressPause(g);
            return consumed;
        }
    } catch (const std::exception& e) {
        report(std::string("Error Recieveing MIDI Note:") + e.what());
    }
    return consumed;
}

void GroupSubmasterPanelModel::recieveMidiGO(const std::string& noteText, const std::string& channelText,
                                             const std::string& velocityText)
{
    try {
        const int32_t note = number(noteText), channel = number(channelText), v = number(velocityText);
        if (channel != 1)
            return;
        if (note == 47) {
            wingShiftPressed = v > 0;
            return;
        }
        if (v == 0 || note < 49 || (note - 48) % 5 != 1)
            return;
        const int32_t g = (note - 49) / 5 + 1;
        if (g > kColumns)
            return; // no column beyond the tenth
        if (wingShiftPressed) {
            const int32_t index = groups_.returnButtonIndexForGroup(g);
            if (index > 0)
                port_.releaseAllOnPage(index);
            return;
        }
        cmdGo_MouseDown(g, 1, 0);
    } catch (const std::exception& e) {
        report(std::string("Error Recieveing MIDI Note:") + e.what());
    }
}

} // namespace brillor
