/*
 * Writes wave and chase effects for one channel function of the selected fixtures into the steps.
 * Waves go through makeFx, which loads the generator's dialog and calls its createShape();
 * createFX, subscribed to the generator's createFXAsked, computes the wave and stores it. Chases
 * go through writeChase, which stores a repeating two-value pattern. makeFx and both chases then
 * hand the channel to newShiftShape. Fixtures, steps and channels count from 1, and the lookups
 * answer 0 for no match.
 */
#include "ColourEffects.h"

#include "engine/core/VbNumbers.h"
#include "engine/effects/EffectSteps.h"
#include "engine/effects/MovementShapes.h"
#include "engine/effects/RgbChase.h"
#include "engine/effects/ShapeGeneratorModel.h"
#include "engine/show/ShowState.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

namespace brillor {

namespace {
constexpr int32_t kDefaultSteps = 20;
constexpr int kRolePositions = 36;

// Strips spaces only; tabs and other white space stay.
std::string trimmed(const std::string& text)
{
    const auto a = text.find_first_not_of(' ');
    if (a == std::string::npos)
        return {};
    return text.substr(a, text.find_last_not_of(' ') - a + 1);
}

std::string lower(std::string text)
{
    for (char& ch : text)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

// Exact lower-case comparison, so a role stored as "Red" or with a trailing space does not count
// as a mixing colour.
bool colourMixing(const std::string& role)
{
    return role == "red" || role == "green" || role == "blue" || role == "magenta" || role == "cyan" ||
           role == "yellow";
}
} // namespace

// How many of n steps get a wave value when the angle advances by a whole number of degrees. For n
// = 100 the 3.6 degrees round to 4, and 360 / 4 + 1 = 91 steps fill the circle; for n = 20 the 21
// possible are cut to 20.
int32_t waveStepsReached(int32_t n)
{
    if (n < 1)
        return 0;
    const int32_t d = roundHalfEven(360.0 / n);
    // From 720 steps on the advance rounds to 0 degrees; the angle then stays at 0 and all n steps
    // are filled.
    if (d == 0)
        return n;
    return static_cast<int32_t>(std::min<int64_t>(n, 360 / d + 1));
}

// Returns n + 1 values with index 0 unused, so a step number indexes directly. The absolute value
// folds the negative half-waves up: mult 1 gives two humps over the circle, mult 2 four. With n =
// 4, levels 0 to 255, mult 1 and sine the steps hold 0, 255, 0, 255. Entries past the full circle
// keep 0.
std::vector<int32_t> waveValues(int32_t n, int32_t maximum, int32_t minimum, int32_t mult, bool sine)
{
    std::vector<int32_t> values(static_cast<std::size_t>(std::max(n, 0)) + 1, 0);
    if (n < 1)
        return values;
    const int32_t d = roundHalfEven(360.0 / n);
    int32_t i = 0;
    for (int64_t angle = 0; angle <= 360 && i < n; angle += d) {
        ++i;
        const double deg = static_cast<double>(mult) * static_cast<double>(angle);
        const double w = std::fabs(sine ? Sine(deg) : Cosine(deg));
        const int32_t v = roundHalfEven(minimum + w * (maximum - minimum));
        values[static_cast<std::size_t>(i)] = std::clamp(v, 0, 255);
    }
    return values;
}

ColourEffects::ColourEffects(ShapeGeneratorModel& generator, RgbChase& rgb)
    : panel(generator.steps(), selectionCount, fxChannelName), generator_(generator), rgb_(rgb),
      steps_(generator.steps())
{
    // Combo1 is read when the signal arrives, not when subscribing, so it must hold the channel
    // name before the generator raises it.
    createFXHeard_ = generator_.createFXAsked.subscribe(
        [this](int32_t x, int32_t y, int32_t m, int32_t m1) { createFX(x, y, m, m1, generator_.Combo1); });
}

void ColourEffects::countListSelection()
{
    const ShowState& show = steps_.show();
    selectionCount = 0;
    for (int32_t f = 1; f <= show.fixtureCount; ++f)
        if (steps_.isSelected(f))
            ++selectionCount;
}

// Gives the function's position within the fixture, 1 to 36, or 0 when its type lacks it. The
// comparison is case-sensitive, and only the wanted name is trimmed.
int32_t ColourEffects::findFunctionChannel(const std::string& channelName, int32_t fixture) const
{
    ShowState& show = steps_.show();
    const ClsFixture& t = show.fixtureTypeSlot(show.fixtures.at(static_cast<std::size_t>(fixture)).fixtureType);
    const std::string wanted = trimmed(channelName);
    for (int p = 1; p <= kRolePositions; ++p)
        if (t.Channel_prop(p) == wanted)
            return p;
    return 0;
}

// Looks up the lower bound of the fixture's first range with that name, ignoring case. A result of
// 0 may mean no match or a range that starts at 0.
int32_t ColourEffects::valueForRangeName(int32_t fixture, const std::string& valueName,
                                         const std::string& channelName) const
{
    const std::string wanted = lower(trimmed(valueName));
    // An empty name would otherwise match the first range without text.
    if (wanted.empty())
        return 0;
    const int32_t p = findFunctionChannel(channelName, fixture);
    if (p == 0)
        return 0;
    ShowState& show = steps_.show();
    const ClsFixture& t = show.fixtureTypeSlot(show.fixtures.at(static_cast<std::size_t>(fixture)).fixtureType);
    for (int k = 1; k <= ClsFixture::maxRanges; ++k)
        if (lower(t.properties(k, rangeColumnOf(p))) == wanted)
            return t.from(k, rangeColumnOf(p));
    return 0;
}

// sizeX is the wave's upper level and sizeY its lower one. The fixtures are first prepared with
// FillInData for all n steps, then the same value goes to each matching channel of a step.
void ColourEffects::createFX(int32_t sizeX, int32_t sizeY, int32_t mult, int32_t, const std::string& channelName)
{
    ShowState& show = steps_.show();
    try {
        if (generator_.stepEnd == 0)
            generator_.stepEnd = kDefaultSteps;
        const int32_t n = generator_.stepEnd;
        for (int32_t f = 1; f <= show.fixtureCount; ++f)
            if (steps_.isSelected(f))
                for (int32_t s = 1; s <= n; ++s)
                    rgb_.FillInData(f, s);
        const std::vector<int32_t> values = waveValues(n, sizeX, sizeY, mult, generator_.useSine);
        const int32_t computed = waveStepsReached(n);
        // Cuts the run to the steps the wave reaches, for example from 100 to 91, and never
        // lengthens it.
        if (steps_.stepCount() > computed && computed != 0)
            steps_.setStepCount(computed);
        const std::string name = trimmed(channelName);
        // Either name addresses all six mixing roles, so "RGB" also writes cyan, magenta and
        // yellow channels.
        const bool mixing = name == "RGB" || name == "CMY";
        for (int32_t f = 1; f <= show.fixtureCount; ++f) {
            if (steps_.isSelected(f)) {
                const PlacedFixture& p = show.fixtures.at(static_cast<std::size_t>(f));
                const int32_t first = p.fixtureStartChannel;
                // A fixture starting at 10 with 6 channels covers 10 to 15; the second bound keeps
                // k inside channelFunction.
                const int32_t last = std::min<int32_t>(first + show.fixtureTypeSlot(p.fixtureType).ChannelsUsed - 1,
                                                       static_cast<int32_t>(show.channelFunction.size()) - 1);
                for (int32_t s = 1; s <= n; ++s)
                    for (int32_t k = std::max(first, 1); k <= last; ++k) {
                        const std::string& role = show.channelFunction[static_cast<std::size_t>(k)];
                        const int32_t v = values[static_cast<std::size_t>(s)];
                        // The store's own priority test decides the owner.
                        if (mixing && colourMixing(role))
                            steps_.store(k, s, v);
                        if (trimmed(role) == name && steps_.checkPriorities(k))
                            steps_.store(k, s, v);
                    }
            }
            // Called for unselected fixtures too, whereas writeChase calls it for selected ones
            // only.
            generator_.fillInOtherActiveFixturesOnCurrentPlayback(f);
        }
        steps_.deskFadeTimesIntoEverySteps();
    } catch (const std::exception&) {
        // What was written stays; the dialog's caller carries on.
    }
}

// Only ever lengthens the run. With onlyWhenStopped a running playback keeps its length, so
// callers must work with stepCount() and not with target.
void ColourEffects::growTo(int32_t target, bool onlyWhenStopped)
{
    if (steps_.stepCount() < target && !(onlyWhenStopped && steps_.running())) {
        steps_.setStepCount(target);
        generator_.stepEnd = steps_.stepCount();
        generator_.updateMyStepRange();
        steps_.deskFadeTimesIntoEverySteps();
    }
}

void ColourEffects::prepareFxSteps()
{
    countListSelection();
    // Eight selected fixtures give 20 steps, thirty give 30.
    growTo(std::max(selectionCount, kDefaultSteps), true);
}

// Stores the chase in two passes. The first fills each step of the channel with firstPass, or with
// the fixture's own first value when firstPass is negative; the second sets steps 1 and 2 and
// repeats them. values(f) returns that pair for fixture f.
template <typename Values>
void ColourEffects::writeChase(const std::string& channelName, int32_t firstPass, Values values)
{
    ShowState& show = steps_.show();
    countListSelection();
    const int32_t n = selectionCount;
    // Start channel 10 and position 3 give channel 12; 0 marks a fixture without this function,
    // which both passes skip.
    auto channelOf = [&](int32_t f) {
        const int32_t p = findFunctionChannel(channelName, f);
        return p == 0 ? 0 : show.fixtures.at(static_cast<std::size_t>(f)).fixtureStartChannel + p - 1;
    };
    // This pass ends for the whole selection before the pairs are written; otherwise, where two
    // fixtures share a channel, the later one would wipe the earlier one's pair.
    for (int32_t f = 1; f <= show.fixtureCount; ++f) {
        if (!steps_.isSelected(f))
            continue;
        const int32_t m = steps_.stepCount();
        for (int32_t s = 1; s <= m; ++s)
            rgb_.FillInData(f, s);
        const int32_t c = channelOf(f);
        if (c == 0)
            continue;
        for (int32_t s = 1; s <= m; ++s)
            steps_.store(c, s, firstPass < 0 ? values(f).first : firstPass);
    }
    for (int32_t f = 1; f <= show.fixtureCount; ++f) {
        if (!steps_.isSelected(f))
            continue;
        const int32_t c = channelOf(f);
        if (c == 0)
            continue;
        const auto [v1, v2] = values(f);
        steps_.store(c, 1, v1);
        steps_.store(c, 2, v2);
        // With 4 fixtures selected and 10 steps, step 5 copies step 1 and step 6 copies step 2, so
        // the second value stands on steps 2, 6 and 10. Going upwards is not essential, as the
        // source is always within the first n steps.
        const int32_t m = steps_.stepCount();
        // The steps repeat with the period of the selection.
        for (int32_t s = n + 1; s <= m && n > 0; ++s)
            steps_.store(c, s, steps_.read(c, (s - 1) % n + 1));
        generator_.fillInOtherActiveFixturesOnCurrentPlayback(f);
    }
}

// The low level fills the steps and the high one stands on step 2 of each period. The -1 asks
// writeChase to use theMin as the base, and a playback already running is not started again.
void ColourEffects::createFxChase(int32_t theMin, int32_t theMax, const std::string& channelName, int32_t stepOffset,
                                  int32_t fixtureOffset, bool random)
{
    try {
        generator_.ShiftTxt = std::to_string(stepOffset);
        generator_.Offset2 = generator_.Offsettxt = std::to_string(fixtureOffset);
        countListSelection();
        growTo(std::max(selectionCount, kDefaultSteps), true);
        writeChase(channelName, -1, [&](int32_t) { return std::pair<int32_t, int32_t>{theMin, theMax}; });
        generator_.transforms.newShiftShape(trimmed(channelName), random, generator_.transformParams());
        if (!steps_.running())
            steps_.startFromCurrent();
    } catch (const std::exception& e) {
        steps_.tell(std::string("An error has occured") + e.what());
    }
}

// Unlike createFxChase this fills the base with 0, grows the run even while it plays, sets no
// minimum of 20 steps and calls startFromCurrent() in either case.
void ColourEffects::createChannelChase()
{
    try {
        const std::string channel = panel.channelText;
        auto valueOf = [&](const EfxValueBox& box, int32_t f) {
            // An enabled box holds a range name, looked up per fixture because types may place the
            // range differently; a disabled one holds a number, the same for the whole selection.
            return box.enabled ? valueForRangeName(f, box.text, channel) : roundHalfEven(leadingNumber(box.text));
        };
        countListSelection();
        growTo(selectionCount, false);
        writeChase(channel, 0, [&](int32_t f) {
            return std::pair<int32_t, int32_t>{valueOf(panel.value1, f), valueOf(panel.value2, f)};
        });
        generator_.transforms.newShiftShape(trimmed(channel), false, generator_.transformParams());
        steps_.startFromCurrent();
    } catch (const std::exception& e) {
        steps_.tell(std::string("An error has occured, ") + e.what());
    }
}

// Drives the generator's dialog in code. The channel name and the wave settings go in before
// createShape(), since createFX takes the name from Combo1 and the curve from useSine.
void ColourEffects::makeFx(const std::string& channelName, int32_t theMax, int32_t theMin, int32_t stepOffset,
                           int32_t fixtureOffset, int32_t mult, Wave wave)
{
    prepareFxSteps();
    generator_.ShiftTxt = std::to_string(stepOffset);
    generator_.Offset2 = generator_.Offsettxt = std::to_string(fixtureOffset);
    fxChannelName = channelName;
    generator_.Combo1 = channelName;
    FxPropertiesModel& dialog = generator_.dialog;
    dialog.myLoadMode = 1;
    dialog.multiplyer = mult;
    dialog.multplyer1 = 1;
    // Same keeps the curve chosen last, so Wave 1 after Co-Sine is built on the cosine.
    if (wave != Wave::Same)
        generator_.useSine = wave == Wave::Sine;
    dialog.load();
    // Set after load(), so that these levels are the last ones given before createShape().
    dialog.setSliderX(theMin);
    dialog.setSliderY(theMax);
    // Turns a refusal into an exception, which skips the shift below and reaches the caller, where
    // ChannelFxModel reports it.
    if (!dialog.createShape())
        throw std::runtime_error("the effect was not written");
    generator_.transforms.newShiftShape(trimmed(fxChannelName), false, generator_.transformParams());
}

void ColourEffects::makeSineFX(const std::string& name, int32_t theMax, int32_t theMin, int32_t so, int32_t fo)
{
    makeFx(name, theMax, theMin, so, fo, 1, Wave::Sine);
}

void ColourEffects::makeCoSineFX(const std::string& name, int32_t theMax, int32_t theMin, int32_t so, int32_t fo)
{
    makeFx(name, theMax, theMin, so, fo, 1, Wave::CoSine);
}

void ColourEffects::makeWaveFX(const std::string& name, int32_t theMax, int32_t theMin, int32_t so, int32_t fo)
{
    makeFx(name, theMax, theMin, so, fo, 2, Wave::Same);
}

void ColourEffects::makeWave2FX(const std::string& name, int32_t theMax, int32_t theMin, int32_t so, int32_t fo)
{
    makeFx(name, theMax, theMin, so, fo, 3, Wave::Same);
}

// Chooses the wave, reloads the dialog with it and shows it, without setting sliders or calling
// createShape() as makeFx does. The two Wave items leave useSine as it was, and an unknown item
// changes nothing.
void ColourEffects::fxMenu(const std::string& item)
{
    FxPropertiesModel& dialog = generator_.dialog;
    if (item == "Sine Wave") {
        dialog.multiplyer = 1;
        generator_.useSine = true;
    } else if (item == "CoSine Wave") {
        dialog.multiplyer = 1;
        generator_.useSine = false;
    } else if (item == "Wave 1") {
        dialog.multiplyer = 2;
    } else if (item == "Wave 2") {
        dialog.multiplyer = 3;
    } else {
        return;
    }
    dialog.myLoadMode = 1;
    dialog.multplyer1 = 1;
    dialog.unload();
    dialog.load();
    generator_.showDialog();
}

// The name is kept in three places with different readers: createFX gets Combo1,
// createChannelChase reads channelText, and fxChannelName was handed to the panel at construction.
// All three are set before the panel's click handler runs.
void ColourEffects::setFX(const std::string& channelName)
{
    generator_.Combo1 = channelName;
    panel.channelText = channelName;
    fxChannelName = channelName;
    panel.cmbChannelList_Click();
}

} // namespace brillor
