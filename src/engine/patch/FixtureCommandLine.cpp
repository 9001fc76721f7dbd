/*
 * Turns a typed line into a selection of fixtures or groups and, when it holds a level, into
 * channel values. On Enter keyUp gives the text to parseCommand, which lets readCommand check all
 * of it into a Command before the stage is touched. The items are then selected, and
 * turnOnorOffaFixture sets each selected fixture through write and liveEdit. CheckHighLight shares
 * that last path but sets doNotAdjust, which leaves owners and playbacks alone. Refusals travel as
 * CommandLineError and become a message in keyUp.
 */
#include "engine/patch/FixtureCommandLine.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/FieldScanner.h"
#include "engine/core/TextHelpers.h"
#include "engine/core/TypedNumbers.h"
#include "engine/core/VbNumbers.h"
#include "engine/patch/PropertyLookup.h"

#include <algorithm>

namespace brillor {

namespace {

constexpr double kOffStage = -1.0e6;
constexpr int64_t kGroupCount = 256;
constexpr const char* kNotALevel = "Levels go from 0 to 100, Please Try Again";

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// A blank view counts as "View 1", so that a fixture without a view and a stage showing "View 1"
// compare as equal.
std::string viewOrDefault(const std::string& view)
{
    const std::string t = trimBlanks(view);
    return t.empty() ? "View 1" : t;
}

// A fixture or group number as typed: digits only, blanks around. A number beyond any
// fixture or group reads as a very large one rather than wrapping.
int64_t itemNumber(const std::string& text)
{
    const std::string t = trimBlanks(text);
    // Signs, decimal points and blanks between digits are refused, and so is an empty item such as
    // the one after the plus in "3 +".
    if (t.empty() || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
        throw CommandLineError(kNotANumericalValue);
    constexpr int64_t kHuge = int64_t{1} << 40;
    int64_t n = 0;
    for (const char c : t) {
        n = n * 10 + (c - '0');
        // Tested after each digit, so n stays far below the 64-bit limit however many digits are
        // typed.
        if (n >= kHuge)
            return kHuge;
    }
    return n;
}

// The level after "@": a number of 0 to 100, one digit standing for tens ("5" is 50).
int32_t levelOf(const std::string& text)
{
    const auto value = typedDecimal(text);
    if (!value)
        throw CommandLineError(kNotANumericalValue);
    // 100.5 still passes because rounding half to even makes it 100. Testing before the rounding
    // keeps very large numbers away from the 32-bit conversion.
    if (*value > 100.5)
        throw CommandLineError(kNotALevel);
    int32_t level = roundHalfEven(*value);
    // The digits are counted after rounding: 4.4 becomes 4 and then 40, while 9.6 becomes 10 and
    // stays 10.
    if (std::to_string(level).size() == 1)
        level *= 10;
    if (level > 100)
        throw CommandLineError(kNotALevel);
    return level;
}

} // namespace

std::string FixtureCommandLine::spelledOut(const std::string& text)
{
    bool changed = false;
    // "1-5*50" becomes "1 thru 5 @ 50", the only spelling readCommand understands.
    return replaceAll(replaceAll(text, "*", " @ ", 1, changed), "-", " thru ", 1, changed);
}

std::string FixtureCommandLine::keyUp(int32_t keyCode, const std::string& text)
{
    // Kept outside the try so that the refusal handler can return the spelled-out text.
    // CommandLineError is itself a std::exception, so its handler has to stand before the general
    // one.
    std::string shown;
    try {
        desk_.stageKeyUp(keyCode);
        shown = spelledOut(text);
        // Only key code 13, Enter, carries the command out; other keys just get the respelled text
        // back.
        if (keyCode != 13)
            return shown;
        parseCommand(shown);
        return {};
    } catch (const CommandLineError& refused) {
        // Nothing was carried out: the command stays in the box to be mended.
        stage_.prompter().message(refused.what());
        return shown;
    } catch (const std::exception&) {
        return {};
    }
}

void FixtureCommandLine::markSelected(int32_t f)
{
    stage_.icon(f).setSelected(true, stage_.anyFixturesHiglighted());
    // Red, as the low byte of a colour holds its red part.
    stage_.icon(f).setBackcolor(255);
}

void FixtureCommandLine::pickGroup(int32_t group, bool add)
{
    MainState& main = stage_.mainState();
    // The shift flag is held on just for the click, so that each group of a range or list joins
    // the selection.
    if (add)
        main.shiftButton = true;
    desk_.selectgroup_Click(group);
    if (add)
        main.shiftButton = false;
}

FixtureCommandLine::Command FixtureCommandLine::readCommand(const std::string& C) const
{
    Command cmd;
    std::string P = C;
    if (contains(C, "@")) {
        // Text after a second "@" makes a third field, and the command is refused.
        if (!delimitedField(C, 3, "@").empty())
            throw CommandLineError(kNotANumericalValue);
        cmd.level = levelOf(delimitedField(C, 2, "@"));
        P = delimitedField(C, 1, "@");
    }
    cmd.groups = contains(C, "group");
    // Drops the five letters of "group", which must open the line: "group 2" leaves " 2", while a
    // leading blank would leave "p 2", which itemNumber refuses.
    if (cmd.groups)
        P = P.size() > 5 ? P.substr(5) : std::string();
    if (trimBlanks(P).empty())
        return cmd; // "@ 50": the fixtures already selected

    // Selecting a fixture marks its icon, so a number must have both a fixture and an icon.
    const int64_t last = cmd.groups ? kGroupCount : std::min<int64_t>(stage_.show().fixtureCount, stage_.iconCount());
    const auto check = [&](int64_t n) {
        if (n < 1 || n > last)
            throw CommandLineError((cmd.groups ? "No group " : "No fixture ") + std::to_string(n));
        return static_cast<int32_t>(n);
    };
    // The items between the "+" signs; only the first may be a range.
    std::vector<std::string> items;
    // One plus sign separates two items, so there is one field more than there are signs.
    const auto pluses = std::count(P.begin(), P.end(), '+');
    for (int n = 1; n <= pluses + 1; ++n)
        items.push_back(delimitedField(P, n, "+"));
    for (std::size_t k = 0; k < items.size(); ++k) {
        const std::string& item = items[k];
        if (k == 0 && contains(item, "thru")) {
            if (!delimitedField(item, 3, "thru").empty())
                throw CommandLineError(kNotANumericalValue);
            // A range reaches only as far as there are fixtures or groups; 0 thru n keeps
            // the selection and adds 1 .. n.
            const int64_t from = itemNumber(delimitedField(item, 1, "thru"));
            const int64_t to = itemNumber(delimitedField(item, 2, "thru"));
            cmd.clear = from > 0;
            // With four fixtures "3 thru 9" gives 3 and 4. "5 thru 3" gives no items, yet it still
            // clears the selection.
            const int64_t first = std::max<int64_t>(from, 1), end = std::min(to, last);
            for (int64_t n = first; n <= end; ++n)
                cmd.items.push_back(static_cast<int32_t>(n));
            cmd.add = true;
            if (!cmd.groups && first <= end)
                cmd.lastInRange = static_cast<int32_t>(end);
            continue;
        }
        if (contains(item, "thru"))
            throw CommandLineError(kNotANumericalValue);
        const int64_t n = itemNumber(item);
        if (k == 0)
            cmd.clear = n > 0;
        // The level has already been read, so "0 @ 50" keeps the selection and sets it to 50.
        if (items.size() == 1 && n == 0)
            return cmd; // a lone 0 selects nothing
        cmd.items.push_back(check(n));
        cmd.add = cmd.add || items.size() > 1;
    }
    return cmd;
}

void FixtureCommandLine::parseCommand(const std::string& C)
{
    // The whole command is read and checked first: a refused command changes nothing.
    const Command cmd = readCommand(C);
    if (cmd.clear) {
        // The stage's own reset: a press and release off the tiles (a tile may sit at 0, 0).
        stage_.Form_MouseDown(1, 0, kOffStage, kOffStage);
        stage_.Form_MouseUp(1, 0, kOffStage, kOffStage);
    }
    for (const int32_t n : cmd.items) {
        if (cmd.groups)
            pickGroup(n, cmd.add);
        else
            markSelected(n);
    }
    ShowState& show = stage_.show();
    // Only fixture ranges set lastInRange: "1 thru 5" brings up the view that holds fixture 5.
    if (cmd.lastInRange > 0) {
        const std::string view = viewOrDefault(show.fixtures[static_cast<std::size_t>(cmd.lastInRange)].fixtureView);
        if (viewOrDefault(stage_.currentFixtureLayer) != view)
            stage_.changeFixtureLayer(view);
    }
    stage_.Form_MouseUp(1, 0, kOffStage, kOffStage);
    // Tests whether a level was typed, not its value: "@ 0" goes on and sets the selected fixtures
    // to 0.
    if (!cmd.level)
        return;
    for (int32_t f = 1; f <= show.fixtureCount; ++f) {
        if (stage_.isSelected(f))
            turnOnorOffaFixture(f, true, *cmd.level, false);
    }
    // The colour channels just set reach the tiles of colour mixers through their mixed
    // colour, which only the playback that now owns them computes.
    desk_.updatePlaybacksColorMixers(show.currentPlayback);
}

void FixtureCommandLine::write(int32_t channel, int32_t value, bool doNotAdjust)
{
    ShowState& show = stage_.show();
    // The channel is used as an index unchecked; callers pass it through mayTake first.
    const auto c = static_cast<std::size_t>(channel);
    // An owned channel with doNotAdjust meets neither branch and keeps its level.
    if (show.channelOwner[c] == 0 && doNotAdjust) {
        show.dmxLevels[c] = value;
    } else if (!doNotAdjust) {
        show.dmxLevels[c] = value;
        show.channelOwner[c] = show.currentPlayback;
    }
}

void FixtureCommandLine::liveEdit(int32_t channel, bool doNotAdjust)
{
    if (doNotAdjust)
        return;
    ShowState& show = stage_.show();
    // Reads the level back from dmxLevels, so it has to follow write for the same channel.
    desk_.adjustPlayBackValuesInRealTime(show.currentPlayback, channel, show.dmxLevels[static_cast<std::size_t>(channel)]);
}

void FixtureCommandLine::turnOnorOffaFixture(int32_t f, bool turnOn, int32_t percentage, bool doNotAdjust)
{
    ShowState& show = stage_.show();
    if (f < 1 || f >= static_cast<int32_t>(show.fixtures.size()))
        throw CommandLineError("No fixture " + std::to_string(f));
    const PlacedFixture& fx = show.fixtures[static_cast<std::size_t>(f)];
    // 40 percent gives 102 and 100 percent gives 255.
    const int32_t level = roundHalfEven(std::clamp(percentage, 0, 100) * 2.55);
    const auto mayTake = [&](int32_t channel) {
        // The range test comes first, so checkPriorities is asked only about channels of the show.
        return show.validChannel(channel) && checkPriorities(show, playbacks_, channel, true);
    };
    if (fx.fixtureShutterChannel > 0 && mayTake(fx.fixtureShutterChannel)) {
        int32_t value = returnAValueForAPropertyName(show, f, turnOn ? "Open Shutter" : "Close Shutter", "Shutter");
        // A result of 0 also leads to the second lookup under the shorter name. What then lies
        // outside 0..255 is not written, and the channel keeps its level.
        if (value < 1)
            value = returnAValueForAPropertyName(show, f, turnOn ? "Open" : "Close", "Shutter");
        if (value >= 0 && value <= 255)
            write(fx.fixtureShutterChannel, value, doNotAdjust);
        liveEdit(fx.fixtureShutterChannel, doNotAdjust);
    }
    if (fx.fixtureDimmerChannel > 0 && mayTake(fx.fixtureDimmerChannel)) {
        write(fx.fixtureDimmerChannel, level, doNotAdjust);
        liveEdit(fx.fixtureDimmerChannel, doNotAdjust);
    }
    const int32_t type = fx.fixtureType;
    // Without a usable type only the colour channels are skipped; shutter and dimmer are already
    // set by now.
    if (type < 1 || type >= static_cast<int32_t>(show.fixtureTypes.size()) || !show.fixtureTypes[static_cast<std::size_t>(type)])
        return;
    const ClsFixture& cls = *show.fixtureTypes[static_cast<std::size_t>(type)];
    for (int32_t i = 1; i <= cls.ChannelsUsed; ++i) {
        // Three letters are enough to take in numbered roles such as "red1" or "white2".
        const std::string word = trimBlanks(cls.Channel_prop(i)).substr(0, 3);
        if (word != "gre" && word != "red" && word != "blu" && word != "amb" && word != "whi")
            continue;
        // The type counts its channels from 1: with start channel 10 its third channel is 12.
        const int32_t channel = fx.fixtureStartChannel + i - 1;
        if (!mayTake(channel))
            continue;
        write(channel, level, doNotAdjust);
        liveEdit(channel, doNotAdjust);
    }
}

void FixtureCommandLine::CheckHighLight()
{
    const int32_t n = std::min<int32_t>(stage_.show().fixtureCount, stage_.iconCount());
    for (int32_t f = 1; f <= n; ++f) {
        const bool selected = stage_.isSelected(f);
        const bool highlighted = stage_.icon(f).isWingHighLight();
        // A highlighted fixture that is not selected meets neither branch and is left as it is.
        if (selected && highlighted)
            turnOnorOffaFixture(f, true, 100, true);
        else if (!highlighted)
            turnOnorOffaFixture(f, false, 0, true);
    }
}

} // namespace brillor
