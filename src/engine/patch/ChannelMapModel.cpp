/*
 * Drives the patch dialog for one universe at a time: boxes run from 1 to 512, and channelOfBox
 * adds the universe's offset to reach the show's tables. Typed changes to the start, count or
 * matrix size end in startChanged, which sets OK and the warning from what startChannelsFree
 * answers. displayChannelBoxes repaints from the show and, in patch mode, tries that same check on
 * successive starts, so it also overwrites startText. Moves and resets write the show's tables
 * first and redraw afterwards. The window hears of changes through notify, while the output timer
 * and the sequence data are reached through the port.
 */
#include "engine/patch/ChannelMapModel.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/VbNumbers.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace brillor {

// Bits 15 to 1 come from the even part of the number and the last digit from the odd test. For 5,
// m is 4, the loop yields "10", the last digit makes it "101" and the padding gives "00000101".
// The loop writes nothing before the first 1, and a negative n counts as 0.
std::string decimaltobinary(int16_t n)
{
    const int32_t value = n < 0 ? 0 : n;
    const bool odd = value % 2 == 1; // the last decimal digit is odd exactly when the number is
    const int32_t m = odd ? value - 1 : value;
    std::string digits;
    for (int32_t bit = 15; bit >= 1; --bit) {
        if (!digits.empty() || (m >> bit) & 1)
            digits += ((m >> bit) & 1) ? '1' : '0';
    }
    digits += odd ? '1' : '0';
    while (digits.size() < 8)
        digits.insert(digits.begin(), '0');
    return digits;
}

ChannelMapModel::ChannelMapModel(ShowContext& ctx, FixtureAnalyses& analyses, ChannelMapPort& program,
                                 ChannelMapView& view)
    : ctx_(ctx), analyses_(analyses), program_(program), view_(view)
{
}

void ChannelMapModel::load()
{
    ctx_.show.showChanged = true;
    myState = 0;
    mapOnly = false;
    fillUniverseList();
    viewItems = {"View 1"};
    const ShowState& show = ctx_.show;
    // Names start at index 1, and the loop ends at the fixture count or the end of the name table,
    // whichever comes first. Empty names are left out, so a position in viewItems is not an index
    // into viewNames.
    for (int32_t i = 1; i <= show.fixtureCount && i < static_cast<int32_t>(show.viewNames.size()); ++i) {
        if (!show.viewNames[static_cast<std::size_t>(i)].empty())
            viewItems.push_back(show.viewNames[static_cast<std::size_t>(i)]);
    }
    displayChannelBoxes();
}

std::string ChannelMapModel::countCaption() const
{
    const std::string name = trimBlanks(ctx_.editorProfile.fields.name);
    if (name.empty())
        return "How many fixtures do you want to add.";
    return "How many " + name + "(s) would you like to add?";
}

// A channel count that cannot be read as a number becomes 0, and startChannelsFree then refuses
// the patch because it would need no channels.
int32_t ChannelMapModel::editorChannelCount() const
{
    try {
        return roundHalfEven(leadingNumber(ctx_.editorProfile.fields.channelCount));
    } catch (const std::exception&) {
        return 0;
    }
}

void ChannelMapModel::fillUniverseList()
{
    universeItems.clear();
    // Integer division, so only complete universes are listed: 1024 channels at 512 each give two
    // entries.
    const int32_t universes = ctx_.show.channelCount / kChannelsPerUniverse;
    for (int32_t i = 1; i <= universes; ++i)
        universeItems.push_back("Universe " + std::to_string(i));
    selectedUniverse = 1;
    universeListOpened = false;
}

void ChannelMapModel::selectUniverse(int32_t index)
{
    if (index < 0 || index >= static_cast<int32_t>(universeItems.size()))
        return;
    // The list index counts from 0, universes from 1.
    selectedUniverse = index + 1;
    // Only a choice from the dropped list redraws; code setting the selection does not.
    if (universeListOpened) {
        universeListOpened = false;
        displayChannelBoxes();
    }
    notify();
}

void ChannelMapModel::paintBoxes()
{
    const ShowState& show = ctx_.show;
    for (int32_t i = 1; i <= kMapBoxes; ++i) {
        Box& b = boxes_[static_cast<std::size_t>(i)];
        const int32_t c = channelOfBox(i);
        // Each box starts again from the free colours, so nothing of the last paint remains. A box
        // past the end of the show stays that way.
        b = Box{};
        if (!show.validChannel(c))
            continue;
        const auto at = static_cast<std::size_t>(c);
        // Later rules override earlier ones: grey for occupied, then blue for a fixture's first
        // channel, then red for the highlight. isGrey reads the colour back, so first boxes and
        // highlighted boxes do not count as grey although a fixture holds them.
        if (trimBlanks(show.channelFunction[at]) != "none")
            b.back = kBoxOccupied;
        if (!trimBlanks(show.channelFixtureName[at]).empty()) {
            b.back = kBoxStart;
            b.fore = kBoxStartText;
            b.tip = trimBlanks(show.channelFixtureName[at] + " " + show.channelFunction[at]);
        }
        if (i >= highlightFirstBox && i < highlightEndBox) {
            b.back = kBoxHighlight;
            b.fore = kBoxHighlightText;
        }
    }
}

void ChannelMapModel::displayChannelBoxes()
{
    startText = "1";
    paintBoxes();
    // The marks last for one paint. They are cleared only after paintBoxes has used them, and the
    // next redraw shows the plain colours.
    highlightFirstBox = highlightEndBox = 0;
    ctx_.show.layoutFixtureCount = 0;
    if (patchMode()) {
        // One search: a range past the show is told once, not on each of its steps.
        searching_ = true;
        warnedThisSearch_ = false;
        // With channels 1 to 20 taken and 10 needed, starts 1 to 20 fail and the search stops at
        // "21" if 21 to 30 are free.
        for (int32_t step = 0; step < kMapBoxes; ++step) {
            startChanged();
            if (okEnabled)
                break;
            startText = std::to_string(roundHalfEven(leadingNumber(startText)) + 1);
        }
        if (!okEnabled)
            startChanged();
        searching_ = false;
    }
    notify();
}

void ChannelMapModel::setStartEnd(int32_t start, int32_t end, int32_t universe)
{
    // A universe outside the list leaves the selection as it is; the marks are taken in either
    // case.
    if (universe >= 1 && universe <= static_cast<int32_t>(universeItems.size()))
        selectedUniverse = universe;
    highlightFirstBox = start;
    highlightEndBox = end;
}

bool ChannelMapModel::checkChannelsFree(int32_t first, int32_t last) const
{
    // Takes absolute channels, not box numbers. An empty range counts as not free, so a fixture
    // type without channels cannot be moved.
    if (first > last)
        return false;
    const ShowState& show = ctx_.show;
    for (int32_t c = first; c <= last; ++c) {
        if (!show.validChannel(c) || show.channelFunction[static_cast<std::size_t>(c)] != "none")
            return false;
    }
    return true;
}

bool ChannelMapModel::startChannelsFree()
{
    const auto tell = [&](const std::string& why) {
        if (searching_ && warnedThisSearch_)
            return;
        warnedThisSearch_ = true;
        ctx_.prompter.message(std::string(kMoreUniversesNeeded) + why);
    };
    int32_t start = 0;
    try {
        start = wholeNumberText(startText);
    } catch (const std::exception&) {
        return false; // the box takes numbers only; nothing else ever stands here
    }
    // Patching needs the profile editor on screen: it holds what is patched.
    if (start <= 0 || !ctx_.editorProfile.windowShown)
        return false;
    double need = 0;
    try {
        // Channels per fixture times the number of fixtures: 16 channels and a count of 3 need 48.
        need = std::round(editorChannelCount() * leadingNumber(countText));
    } catch (const std::exception&) {
        return false;
    }
    if (need == 0)
        return false;
    // Those 48 channels from start 500 in universe 2 run from 1012 to 1059. In a show of 1024
    // channels that is too far, and the message names universe (1059 - 1) / 512 + 1 = 3.
    const int64_t first = static_cast<int64_t>(selectedUniverse - 1) * kMapBoxes + start;
    const int64_t last = first + static_cast<int64_t>(need) - 1;
    if (need < 0 || last > ctx_.show.channelCount) {
        tell(" they would reach universe " + std::to_string((last - 1) / kChannelsPerUniverse + 1) + ", and the show has " +
             std::to_string(ctx_.show.channelCount / kChannelsPerUniverse) + ".");
        return false;
    }
    // last is at most channelCount by now, which is why this loop can index the table without
    // asking validChannel.
    for (int64_t c = first; c <= last; ++c) {
        if (ctx_.show.channelFunction[static_cast<std::size_t>(c)] != "none")
            return false;
    }
    return true;
}

void ChannelMapModel::startChanged()
{
    const bool free = startChannelsFree();
    changeStartChannelShown = !free;
    okEnabled = free;
}

void ChannelMapModel::setStartText(const std::string& text)
{
    startText = text;
    startChanged();
    notify();
}

namespace {

// A typed text as a whole number within low..high; none when it is not a whole number.
std::optional<int32_t> typedNumber(const std::string& text, int32_t low, int32_t high)
{
    double value = 0;
    try {
        value = strictNumber(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // A fraction such as 2.5 is refused, while a whole number out of range is clamped: 600 in the
    // start box becomes 512. Infinity and NaN have to be turned away before the cast to an
    // integer.
    if (!std::isfinite(value) || value != std::floor(value))
        return std::nullopt;
    return static_cast<int32_t>(std::clamp(value, static_cast<double>(low), static_cast<double>(high)));
}

} // namespace

void ChannelMapModel::typeNumber(NumberBox box, const std::string& text)
{
    // At least 1, because std::clamp needs an upper bound that is not below the lower one.
    const int32_t high = box == NumberBox::Start ? kMapBoxes : std::max(ctx_.show.channelCount, 1);
    const std::optional<int32_t> number = typedNumber(text, 1, high);
    if (!number) {
        ctx_.prompter.message(kNumbersOnly);
    } else {
        (box == NumberBox::Start ? startText : countText) = std::to_string(*number);
        // Either box changes the range of channels needed, so the free check runs again for both.
        startChanged();
    }
    notify(); // the box shows the number taken
}

void ChannelMapModel::typeMatrixSize(const std::string& width, const std::string& height)
{
    const int32_t high = std::max(ctx_.show.channelCount, 1);
    const std::optional<int32_t> w = typedNumber(width, 1, high);
    const std::optional<int32_t> h = typedNumber(height, 1, high);
    if (!w || !h) {
        ctx_.prompter.message(kNumbersOnly);
    } else {
        widthText = std::to_string(*w);
        heightText = std::to_string(*h);
        // Reads widthText and heightText, so both must be stored before this call.
        matrixSizeChanged();
        startChanged(); // the count changed with the size
    }
    notify();
}

void ChannelMapModel::matrixSizeChanged()
{
    try {
        const double w = strictNumber(widthText);
        const double h = strictNumber(heightText);
        // A text that fails to parse throws before this line, so the count and the matrix flag
        // change together or not at all. 8 by 4 gives "32".
        countText = std::to_string(roundHalfEven(w * h));
        matrix = true;
    } catch (const std::exception&) {
        ctx_.prompter.message("Numbers Only");
    }
    notify();
}

void ChannelMapModel::matrixNameClicked()
{
    // The prompt text doubles as the mark that no name was entered, so a click leaves any other
    // name alone.
    if (matrixName == kMatrixNamePrompt)
        matrixName.clear();
}

namespace {

// Stops the output timer for the lifetime of the guard.
struct TimerStopped {
    ChannelMapPort& program;
    explicit TimerStopped(ChannelMapPort& p) : program(p) { program.stopOutputTimer(); }
    ~TimerStopped() { program.startOutputTimer(); }
    // Not copyable, since a copy's destructor would start the timer while the first guard still
    // needs it stopped.
    TimerStopped(const TimerStopped&) = delete;
    TimerStopped& operator=(const TimerStopped&) = delete;
};

} // namespace

void ChannelMapModel::addUniverse()
{
    // Tested before the timer is stopped, so a refusal does not interrupt the output.
    if (ctx_.show.channelCount + kChannelsPerUniverse > kMaxUniverses * kChannelsPerUniverse) {
        ctx_.prompter.message("The show already has " + std::to_string(kMaxUniverses) +
                              " universes, the most a sequence file can hold.");
        return;
    }
    TimerStopped stopped(program_); // restarted on every way out, a failure included
    const int32_t count = ctx_.show.channelCount + kChannelsPerUniverse;
    ctx_.show.channelCount = count;
    // The show's own tables grow before afterMoreUniverses is called, because the tables outside
    // it follow the new count.
    ctx_.show.redimForMoreUniverses(count);
    program_.afterMoreUniverses(count);
    // fillUniverseList puts the selection back to 1, so the universe on screen is kept aside and
    // restored.
    const int32_t keep = selectedUniverse;
    fillUniverseList();
    selectedUniverse = keep;
    notify();
}

void ChannelMapModel::clickBox(int32_t i)
{
    if (i < 1 || i > kMapBoxes || !patchMode() || isGrey(i))
        return;
    setStartText(std::to_string(i));
}

void ChannelMapModel::pressBox(int32_t i, bool shift)
{
    if (i < 1 || i > kMapBoxes)
        return;
    // Unlike clickBox this does not ask for patch mode, and the reset further down accepts grey
    // boxes as well.
    if (!isGrey(i))
        setStartText(std::to_string(i));
    if (!shift)
        return;
    if (ctx_.prompter.message(kResetChannelQuestion, MessageButtons::YesNoCancel) != MessageAnswer::Yes)
        return;
    const int32_t c = channelOfBox(i);
    if (!ctx_.show.validChannel(c)) {
        ctx_.prompter.message(" error: Subscript out of range");
        return;
    }
    const auto at = static_cast<std::size_t>(c);
    ctx_.show.raisePatchChanged();
    // "none" is the word the free checks look for, so the channel can be patched again. The redraw
    // below then restarts the search for a start in patch mode.
    ctx_.show.channelFunction[at] = "none";
    ctx_.show.channelFixtureName[at].clear();
    ctx_.show.channelFixtureType[at].clear();
    displayChannelBoxes();
}

void ChannelMapModel::dropBox(int32_t source, int32_t target)
{
    dragFixture = dragStartChannel = 0;
    if (target < 1 || target > kMapBoxes)
        return;
    ShowState& show = ctx_.show;
    const int32_t base = (selectedUniverse - 1) * kMapBoxes;
    for (int32_t f = 1; f <= show.fixtureCount && f < static_cast<int32_t>(show.fixtures.size()); ++f) {
        // fixtureStartChannel is absolute and source is a box number: box 10 in universe 2 is
        // channel 522.
        if (show.fixtures[static_cast<std::size_t>(f)].fixtureStartChannel == source + base) {
            dragFixture = f;
            break;
        }
    }
    // No fixture starts at the dragged box, so the drop counts as a click on the target.
    if (dragFixture == 0 || source < 1) {
        clickBox(target);
        return;
    }
    const PlacedFixture& fixture = show.fixtures[static_cast<std::size_t>(dragFixture)];
    dragStartChannel = fixture.fixtureStartChannel;
    const int32_t type = fixture.fixtureType;
    const int32_t count =
        (type >= 1 && type < static_cast<int32_t>(show.fixtureTypes.size()) && show.fixtureTypes[static_cast<std::size_t>(type)])
            ? show.fixtureTypes[static_cast<std::size_t>(type)]->ChannelsUsed
            : 0;
    const int32_t oldStart = dragStartChannel;
    const int32_t oldEndPlusOne = oldStart + count;
    const int32_t s = target + base;
    const int32_t e = s + count - 1;
    // The fixture's own channels block the target too while their function is not "none": a
    // fixture on 10 to 13 dropped on 12 is refused.
    if (count < 1 || !checkChannelsFree(s, e)) {
        if (s != oldStart) {
            ctx_.prompter.message(kMoveRefused);
        } else {
            // Dropped on its own start, the fixture is shown instead of moved. Start 10 with 4
            // channels marks boxes 10 to 13, as the end, 14, is excluded.
            highlightFirstBox = target;
            highlightEndBox = target + count;
            displayChannelBoxes();
        }
        dragFixture = dragStartChannel = 0;
        return;
    }
    show.raisePatchChanged();
    for (int32_t k = 0; k < count; ++k) {
        const auto from = static_cast<std::size_t>(oldStart + k);
        const auto to = static_cast<std::size_t>(s + k);
        show.channelFunction[to] = show.channelFunction[from];
        show.channelFixtureName[to] = show.channelFixtureName[from];
        show.fadeChannel[to] = show.fadeChannel[from];
        show.invertChannel[to] = show.invertChannel[from];
        show.strobeIntensityChannel[to] = show.strobeIntensityChannel[from];
        show.strobeRateMin[to] = show.strobeRateMin[from];
        show.strobeRateMax[to] = show.strobeRateMax[from];
        show.strobeRateChannel[to] = show.strobeRateChannel[from];
        show.dmxPilotChannel[to] = show.dmxPilotChannel[from];
        show.channelMax[to] = show.channelMax[from];
        show.channelMin[to] = show.channelMin[from];
        show.channelFixtureType[to] = show.channelFixtureType[from];
    }
    // Clearing after the whole copy relies on the old and new ranges being apart; an overlap would
    // wipe values just written.
    for (int32_t k = 0; k < count; ++k) {
        const auto from = static_cast<std::size_t>(oldStart + k);
        show.channelFunction[from] = "none";
        show.channelFixtureName[from].clear();
        show.channelFixtureType[from].clear();
        show.fadeChannel[from] = 0;
        show.invertChannel[from] = 0;
        show.strobeIntensityChannel[from] = 0;
        show.strobeRateMin[from] = 0;
        show.strobeRateMax[from] = 0;
        show.strobeRateChannel[from] = 0;
        show.dmxPilotChannel[from] = 0;
        show.channelMax[from] = 0;
        show.channelMin[from] = 0;
    }
    // oldStart, oldEndPlusOne and e are local copies, so the call to moveSequenceData still has
    // the old position whatever this refresh changes.
    analyses_.refreshLoadedFixtureTypes();
    displayChannelBoxes();
    // Subtracting base turns absolute channels into addresses within the universe. Moving 4
    // channels from 10 to 20 passes 10, 20, 14 and 23: the old end is one past the last channel,
    // the new end is the last channel itself.
    program_.moveSequenceData(oldStart - base, s - base, oldEndPlusOne - base, e - base, selectedUniverse);
    dragFixture = dragStartChannel = 0;
}

PatchRequest ChannelMapModel::request(const ChannelOptions& options, bool autoGroups) const
{
    PatchRequest r;
    // The request counts universes from 0, the dialog from 1.
    r.universeIndex = selectedUniverse - 1;
    r.startText = startText;
    r.countText = countText;
    r.matrix = matrix;
    // Only the width is handed over with the count; once matrixSizeChanged has run, countText
    // already holds width times height.
    r.widthText = widthText;
    r.matrixName = matrixName;
    r.view = myView;
    r.options = options;
    r.autoGroups = autoGroups;
    return r;
}

} // namespace brillor
