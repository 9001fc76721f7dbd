#include "engine/patch/FixtureCommandLine.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/FieldScanner.h"
#include "engine/core/TextHelpers.h"
#include "engine/core/VbNumbers.h"
#include "engine/patch/PropertyLookup.h"

#include <algorithm>

namespace brillor {

namespace {

constexpr double kOffStage = -1.0e6;

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

bool isWholeNumeric(const std::string& text)
{
    try {
        (void)strictNumber(text);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::string viewOrDefault(const std::string& view)
{
    const std::string t = trimBlanks(view);
    return t.empty() ? "View 1" : t;
}

} // namespace

std::string FixtureCommandLine::spelledOut(const std::string& text)
{
    bool changed = false;
    return replaceAll(replaceAll(text, "*", " @ ", 1, changed), "-", " thru ", 1, changed);
}

std::string FixtureCommandLine::keyUp(int32_t keyCode, const std::string& text)
{
    try {
        if (stageKeyUp)
            stageKeyUp(keyCode);
        const std::string shown = spelledOut(text);
        if (keyCode != 13)
            return shown;
        parseCommand(shown);
        return {};
    } catch (const std::exception&) {
        return {};
    }
}

void FixtureCommandLine::markSelected(int32_t f)
{
    if (f < 1 || f > stage_.iconCount() || f > stage_.show().fixtureCount)
        throw CommandLineError("No fixture " + std::to_string(f));
    stage_.icon(f).setSelected(true, stage_.anyFixturesHiglighted());
    stage_.icon(f).setBackcolor(255);
}

void FixtureCommandLine::pickGroup(int32_t group, bool add)
{
    if (!selectgroup_Click)
        return;
    MainState& main = stage_.mainState();
    if (add)
        main.shiftButton = true;
    selectgroup_Click(group);
    if (add)
        main.shiftButton = false;
}

void FixtureCommandLine::parseCommand(const std::string& C)
{
    const bool hasLevel = contains(C, "@");
    int32_t level = 0;
    std::string P = C;
    if (hasLevel) {
        level = wholeNumberText(delimitedField(C, 2, "@")); // a missing or wrong level fails the command
        P = delimitedField(C, 1, "@");
    }
    const bool rangeMode = contains(P, "thru");
    const bool groupMode = contains(C, "group");
    if (groupMode)
        P = P.size() > 5 ? P.substr(5) : std::string();
    const std::string A = delimitedField(P, 1, "thru");
    std::string B = delimitedField(P, 2, "thru");
    if (contains(P, "+"))
        B = delimitedField(B, 1, "+");
    const double a = leadingNumber(A);
    const double b = leadingNumber(B);
    if (a > 0) {
        // The stage's own reset: a press and release off the tiles (a tile may sit at 0, 0).
        stage_.Form_MouseDown(1, 0, kOffStage, kOffStage);
        stage_.Form_MouseUp(1, 0, kOffStage, kOffStage);
    }
    int32_t lastInRange = 0;
    if (a > 0 && b == 0) {
        if (isWholeNumeric(A)) {
            if (groupMode)
                pickGroup(wholeNumberText(A), false);
            else
                markSelected(wholeNumberText(A));
        }
    } else if (isWholeNumeric(A) && isWholeNumeric(B)) {
        const int32_t from = wholeNumberText(A);
        const int32_t to = wholeNumberText(B);
        if (groupMode) {
            for (int32_t g = from; g <= to; ++g)
                pickGroup(g, true);
        } else if (from <= to) {
            // A reversed range selects nothing and switches no view.
            for (int32_t f = std::max(from, 1); f <= to; ++f)
                markSelected(f);
            lastInRange = to;
        }
    }
    if (contains(P, "+")) {
        for (int n = rangeMode ? 2 : 1;; ++n) {
            const std::string item = delimitedField(P, n, "+");
            if (item.empty())
                break;
            const int32_t number = wholeNumberText(item);
            if (groupMode)
                pickGroup(number, true);
            else
                markSelected(number);
        }
    }
    ShowState& show = stage_.show();
    if (lastInRange > 0 && lastInRange <= show.fixtureCount) {
        const std::string view = viewOrDefault(show.fixtures[static_cast<std::size_t>(lastInRange)].fixtureView);
        if (viewOrDefault(stage_.currentFixtureLayer) != view)
            stage_.changeFixtureLayer(view);
    }
    stage_.Form_MouseUp(1, 0, kOffStage, kOffStage);
    if (!hasLevel)
        return;
    // A single digit stands for tens: "5" is 50 %. Levels stay within 0..100 %.
    if (std::to_string(level).size() == 1)
        level *= 10;
    level = std::clamp(level, 0, 100);
    for (int32_t f = 1; f <= show.fixtureCount; ++f) {
        if (stage_.isSelected(f))
            turnOnorOffaFixture(f, true, level, false);
    }
}

void FixtureCommandLine::write(int32_t channel, int32_t value, bool doNotAdjust)
{
    ShowState& show = stage_.show();
    const auto c = static_cast<std::size_t>(channel);
    if (show.channelOwner[c] == 0 && doNotAdjust) {
        show.dmxLevels[c] = value;
    } else if (!doNotAdjust) {
        show.dmxLevels[c] = value;
        show.channelOwner[c] = show.currentPlayback;
    }
}

void FixtureCommandLine::liveEdit(int32_t channel, bool doNotAdjust)
{
    if (doNotAdjust || !adjustPlayBackValuesInRealTime)
        return;
    ShowState& show = stage_.show();
    adjustPlayBackValuesInRealTime(show.currentPlayback, channel, show.dmxLevels[static_cast<std::size_t>(channel)]);
}

void FixtureCommandLine::turnOnorOffaFixture(int32_t f, bool turnOn, int32_t percentage, bool doNotAdjust)
{
    ShowState& show = stage_.show();
    if (f < 1 || f >= static_cast<int32_t>(show.fixtures.size()))
        throw CommandLineError("No fixture " + std::to_string(f));
    const PlacedFixture& fx = show.fixtures[static_cast<std::size_t>(f)];
    const int32_t level = roundHalfEven(std::clamp(percentage, 0, 100) * 2.55);
    const auto mayTake = [&](int32_t channel) {
        return show.validChannel(channel) && checkPriorities(show, playbacks_, channel, true);
    };
    if (fx.fixtureShutterChannel > 0 && mayTake(fx.fixtureShutterChannel)) {
        int32_t value = returnAValueForAPropertyName(show, f, turnOn ? "Open Shutter" : "Close Shutter", "Shutter");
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
    if (type < 1 || type >= static_cast<int32_t>(show.fixtureTypes.size()) || !show.fixtureTypes[static_cast<std::size_t>(type)])
        return;
    const ClsFixture& cls = *show.fixtureTypes[static_cast<std::size_t>(type)];
    for (int32_t i = 1; i <= cls.ChannelsUsed; ++i) {
        const std::string word = trimBlanks(cls.Channel_prop(i)).substr(0, 3);
        if (word != "gre" && word != "red" && word != "blu" && word != "amb" && word != "whi")
            continue;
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
        if (selected && highlighted)
            turnOnorOffaFixture(f, true, 100, true);
        else if (!highlighted)
            turnOnorOffaFixture(f, false, 0, true);
    }
}

} // namespace brillor
