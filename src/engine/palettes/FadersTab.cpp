/*
 * Turns the channels of the selected fixtures' types into a grid of faders and carries each
 * operator move to the show's live levels, the playbacks and the other selected fixtures. A
 * rebuild fills faders_ and targets_ in step, slot 0 being a layout template, and subscribes each
 * new fader's events with its index. Those events pass through onEvent to the Wheel1 handlers,
 * where faderChangeActive and faderChangeIndex separate an operator's move from a value merely
 * being displayed. In the other direction, updateDMXValueDisplay pulls the live levels back into
 * the faders. Channel numbers start at 1, so a fader's index, role and channel must stay matched
 * across rebuilds.
 */
#include "engine/palettes/FadersTab.h"

#include "engine/core/AppLog.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/palettes/PropertyPicker.h"
#include "engine/playback/ChannelPriority.h"
#include "engine/show/ShowContext.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <stdexcept>

namespace brillor {

namespace {
std::string lowered(std::string text)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for letters outside ASCII.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Compared exactly with a fader's channelName, so a role spelled with a capital letter does not
// count as a mixer colour.
constexpr const char* kColourMixerNames[] = {"red",   "green",  "blue",  "red1", "green1",  "blue1",  "red2",  "green2",
                                             "blue2", "red3",   "green3", "blue3", "cyan", "magenta", "yellow"};
} // namespace

FadersTab::FadersTab(LivePresetServices services, FadersWindowPort& window)
    : s_(std::move(services)), window_(window)
{
    // Each fader is handed the address of this one struct, so it has to be a member that stays in
    // place rather than a local.
    faderServices_.show = &s_.ctx.show;
    faderServices_.peers = this;
    faderServices_.imagesFolder = s_.ctx.programFolder / "images";
    faderServices_.prompter = &s_.ctx.prompter;
    // Slot 0 is the template that carries the row position during layout. The empty targets_ entry
    // below keeps both vectors on the same index, so real faders run from 1.
    faders_.push_back(std::make_unique<ChannelFader>(&faderServices_));
    targets_.emplace_back();
}

FadersTab::~FadersTab() = default;

bool FadersTab::allowed(int32_t channel) const { return checkPriorities(s_.ctx.show, s_.priorities, channel, false); }

PropertyPicker& FadersTab::picker()
{
    // Made on first use and then reused, so fields set on an earlier opening remain until they are
    // overwritten.
    if (!picker_)
        picker_ = std::make_unique<PropertyPicker>(*this);
    return *picker_;
}

void FadersTab::log(const std::string& text) { writeAppLog(s_.ctx.appLog(), text); }

bool FadersTab::running() const { return s_.playbacks.getChaserFlag(s_.ctx.show.currentPlayback); }

int32_t FadersTab::highlightColour(const ChannelFader& f) const
{
    const ShowState& show = s_.ctx.show;
    // Order decides the colour: a held fader shows the held colour even when its channel is also
    // marked for recording.
    if (f.mouseDownFlag)
        return ChannelFader::kHeldColour;
    if (show.validChannel(f.myChannelNumber) && show.chaserRecordMarks[static_cast<std::size_t>(f.myChannelNumber)])
        return ChannelFader::kMarkedColour;
    return ChannelFader::kIdleColour;
}

// --- building ---------------------------------------------------------------------------

void FadersTab::readInFadersForCurrentFixture(bool noLoad)
{
    // With noLoad the existing fader objects are bound again to the selection; without it they are
    // replaced. Either way the window is told at the end, even after an error was logged.
    ShowState& show = s_.ctx.show;
    try {
        if (!noLoad) {
            // A fader whose own event led here finishes on its retired object.
            retired_.clear();
            heard_.clear();
            // The old faders are moved aside, not destroyed, because this call may come from
            // inside one of their own events. They live until the next full rebuild.
            for (std::size_t k = 1; k < faders_.size(); ++k)
                retired_.push_back(std::move(faders_[k]));
            // Drops the emptied pointers but keeps the template at 0, so the push_back calls below
            // give fader n exactly index n.
            faders_.resize(1);
            targets_.resize(1);
        }
        ChannelFader& templ = *faders_[0];
        templ.top = 1000;
        templ.left = 100;
        // One entry per type name (letter case ignored), bound to its lowest selected fixture.
        std::set<std::string> names;
        std::vector<std::pair<int32_t, int32_t>> entries; // type, fixture
        for (int32_t i = 1; i <= show.fixtureCount; ++i) {
            if (!selected(i))
                continue;
            try {
                const int32_t type = show.fixtures.at(static_cast<std::size_t>(i)).fixtureType;
                if (type < 1)
                    continue;
                // The name is compared, not the type number: two types called "Spot" and "spot"
                // yield one set of faders, taken from the first fixture met.
                if (!names.insert(lowered(show.fixtureTypeSlot(type).Name)).second)
                    continue;
                entries.emplace_back(type, i);
            } catch (const std::exception&) {
                // A fixture that cannot be listed is left out.
            }
        }
        int32_t n = 0;
        for (const auto& [type, f] : entries) {
            const ClsFixture& t = show.fixtureTypeSlot(type);
            const int32_t start = show.fixtures[static_cast<std::size_t>(f)].fixtureStartChannel;
            for (int32_t c = 1; c <= t.ChannelsUsed; ++c) {
                ++n;
                if (!noLoad) {
                    auto made = std::make_unique<ChannelFader>(&faderServices_);
                    made->top = templ.top;
                    made->left = templ.left;
                    // The index is captured by value because n goes on counting; it must equal the
                    // position the fader is about to take in faders_.
                    const int32_t index = n;
                    heard_.push_back(made->raised.subscribe([this, index](const FaderEvent& e) { onEvent(index, e); }));
                    faders_.push_back(std::move(made));
                    targets_.emplace_back();
                } else if (n > count()) {
                    // Reusing faders works only if there are enough of them. This throw ends the
                    // pass at the outer catch, with the earlier faders already bound to their new
                    // channels.
                    throw std::out_of_range("Control array element '" + std::to_string(n) + "' doesn't exist");
                }
                ChannelFader& fd = fader(n);
                fd.myChannelNumberLightClass = c;
                // Channel c of the type counts from 1, so a fixture starting at 101 has its
                // channel 3 at 101 + 3 - 1 = 103.
                fd.myChannelNumber = start + c - 1;
                fd.myFixtureNumber = f;
                fd.myFixtureStartChannel = start;
                fd.channelLightClass = type;
                fd.changeChannelName(t.Channel_prop(c));
                place(n);
                // Closed before the value is set, so that a change event from setMyValue would
                // only refresh displays and not write levels back.
                faderChangeActive = false;
                faderChangeIndex = 0;
                fd.setMyValue(show.validChannel(fd.myChannelNumber)
                                  ? show.dmxLevels[static_cast<std::size_t>(fd.myChannelNumber)]
                                  : 0);
            }
        }
        for (int32_t k = 1; k <= n; ++k)
            fader(k).visible = true;
        // Needs the final fixture, channel and role of each fader, hence after the loop rather
        // than inside it.
        buildTargets();
    } catch (const std::exception& e) {
        log(std::string(" Error Showing Faders: ") + e.what());
    }
    window_.fadersRebuilt();
}

void FadersTab::place(int32_t n)
{
    ChannelFader& f = fader(n);
    ChannelFader& templ = fader(0);
    const ChannelFader& prev = fader(n - 1);
    // The fader joins the previous one's row while its left edge plus one width stays under
    // windowWidth - 1000. At a width of 9000, a sum of 7999 still fits and 8000 starts a new row,
    // whose top is stored in the template so that faders made later begin there.
    if (windowWidth - 1000 > ChannelFader::kWidth + prev.left) {
        f.left = prev.left + ChannelFader::kWidth;
    } else {
        f.left = 100;
        f.top = prev.top + ChannelFader::kHeight + 250;
        templ.top = f.top;
    }
    // The first fader is measured against the template, which already sits at 100, so without this
    // it would start one width too far right.
    if (n == 1)
        f.left = 100;
}

void FadersTab::buildTargets()
{
    const ShowState& show = s_.ctx.show;
    // Collects, for each fader, the channels that follow it: one per other selected fixture, found
    // by role text. The type does not matter, so a "dimmer" fader also drives the "dimmer" channel
    // of a different type. The lists depend on selection and patch and hold until the next
    // rebuild.
    for (int32_t k = 1; k <= count(); ++k) {
        const ChannelFader& f = fader(k);
        std::vector<int32_t>& into = targets_[static_cast<std::size_t>(k)];
        into.clear();
        for (int32_t i = 1; i <= show.fixtureCount; ++i) {
            if (i == f.myFixtureNumber || !selected(i))
                continue;
            const PlacedFixture& placed = show.fixtures[static_cast<std::size_t>(i)];
            if (placed.fixtureType < 1 || placed.fixtureType >= static_cast<int32_t>(show.fixtureTypes.size()) ||
                !show.fixtureTypes[static_cast<std::size_t>(placed.fixtureType)])
                continue;
            const int32_t used = show.fixtureTypes[static_cast<std::size_t>(placed.fixtureType)]->ChannelsUsed;
            for (int32_t c = placed.fixtureStartChannel; c < placed.fixtureStartChannel + used; ++c) {
                if (!show.validChannel(c) || c == f.myChannelNumber)
                    continue;
                if (show.channelFunction[static_cast<std::size_t>(c)] == f.channelName) {
                    into.push_back(c);
                    // Only the first channel with the role is taken; a fixture with two channels
                    // of the same role has just the lower one follow.
                    break;
                }
            }
        }
    }
}

// --- events -----------------------------------------------------------------------------

void FadersTab::onEvent(int32_t index, const FaderEvent& e)
{
    switch (e.kind) {
    case FaderEventKind::change: Wheel1_change(index); break;
    case FaderEventKind::mouseMoving: activeFader = index; break;
    case FaderEventKind::mouseDown: Wheel1_mouseDown(index); break;
    case FaderEventKind::mouseUp: Wheel1_mouseUp(index); break;
    case FaderEventKind::propertyClicked: Wheel1_propertyClicked(index); break;
    case FaderEventKind::clickChannelProperties:
        window_.openChannelProperties(fader(index).myChannelNumber);
        break;
    }
}

void FadersTab::Wheel1_change(int32_t index)
{
    ShowState& show = s_.ctx.show;
    ChannelFader& f = fader(index);
    const int32_t ch = f.myChannelNumber;
    const int32_t v = f.myValue();
    // Passes only for the fader the operator is moving. Other changes skip the writing and go
    // straight to the displays.
    if (faderChangeActive && faderChangeIndex == index) {
        const bool runs = running();
        // While the current playback runs, this block leaves the fader's own channel alone, though
        // the copies below are still written. On mouse up, commitFaderToPlayback passes the value
        // to the channels that playback owns.
        if (!runs && show.validChannel(ch)) {
            show.dmxLevels[static_cast<std::size_t>(ch)] = v;
            s_.playbacks.adjustPlayBackValuesInRealTime(show.currentPlayback, ch, v);
            window_.enableChannel(f.channelName);
        }
        // The copies take over the owner of the fader's channel, so that the whole group belongs
        // to the same playback; an invalid channel gives owner 0.
        const int16_t owner = show.validChannel(ch) ? show.channelOwner[static_cast<std::size_t>(ch)] : int16_t{0};
        const bool mark = runs && !s_.live.liveMode();
        int32_t shownOwner = -1;
        for (int32_t c : targets_[static_cast<std::size_t>(index)]) {
            // Asked for each channel at each change, so a copy refused by priority keeps its
            // level, owner and mark while the rest follow.
            if (!checkPriorities(show, s_.priorities, c, false))
                continue;
            const auto k = static_cast<std::size_t>(c);
            show.dmxLevels[k] = v;
            show.channelOwner[k] = owner;
            s_.playbacks.adjustPlayBackValuesInRealTime(show.currentPlayback, c, v);
            shownOwner = owner;
            if (mark)
                show.chaserRecordMarks[k] = 1;
        }
        // The owner labels show the last copy's owner.
        if (shownOwner >= 0)
            f.updatePlayback(shownOwner);
    }
    // A mixed colour reads only the colour channels: other roles leave the mixers as they
    // are, and each refresh reads the whole show's tables again.
    if (f.colorMixChannel)
        s_.playbacks.updatePlaybacksColorMixers(show.currentPlayback);
    updateAllWheelProperties(index);
    window_.fadersChanged();
}

void FadersTab::Wheel1_mouseDown(int32_t index)
{
    ShowState& show = s_.ctx.show;
    // Opens the gate that Wheel1_change tests; it stays open for this index until mouse up, so the
    // drag in between writes levels.
    faderChangeActive = true;
    faderChangeIndex = index;
    activeFader = index;
    const int32_t ch = fader(index).myChannelNumber;
    // Marks the fader's own channel at the press, before any movement. The followers are marked in
    // Wheel1_change, once a value is really copied to them.
    if (running() && !s_.live.liveMode() && show.validChannel(ch))
        show.chaserRecordMarks[static_cast<std::size_t>(ch)] = 1;
}

void FadersTab::Wheel1_mouseUp(int32_t index)
{
    ShowState& show = s_.ctx.show;
    faderChangeActive = false;
    faderChangeIndex = 0;
    ChannelFader& f = fader(index);
    // Gives the fader its full travel back, since a range chosen in the picker may have narrowed
    // it.
    f.maxValue = 255;
    f.minValue = 0;
    commitFaderToPlayback();
    s_.live.autoRecord();
    int32_t playback = show.currentPlayback;
    s_.playbacks.registry().setPlaybackAlias("Fader : " + f.channelName, playback, "fader");
    f.changeActiveColor(highlightColour(f));
    window_.fadersChanged();
}

void FadersTab::commitFaderToPlayback()
{
    ShowState& show = s_.ctx.show;
    // activeFader is not reset by a rebuild and can exceed the new count, so it is checked before
    // being used as an index.
    if (activeFader < 1 || activeFader > count() || !running())
        return;
    const ChannelFader& f = fader(activeFader);
    try {
        for (int32_t c = 1; c <= show.channelCount; ++c) {
            const auto k = static_cast<std::size_t>(c);
            // Runs over the whole show, not the selection: each channel with this role that the
            // current playback owns gets the value, including those of unselected fixtures.
            if (show.channelFunction[k] == f.channelName && show.channelOwner[k] == show.currentPlayback)
                s_.playbacks.adjustPlayBackValuesInRealTime(show.currentPlayback, c, f.myValue());
        }
    } catch (const std::exception& e) {
        s_.ctx.prompter.message(std::string("Error UpdatingAllValues: ") + e.what());
    }
}

void FadersTab::Wheel1_propertyClicked(int32_t index)
{
    for (int32_t k = 1; k <= count(); ++k)
        fader(k).resetColor();
    ChannelFader& f = fader(index);
    try {
        s_.ctx.mainState.selectedFixtureType = f.channelLightClass;
        PropertyPicker& p = picker();
        // This is the channel's number within its fixture type, not its place in the patch: 3 for
        // the channel at 103 of a fixture starting at 101.
        p.myRealChannelNumber = f.myChannelNumberLightClass;
        p.myChannelIndexNumber = index;
        p.top = f.top + ChannelFader::kHeight + 1300;
        p.left = f.left;
        p.caption = f.channelName;
        p.open();
        window_.showPicker(p);
    } catch (const std::exception& e) {
        s_.ctx.prompter.message(std::string("Error list channel Properties, Check Fixture Profile:") + e.what());
        window_.stageMouseUp();
        picker().unload();
    }
    window_.fadersChanged();
}

void FadersTab::wheelChange(int32_t index)
{
    // Lets a caller apply a value as if the operator had moved the fader. Unlike mouse up, it
    // neither records the step nor sets the playback alias.
    faderChangeActive = true;
    faderChangeIndex = index;
    Wheel1_change(index);
    faderChangeActive = false;
    faderChangeIndex = 0;
}

// --- displays ---------------------------------------------------------------------------

void FadersTab::updateAllWheelProperties(int32_t index)
{
    if (index <= 0)
        return;
    ShowState& show = s_.ctx.show;
    ChannelFader& f = fader(index);
    if (show.validChannel(f.myChannelNumber))
        f.updatePlayback(show.channelOwner[static_cast<std::size_t>(f.myChannelNumber)]);
    f.changeActiveColor(highlightColour(f));
    updateColorMixerChannels();
    // Colour mixing faders stop here because their text comes from channelValueText, not from the
    // type's ranges.
    if (f.colorMixChannel || f.channelLightClass < 1)
        return;
    const ClsFixture& t = show.fixtureTypeSlot(f.channelLightClass);
    const int32_t p = rangeColumnOf(f.myChannelNumberLightClass);
    if (p < 1 || p > ClsFixture::maxChannels + 1)
        return;
    for (int32_t i = 1; i <= ClsFixture::maxRanges; ++i) {
        // Both ends are inclusive and the first match wins. With ranges 0 to 9 and 10 to 20, value
        // 10 takes the second; a value of 30 matches none and leaves the shown text unchanged.
        if (t.from(i, p) <= f.myValue() && f.myValue() <= t.too(i, p)) {
            f.updateProperty(t.properties(i, p));
            return;
        }
    }
}

bool FadersTab::updateColorMixerChannels()
{
    ShowState& show = s_.ctx.show;
    bool any = false;
    for (int32_t k = 1; k <= count(); ++k) {
        ChannelFader& f = fader(k);
        if (f.channelLightClass < 1 || !show.fixtureTypeSlot(f.channelLightClass).rgbFixture)
            continue;
        // Set for any fader of an rgbFixture type, before the role is tested, so true does not
        // mean that a text was updated.
        any = true;
        const bool mixer = std::any_of(std::begin(kColourMixerNames), std::end(kColourMixerNames),
                                       [&f](const char* name) { return f.channelName == name; });
        // The texts are stored one place higher than the channel number: channel 103 reads entry
        // 104, and the size check below guards that extra place.
        const auto at = static_cast<std::size_t>(f.myChannelNumber + 1);
        if (mixer && f.myChannelNumber >= 0 && at < show.channelValueText.size())
            f.updateProperty(show.channelValueText[at]);
    }
    return any;
}

void FadersTab::updateDMXValueDisplay(bool firstTime)
{
    const ShowState& show = s_.ctx.show;
    try {
        for (int32_t i = 1; i <= count(); ++i) {
            ChannelFader& f = fader(i);
            if (!show.validChannel(f.myChannelNumber))
                continue;
            const auto k = static_cast<std::size_t>(f.myChannelNumber);
            // The picker's own fader keeps the range it is applying.
            if ((f.myValue() == show.dmxLevels[k] && !firstTime) || i == refreshTimerActive)
                continue;
            // Set before the refresh below, which picks the range text from the fader's own value.
            f.setMyValue(show.dmxLevels[k]);
            updateAllWheelProperties(i);
            if (!firstTime)
                f.updatePlayback(show.channelOwner[k]);
        }
    } catch (const std::exception& e) {
        const std::string line = std::string(" Error Updating Fader Values:") + e.what();
        // An identical failure on successive refreshes is logged once, which keeps the log from
        // filling up.
        if (line != lastFollowError_)
            log(line);
        lastFollowError_ = line;
    }
}

// --- the mouse wheel --------------------------------------------------------------------

void FadersTab::stepActiveFader(int32_t rotation)
{
    if (activeFader <= 0 || activeFader > count())
        return;
    try {
        // A negative rotation moves by 5 and any other, zero included, by -5. The gate is opened
        // only afterwards, and the explicit Wheel1_change call then applies the new value.
        fader(activeFader).moveLines(rotation < 0 ? 5 : -5);
        faderChangeActive = true;
        faderChangeIndex = activeFader;
        Wheel1_change(activeFader);
    } catch (const std::exception&) {
    }
    // Placed after the catch so that the gate is closed even when the step throws.
    faderChangeActive = false;
    faderChangeIndex = 0;
}

void FadersTab::mouseWheel(int32_t rotation)
{
    stepActiveFader(rotation);
    s_.live.autoRecord();
    ShowState& show = s_.ctx.show;
    // The step has already written the followers; the rest hands the value to the running playback
    // for the channels it owns with this role, as a mouse up would.
    if (activeFader < 1 || activeFader > count() || !running())
        return;
    const ChannelFader& f = fader(activeFader);
    for (int32_t c = 1; c <= show.channelCount; ++c) {
        const auto k = static_cast<std::size_t>(c);
        if (show.channelFunction[k] == f.channelName && show.channelOwner[k] == show.currentPlayback)
            s_.playbacks.adjustPlayBackValuesInRealTime(show.currentPlayback, c, f.myValue());
    }
}

} // namespace brillor
