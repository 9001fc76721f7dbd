/*
 * Carries a group fader's value from the page or the panel to the playbacks, and moves and fires
 * each group's next button. sldrDimmer_Scroll and adjustCurrentPageGroup store the value in the
 * ButtonGroup field of the current mode; apply then sends it to the playbacks, queues it in
 * pending_ and mirrors it to the panel. flush turns pending_ into one file write per page folder,
 * and getGroupSubMaster flushes before it reads, so a queued move is not lost to an older stored
 * value. The next and previous moves search by button position and share the marker
 * model_.groupNextButton with GO: entry g - 1 holds a button index, 0 meaning none.
 */
#include "engine/buttons/GroupSubmasters.h"

#include "engine/buttons/ButtonPageModel.h"
#include "engine/buttons/PageSettingsFile.h"
#include "engine/buttons/PressEngine.h"
#include "engine/core/BinaryIo.h"
#include "engine/core/IniBatch.h"
#include "engine/core/VbNumbers.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/mainwindow/PlaybackRegistry.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace brillor {

namespace {

// A group number as text; 0 for an empty text or one that is no number.
int32_t groupNumber(const std::string& text)
{
    try {
        const double v = leadingNumber(text);
        // The range test comes before the cast, so a huge number cannot overflow it. Fractions are
        // cut: 2.9 gives 2, and 0.5 gives 0.
        return v >= 1 && v <= 1000 ? static_cast<int32_t>(v) : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

// A stored fader level, rounded and held to 0 to 100. Text that makes leadingNumber throw counts
// as 100, the same level a missing entry gets.
int32_t storedLevel(const std::string& text)
{
    try {
        return std::clamp(roundHalfEven(leadingNumber(text)), 0, 100);
    } catch (const std::exception&) {
        return 100;
    }
}

} // namespace

GroupSubmasters::GroupSubmasters(ButtonPageModel& model, PressEngine& press, PlaybackRegistry& registry,
                                 PlaybackOperations& ops, GroupSubmastersPort& port)
    : model_(model), press_(press), registry_(registry), ops_(ops), port_(port)
{
}

void GroupSubmasters::report(const std::string& text)
{
    // told_ remembers each text, so a failure repeated on every fader step is logged once while
    // the status line is set each time.
    if (told_.insert(text).second)
        port_.log(text);
    port_.status(text);
}

// 100 gives 250 and 50 gives 125; at the halves, 1 gives 2 (from 2.5) and 3 gives 8 (from 7.5).
int32_t GroupSubmasters::faderGrey(int32_t value) { return roundHalfEven(value * 2.5); }

int32_t GroupSubmasters::speedForSequence(int32_t value)
{
    const double v = value;
    // A square curve falling as the fader rises: 0 gives 5000, 50 gives 1250, 100 gives 0. Results
    // under 10 become 11, so the position never reaches 0.
    const int32_t t = roundHalfEven((v - 100) / 100 * (v - 100) * 50);
    return t < 10 ? 11 : t;
}

int32_t GroupSubmasters::speedForMultiMember(int32_t value)
{
    const double v = value;
    // This curve rises with the fader, opposite to speedForSequence: 0 gives 11 through the lower
    // limit, 100 gives 5512.
    const int32_t t = roundHalfEven(v * (v / 127) * 70);
    return t < 10 ? 11 : t;
}

// Answers the level of the mode in force; a group the page does not have reads as full, 100.
int32_t GroupSubmasters::faderValue(int32_t group) const
{
    const ButtonGroup* g = const_cast<ButtonPageModel&>(model_).groupAt(group);
    return g ? g->faderValue() : 100;
}

std::string GroupSubmasters::faderMode(int32_t group) const
{
    const ButtonGroup* g = const_cast<ButtonPageModel&>(model_).groupAt(group);
    return g ? g->mode : std::string("Dimmer");
}

void GroupSubmasters::sldrDimmer_Scroll(int32_t group, int32_t value)
{
    ButtonGroup* g = model_.groupAt(group);
    if (!g)
        return;
    // The field is set before apply runs, for two reasons: saveGroupFaderValue reads the field,
    // not the argument, and a panel fader that reports the mirrored value back finds it equal in
    // adjustCurrentPageGroup and stops there.
    value = std::clamp(value, 0, 100);
    (g->mode == "Speed" ? g->subSpeed : g->subMaster) = value;
    apply(group, value);
}

// Sends the value to the collection's entries that belong to this group on the current page, then
// queues and mirrors it. The caller has already clamped the value and stored it in the group.
void GroupSubmasters::apply(int32_t group, int32_t value)
{
    const bool speed = faderMode(group) == "Speed";
    const std::string& page = model_.currentPage;
    bool handledOne = false;
    // Copies: a playback's answer may change the running list.
    const auto entries = model_.shortcutCollection.entries();
    // Closes the table hold on every way out, including the early return after a failure.
    struct Hold {
        GroupSubmastersPort& port;
        explicit Hold(GroupSubmastersPort& p) : port(p) { port.holdTables(true); }
        ~Hold() { port.holdTables(false); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
    } tables(port_);
    for (const auto& [key, d] : entries) {
        if (groupNumber(d.myButtonGroup) != group || d.myPage != page)
            continue;
        try {
            if (speed) {
                // The sequence's own fade time is switched off first, so that the slider position
                // set next is the one in force.
                ops_.setUseSequenceFadetime(d.myPlayback, false);
                ops_.setFadeTimeSliderValue(d.myPlayback, speedForSequence(value));
            } else {
                ops_.setDimmerValue(value, d.myPlayback, false);
            }
            // A member of a running multi that lies in a group somewhere: the multi's speed.
            for (const std::string& multi : model_.run.runningMultiNames) {
                // For an entry started by a multi that is still running, this second pass replaces
                // the speed set above with the multi curve. At fader 50 the sequence curve gives
                // 1250, the multi curve 1378.
                const std::string name = trimBlanks(multi);
                if (d.myMulti.empty() || name != d.myMulti)
                    continue;
                bool inGroup = false;
                // The multi may sit on a page other than the one shown, so the settings file of
                // each tab is asked until one puts it in a group.
                for (const PageTab& tab : model_.tabs())
                    if (PageSettingsFile(model_.pageFolder(tab.name)).buttonGroup(name) > 0) {
                        inGroup = true;
                        break;
                    }
                if (!inGroup)
                    continue;
                if (speed) {
                    ops_.setUseSequenceFadetime(d.myPlayback, false);
                    ops_.setFadeTimeSliderValue(d.myPlayback, speedForMultiMember(value));
                } else {
                    ops_.setDimmerValue(value, d.myPlayback, false);
                    break;
                }
            }
        } catch (const std::exception& e) {
            report(std::string("error in dimming group:") + e.what());
            // A failure before any entry has succeeded ends the move, with nothing queued or
            // mirrored. After one success, a failing entry is reported and the rest still get the
            // value.
            if (!handledOne)
                return;
        }
        handledOne = true;
    }
    saveGroupFaderValue(group);
    if (model_.submasters)
        model_.submasters->showGroupFader(group, value);
}

void GroupSubmasters::sldrDimmer_MouseUp(int32_t group)
{
    if (!model_.groupAt(group))
        return;
    if (model_.submasters)
        model_.submasters->showGroupFader(group, faderValue(group));
    // The end of the drag writes at once instead of waiting for the timer that keep started.
    flush();
}

void GroupSubmasters::adjustCurrentPageGroup(const std::string& group, int32_t value)
{
    const int32_t g = groupNumber(group);
    ButtonGroup* bg = model_.groupAt(g);
    if (!bg)
        return;
    value = std::clamp(value, 0, 100);
    if (bg->faderValue() == value)
        return; // the page's fader shows it already: applied once
    (bg->mode == "Speed" ? bg->subSpeed : bg->subMaster) = value;
    apply(g, value);
    model_.notifyChanged();
}

void GroupSubmasters::cmdFaderMode_MouseUp(int32_t group, int32_t button)
{
    ButtonGroup* bg = model_.groupAt(group);
    if (button != 2 || !bg)
        return;
    if (bg->mode == "Dimmer")
        bg->mode = "Speed";
    else if (bg->mode == "Speed")
        bg->mode = "Dimmer";
    // Queued directly rather than through keep, because the flush below writes it at once and no
    // timer is needed. getGroupSubMaster then reads the file, so the new mode has to be there
    // first.
    pending_[model_.pageFolder(model_.currentPage).string()][std::to_string(group)]["Mode"] = bg->mode;
    flush();
    getGroupSubMaster(std::to_string(group));
    model_.notifyChanged();
}

// Reads the mode first, since it decides which of the two level keys is read; only that mode's
// field in the group changes. The level is answered even when the page has no such group.
int32_t GroupSubmasters::getGroupSubMaster(const std::string& group)
{
    flush();
    const int32_t g = groupNumber(group);
    const IniBatch ini(PageSettingsFile::fileOf(model_.pageFolder(model_.currentPage)));
    const std::string section = std::to_string(g);
    const std::string mode = ini.text(section, "Mode", "Dimmer");
    const int32_t value = storedLevel(ini.text(section, mode == "Speed" ? "SubSpeed" : "SubMaster", "100"));
    if (ButtonGroup* bg = model_.groupAt(g)) {
        bg->mode = mode;
        (mode == "Speed" ? bg->subSpeed : bg->subMaster) = value;
        if (model_.submasters)
            model_.submasters->showGroupFader(g, value);
    }
    return value;
}

void GroupSubmasters::saveGroupFaderValue(int32_t group)
{
    const ButtonGroup* bg = model_.groupAt(group);
    if (!bg)
        return;
    keep(group, bg->mode == "Speed" ? "SubSpeed" : "SubMaster", std::to_string(bg->faderValue()));
}

void GroupSubmasters::keep(int32_t group, const std::string& key, const std::string& value)
{
    // A later value for the same key replaces the earlier one, so a long drag leaves a single
    // entry. The folder is fixed at the time of the move, so changing pages before the flush does
    // not send the value to the wrong page.
    pending_[model_.pageFolder(model_.currentPage).string()][std::to_string(group)][key] = value;
    port_.writeSoon();
}

bool GroupSubmasters::flush()
{
    bool ok = true;
    for (const auto& [folder, sections] : pending_) {
        IniBatch ini(PageSettingsFile::fileOf(folder));
        for (const auto& [section, keys] : sections)
            for (const auto& [key, value] : keys)
                ini.set(section, key, value);
        if (!ini.save()) {
            ok = false;
            report("The group faders could not be stored in " + ini.file().string());
        }
    }
    // Emptied after a failed save too: the failure is reported and answered as false, but not
    // tried again.
    pending_.clear();
    return ok;
}

// --- Next button and GO ---

int32_t GroupSubmasters::groupOf(int32_t index) const
{
    const PageButton& b = model_.button(index);
    // A button belongs to the group that contains its top-left corner.
    return model_.findGroupAtPoint(b.left, b.top);
}

// The left edge of the group's leftmost button, or 0 when the group has none. It is a copy of a
// button's own position, which is why callers may compare it with ==.
float GroupSubmasters::groupMinLeft(int32_t group) const
{
    float left = 0;
    bool any = false;
    for (int32_t i = 1; i <= model_.currentPageButtonCount(); ++i)
        if (groupOf(i) == group) {
            left = any ? std::min(left, model_.button(i).left) : model_.button(i).left;
            any = true;
        }
    return left;
}

float GroupSubmasters::groupMaxLeft(int32_t group) const
{
    float left = 0;
    bool any = false;
    for (int32_t i = 1; i <= model_.currentPageButtonCount(); ++i)
        if (groupOf(i) == group) {
            left = any ? std::max(left, model_.button(i).left) : model_.button(i).left;
            any = true;
        }
    return left;
}

// Fits the markers to the page's group count; groups added start at 0, no button marked.
void GroupSubmasters::fitNextButtons()
{
    if (model_.groupNextButton.size() != model_.groups().size())
        model_.groupNextButton.resize(model_.groups().size(), 0);
}

bool GroupSubmasters::frameInset(int32_t group) const { return inset_.count(group) != 0; }

std::string GroupSubmasters::highlightNextButtonInGroup(const std::string& theGroup)
{
    fitNextButtons();
    const int32_t g = groupNumber(theGroup);
    // Both vectors are indexed below, so the group must fit both. groupLastButton starts with 50
    // entries, which limits the moves to groups 1 to 50 unless it is resized.
    if (g < 1 || g > static_cast<int32_t>(model_.groupNextButton.size()) ||
        g > static_cast<int32_t>(groupLastButton.size()))
        return {};
    int32_t& next = model_.groupNextButton[static_cast<std::size_t>(g - 1)];
    int32_t& last = groupLastButton[static_cast<std::size_t>(g - 1)];
    const int32_t count = model_.currentPageButtonCount();
    if (next < 0 || next > count)
        next = 0; // a button of an earlier page
    int32_t found = 0;
    for (int32_t i = 1; i <= count; ++i) {
        if (groupOf(i) != g)
            continue;
        // Without a marker the group's first button in index order becomes the starting point. The
        // scan goes on from there, so a right-hand neighbour found later in the same loop is
        // marked instead.
        if (next == 0) {
            next = i;
            last = i;
            found = i;
        }
        if (i == next)
            continue;
        const PageButton& b = model_.button(i);
        const PageButton& current = model_.button(next);
        const int32_t dx = roundHalfEven(b.left - current.left);
        // The right-hand neighbour shares the exact top and lies one cell away, with up to a tenth
        // of a cell for a gap. For a cell of 100, a distance of 105 counts and 120 does not.
        if (b.top == current.top && dx >= kCellSize && dx < 1.1 * kCellSize) {
            found = i;
            last = i;
            break;
        }
    }
    if (found == 0 && next > 0) {
        // At the end of a row, the move goes to the row directly below, at the group's left edge.
        // A row that starts further right is not found, and the move then wraps to the first
        // button.
        const float top = model_.button(next).top, minLeft = groupMinLeft(g);
        for (int32_t i = 1; i <= count; ++i) {
            const PageButton& b = model_.button(i);
            if (groupOf(i) == g && b.top >= top + kCellSize && b.top <= top + 1.1f * kCellSize && b.left == minLeft) {
                found = i;
                last = i;
                break;
            }
        }
    }
    if (found > 0) {
        next = found;
        inset_.insert(g);
        model_.notifyChanged();
        return model_.button(found).name;
    }
    if (last == 0)
        return {};
    // The group's last button: back to its top-left one.
    model_.highlightFirstButtonInGroup(g, 0);
    inset_.erase(g);
    model_.notifyChanged();
    // Read from the vector again, not through the reference taken above, which would dangle if the
    // call had resized the vector.
    const int32_t first = model_.groupNextButton[static_cast<std::size_t>(g - 1)];
    return first > 0 && first <= count ? model_.button(first).name : std::string{};
}

// The mirror of the next move: left neighbour first, then the rightmost button of the row above.
// At the first button it stays put instead of wrapping.
std::string GroupSubmasters::highlightPreviousButtonInGroup(const std::string& theGroup)
{
    fitNextButtons();
    const int32_t g = groupNumber(theGroup);
    if (g < 1 || g > static_cast<int32_t>(model_.groupNextButton.size()) ||
        g > static_cast<int32_t>(groupLastButton.size()))
        return {};
    int32_t& next = model_.groupNextButton[static_cast<std::size_t>(g - 1)];
    int32_t& last = groupLastButton[static_cast<std::size_t>(g - 1)];
    const int32_t count = model_.currentPageButtonCount();
    if (next < 0 || next > count)
        next = 0;
    int32_t found = 0;
    for (int32_t i = 1; i <= count; ++i) {
        if (groupOf(i) != g)
            continue;
        if (next == 0) {
            next = i;
            last = i;
            found = i;
        }
        if (i == next)
            continue;
        const PageButton& b = model_.button(i);
        const PageButton& current = model_.button(next);
        const int32_t dx = roundHalfEven(current.left - b.left);
        // The gap allowed here is wider than in the next move: anything from one cell up to, but
        // not including, two.
        if (b.top == current.top && dx >= kCellSize && dx < 2 * kCellSize) {
            found = i;
            last = i;
            break;
        }
    }
    if (found == 0 && next > 0) {
        const float top = model_.button(next).top, maxLeft = groupMaxLeft(g);
        for (int32_t i = 1; i <= count; ++i) {
            const PageButton& b = model_.button(i);
            // The row above may lie 1 to 1.2 cells higher, and its button must stand exactly at
            // the group's right edge.
            if (groupOf(i) == g && b.top >= top - 1.2f * kCellSize && b.top <= top - kCellSize && b.left == maxLeft) {
                found = i;
                last = i;
                break;
            }
        }
    }
    if (found > 0) {
        next = found;
        inset_.insert(g);
        model_.notifyChanged();
        return model_.button(found).name;
    }
    // The group's first button: nothing moves.
    return last > 0 && last <= count ? model_.button(last).name : std::string{};
}

int32_t GroupSubmasters::returnButtonIndexForGroup(int32_t group) const
{
    if (group < 1 || group > static_cast<int32_t>(model_.groupNextButton.size()))
        return 0;
    return model_.groupNextButton[static_cast<std::size_t>(group - 1)];
}

void GroupSubmasters::pressGoFromSubmaster(int32_t group, int32_t crossFade, float overRideTime, int32_t)
{
    try {
        const int32_t k = returnButtonIndexForGroup(group);
        // The marker may still hold an index from a page with more buttons, so it is checked
        // against the current page.
        if (k <= 0 || k > model_.currentPageButtonCount())
            return;
        const std::string name = model_.button(k).name;
        const bool wasFading = registry_.stopFadeOutStatusByName(model_.sequenceFile(k).string());
        // The ended fade-out shows on the page at once: the press below must find the
        // button off and start it, not stop it again.
        if (wasFading)
            model_.refreshPageOnly();
        // Read after the refresh, so it shows the ended fade-out. wasFading also leads to the
        // start branch, whatever the tag says.
        const std::string tag = model_.button(k).tag;
        if (tag == "off" || tag == "auto off" || tag == "multi off" || wasFading) {
            press_.cmdSequence_MouseUp(k, 1, crossFade, 0, 0, PressSource::GroupGo);
            // Looked up after the press, because the press is what starts the playback. A time of
            // 2.5 with crossFade 1 overrides the crossfade; a time of 0, or crossFade 0, switches
            // the override off.
            const int32_t p = model_.getButtonPlayback(name);
            if (overRideTime > 0 && crossFade > 0)
                ops_.setCurrentCrossfadeTime(p, overRideTime);
            else
                ops_.setoverRideCrossFadeTimes(p, false);
            // The press must not turn into a button move.
            press_.holdTicks = 0;
            press_.buttonHeld = false;
            return;
        }
        const int32_t p = model_.getButtonPlayback(name);
        // A running sequence can only be stepped on when it has a playback and at least two steps.
        if (p <= 0 || ops_.getMaxSteps(p) < 2)
            return;
        ops_.fadeFromCurrentOverride(p, ops_.theNextStep(p), overRideTime);
        ops_.setoverRideCrossFadeTimes(p, overRideTime > 0);
    } catch (const std::exception& e) {
        report(std::string("Error in pressGoFromSubmaster") + e.what());
    }
}

} // namespace brillor
