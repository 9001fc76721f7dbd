/*
 * Turns one channel's named value ranges into a grid of buttons and carries a click through to the
 * fader, the live level and the current step. Two numbers must be set before open():
 * myRealChannelNumber picks the column of the fixture profile, myChannelIndexNumber the fader that
 * a click moves. Each button keeps its range as text in its tag, which apply() splits again.
 * Element 0 of buttons_ survives each clearing, so buttons_.back() is valid even before the first
 * real button. A click on an existing button ends in unload(), whether or not it succeeded.
 */
#include "engine/palettes/PropertyPicker.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/FileHelpers.h"
#include "engine/core/ParsePath.h"
#include "engine/core/StoredPath.h"
#include "engine/core/VbNumbers.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/palettes/FadersTab.h"
#include "engine/playback/ChannelPriority.h"
#include "engine/show/ShowContext.h"
#include "engine/show/clsEvent.h"

#include <stdexcept>

namespace brillor {

namespace {

// Field n (1-based) of a comma-separated text; empty when missing.
std::string field(const std::string& text, int n)
{
    // For "40,59", field 1 is "40", field 2 is "59" and field 3 is empty, because the search for a
    // second comma fails.
    std::size_t start = 0;
    for (int k = 1; k < n; ++k) {
        const auto comma = text.find(',', start);
        if (comma == std::string::npos)
            return {};
        start = comma + 1;
    }
    const auto end = text.find(',', start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}
} // namespace

void PropertyPicker::open()
{
    if (!loaded_)
        formLoad();
    // formLoad() has already built the buttons on a first opening; without this clearing the
    // second build would append them all again.
    unLoadControls();
    loadControls();
}

void PropertyPicker::unload()
{
    // The earlier state is kept so that the window hears of the closing once, however often
    // unload() is called. The flag falls before pickerClosed() runs.
    const bool was = loaded_;
    loaded_ = false;
    unLoadControls();
    if (was)
        tab_.window().pickerClosed();
}

void PropertyPicker::formLoad()
{
    loaded_ = true;
    try {
        loadControls();
        const PickerButton& last = buttons_.back();
        // The last button's row decides the height: one row gives 195 + 720 + 650 = 1565, two rows
        // 2615. With no button built, the template's top of 195 counts as one row.
        height = last.top + kButtonSize + 650;
    } catch (const std::exception& e) {
        tab_.services().ctx.prompter.message(std::string("error loading Properties: ") + e.what());
    }
}

void PropertyPicker::loadControls()
{
    ShowState& show = tab_.services().ctx.show;
    const int32_t type = tab_.services().ctx.mainState.selectedFixtureType;
    if (type < 1 || type >= static_cast<int32_t>(show.fixtureTypes.size()) || myRealChannelNumber < 1)
        return;
    // Ranges are read only for positions below 32.
    if (myRealChannelNumber >= 32)
        return;
    try {
        const ClsFixture& t = show.fixtureTypeSlot(type);
        const int32_t column = rangeColumnOf(myRealChannelNumber);
        for (int32_t i = 1; i <= ClsFixture::maxRanges; ++i) {
            PickerButton b;
            // This reference points into buttons_, which push_back below may move, so it must not
            // be read after that call.
            const PickerButton& prev = buttons_.back();
            if (i > 1) {
                b.left = prev.left + kButtonSize + 150;
                b.top = prev.top;
                // Buttons stand 870 apart. At the design width of 7590 the limit is 6540: the
                // eighth button lies at 6225, and the ninth would lie at 7095, so it wraps to left
                // 200, top 1245.
                if (b.left > width - 1050) {
                    b.top = prev.top + 1050;
                    b.left = 200;
                }
            }
            const std::string& text = t.properties(i, column);
            // The first blank name ends the list and its place becomes the Channel FX button;
            // named ranges after a gap are not reached.
            const bool last = trimBlanks(text).empty();
            if (last) {
                b.caption = b.toolTip = b.tag = kChannelFx;
            } else {
                b.caption = b.toolTip = text;
                b.tag = std::to_string(t.from(i, column)) + "," + std::to_string(t.too(i, column));
            }
            b.labelVisible = true;
            b.frameVisible = true;
            look(b);
            buttons_.push_back(std::move(b));
            if (last)
                break;
        }
    } catch (const std::exception& e) {
        tab_.services().ctx.prompter.message(std::string(e.what()) + " Problem With Fixture Profile, please Check");
        // With the channel at 0 the guard above returns at once, so the second build in open()
        // does not show the same message again.
        myRealChannelNumber = 0;
    }
}

void PropertyPicker::look(PickerButton& b)
{
    try {
        switch (ChannelFader::propertyTextKind(b.caption)) {
        case 1: {
            const auto file = resolveStoredPath(tab_.services().ctx.programFolder / "images", b.caption);
            // When the file is missing, the label that loadControls() switched on stays, and the
            // button shows the picture's name as text.
            if (!file.empty() && fileExists(file)) {
                b.picture = file;
                b.imageVisible = true;
                b.labelVisible = false;
            }
            break;
        }
        case 3: {
            const double n = leadingNumber(b.caption);
            // Text and background get the same colour, so the number vanishes into the swatch. A
            // value outside 0 to 0xFFFFFF becomes 0, black.
            b.backColour = b.foreColour = n >= 0 && n <= 0xFFFFFF ? static_cast<int32_t>(n) : 0;
            b.labelVisible = true;
            b.imageVisible = false;
            break;
        }
        case 2:
            b.labelVisible = true;
            b.imageVisible = false;
            break;
        default: break;
        }
    } catch (const std::exception&) {
        // Only caption and picture change. The tag keeps its range, so the button can still be
        // clicked to set it.
        b.caption = "Check Profile, Bad Image";
        b.picture.clear();
    }
}

void PropertyPicker::imgProperty_Click(int32_t i)
{
    if (i < 1 || i > count())
        return;
    const std::string tag = button(i).tag;
    // Holds the index of the fader being set while the click is worked on; both ways out below put
    // it back to 0.
    tab_.refreshTimerActive = myChannelIndexNumber;
    bool done = false;
    try {
        if (tag == kChannelFx) {
            // An index without a fader asks for the effect with an empty name instead of reaching
            // outside the tab's faders.
            const std::string name = myChannelIndexNumber >= 1 && myChannelIndexNumber <= tab_.count()
                                         ? tab_.fader(myChannelIndexNumber).channelName
                                         : std::string();
            channelFxAsked.raise(name, top, left);
            tab_.refreshTimerActive = 0;
            unload();
            return;
        }
        apply(i);
        done = true;
    } catch (const std::exception&) {
    }
    // Whatever happened, the fader follows the live levels again.
    tab_.refreshTimerActive = 0;
    // Skipped when apply() threw. An early return from apply() counts as done and records too.
    if (done)
        tab_.services().live.autoRecord();
    unload();
}

void PropertyPicker::apply(int32_t i)
{
    const std::string tag = button(i).tag;
    LivePresetServices& s = tab_.services();
    ShowState& show = s.ctx.show;
    if (myChannelIndexNumber < 1)
        return;
    ChannelFader& f = tab_.fader(myChannelIndexNumber);
    int32_t ch = f.myChannelNumber;
    const int32_t from = wholeNumberText(field(tag, 1));
    const int32_t too = wholeNumberText(field(tag, 2));
    const bool allowed = checkPriorities(show, s.priorities, ch, false);
    if (ch > 0 && allowed) {
        // The limits are set before the value, so the fader already has the new range when it is
        // moved to its lower bound.
        f.updateMinMax(from, too);
        f.setMyValue(from);
        // Priorities are asked again now that the fader has moved, and validChannel guards the
        // array accesses below. Owner and level are written together, before the chaser loop,
        // which picks channels by their owner.
        if (checkPriorities(show, s.priorities, ch, false) && show.validChannel(ch)) {
            const auto k = static_cast<std::size_t>(ch);
            show.dmxLevels[k] = from;
            show.channelOwner[k] = show.currentPlayback;
            if (s.playbacks.getChaserFlag(show.currentPlayback))
                show.chaserRecordMarks[k] = 1;
            tab_.wheelChange(myChannelIndexNumber);
        }
    }
    // In a chaser the value goes to each channel with the same function that the current playback
    // owns, not just to this fader's channel.
    if (s.playbacks.getChaserFlag(show.currentPlayback)) {
        for (int32_t c = 1; c <= show.channelCount; ++c) {
            const auto k = static_cast<std::size_t>(c);
            if (show.channelFunction[k] == f.channelName && show.channelOwner[k] == show.currentPlayback)
                s.playbacks.adjustPlayBackValuesInRealTime(show.currentPlayback, c, f.myValue());
        }
    }
    std::string type;
    if (f.channelName == "color")
        type = "Color";
    else if (f.channelName == "gobo" || f.channelName == "gobo1")
        type = "Gobo";
    // Other channels, a dimmer for instance, end here: their level is set but no event is
    // recorded.
    if (type.empty())
        return;
    std::string fixtures;
    for (int32_t n = 1; n <= show.fixtureCount; ++n)
        if (s.live.isSelected(n))
            fixtures += std::to_string(n) + ",";
    clsEvent event;
    event.setEventFixtureNumbers(fixtures);
    event.eventType = type;
    event.eventName = parsePath(button(i).caption, 4);
    event.eventChannelName = f.channelName;
    const int32_t playback = show.currentPlayback;
    int32_t step = s.playbacks.thecurrentStep(playback);
    const int32_t steps = s.playbacks.getMaxSteps(playback);
    // Picks the step to record into. At step 2 of 4 it stays 2; at step 4 of 4 with
    // record-plus-last on it becomes 5, a new step. A playback without steps also moves on by one,
    // and a remaining 0 becomes 1.
    if (steps == 0 || (step == steps && s.playbacks.getRecordPlusLast(playback)))
        ++step;
    if (step == 0)
        step = 1;
    event.eventStepNumber = step;
    s.playbacks.sendEventToPlayback(playback, event);
}

} // namespace brillor
