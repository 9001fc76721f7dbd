/*
 * Draws pan/tilt movement shapes into the steps of the current playback and runs the tools that
 * shift, rotate and resize them. A preset button or menu item sets the dialog's multipliers and
 * the sine choice; the dialog then calls back through DialogRuns, whose drawCircle computes the
 * positions and stores them for the selected fixtures. Fixtures outside the selection get their
 * empty closing steps filled with their live levels. The control fields are shared state: the
 * transforms read them through transformParams at the moment of the call.
 */
#include "ShapeGeneratorModel.h"

#include "engine/core/VbNumbers.h"
#include "engine/show/ShowState.h"

#include <map>
#include <stdexcept>

namespace brillor {

namespace {
constexpr int32_t kDefaultSteps = 20;
// Values for preset's last argument; kUnchanged keeps useSine as the shape before left it.
constexpr int kSine = 1, kCosine = 0, kUnchanged = -1;

// A channel outside the level table reads as 0, so callers may pass a channel number that was
// never set.
int32_t level(const ShowState& show, int32_t c)
{
    return c >= 0 && static_cast<std::size_t>(c) < show.dmxLevels.size() ? show.dmxLevels[static_cast<std::size_t>(c)]
                                                                          : 0;
}

int32_t ownerOf(const ShowState& show, int32_t c)
{
    return c >= 0 && static_cast<std::size_t>(c) < show.channelOwner.size()
               ? show.channelOwner[static_cast<std::size_t>(c)]
               : 0;
}

// Matches by lower-case prefix, so a function called "pan fine" counts as pan while "Pan" does
// not.
bool panOrTilt(const ShowState& show, int32_t c)
{
    if (c < 0 || static_cast<std::size_t>(c) >= show.channelFunction.size())
        return false;
    const std::string& f = show.channelFunction[static_cast<std::size_t>(c)];
    return f.rfind("pan", 0) == 0 || f.rfind("tilt", 0) == 0;
}
} // namespace

ShapeGeneratorModel::ShapeGeneratorModel(EffectSteps& steps, ShapeGeneratorPort& port)
    : dialog(dialogRuns_), transforms(steps), steps_(steps), port_(port)
{
    // transforms keeps a pointer to this object's random generator, and the lambda below captures
    // this, so the model must stay at one address for its whole life. reseed is looked up at each
    // call, so it may be set after construction; without one the seed is 0.
    transforms.random = &random;
    transforms.reseed = [this] { return reseed ? reseed() : 0u; };
    RotateTXT = "45";
    RotateYTxt = "45";
}

void ShapeGeneratorModel::DialogRuns::drawCircle(int32_t sizeX, int32_t sizeY, int32_t mult, int32_t mult1)
{
    // The final true keeps centerX and centerY as they stand instead of putting them back to 127
    // for each fixture.
    m.drawCircle(sizeX, sizeY, mult, mult1, true);
}

void ShapeGeneratorModel::DialogRuns::createFX(int32_t sizeX, int32_t sizeY, int32_t mult, int32_t mult1)
{
    m.createFXAsked.raise(sizeX, sizeY, mult, mult1);
}

void ShapeGeneratorModel::DialogRuns::setStepCount(int32_t steps) { m.steps_.setStepCount(steps); }
void ShapeGeneratorModel::DialogRuns::updateMyStepRange() { m.updateMyStepRange(); }
void ShapeGeneratorModel::DialogRuns::refreshShape() { m.RefreshShape_Click(); }
bool ShapeGeneratorModel::DialogRuns::running() const { return m.steps_.running(); }
void ShapeGeneratorModel::DialogRuns::start() { m.steps_.startFromCurrent(); }
void ShapeGeneratorModel::DialogRuns::message(const std::string& text) { m.steps_.tell(text); }

bool ShapeGeneratorModel::ShapeGenerator(bool append, bool askForFile, const std::filesystem::path& fileName,
                                         int32_t sizeX, int32_t sizeY, int32_t centerX, int32_t centerY,
                                         bool fromCurrentCenter)
{
    return port_.applyShapeFile(append, askForFile, fileName, sizeX, sizeY, centerX, centerY, fromCurrentCenter);
}

void ShapeGeneratorModel::setSize(int32_t sizeX, int32_t sizeY, int32_t stepOffset, int32_t fixtureOffset)
{
    // Kept here as well as in the dialog, because preset hands sldrX and sldrY to the dialog again
    // after loading it.
    sldrX = sizeX;
    sldrY = sizeY;
    dialog.load();
    dialog.setSliderX(sizeX);
    dialog.setSliderY(sizeY);
    ShiftTxt = std::to_string(stepOffset);
    // Both boxes show the same fixture offset, but transformParams passes on only Offsettxt.
    Offset2 = Offsettxt = std::to_string(fixtureOffset);
}

void ShapeGeneratorModel::setCenter(int32_t pan, int32_t tilt)
{
    centerX = pan;
    centerY = tilt;
}

void ShapeGeneratorModel::setCenterForAllSelected()
{
    const ShowState& show = steps_.show();
    // Fixtures count from 1, so slot 0 is a spare. Earlier centres are wiped first: an unselected
    // fixture ends at 0, 0, and getLocalX then returns that 0 and not its fallback of 127.
    localCenterX.assign(static_cast<std::size_t>(show.fixtureCount) + 1, 0);
    localCenterY.assign(static_cast<std::size_t>(show.fixtureCount) + 1, 0);
    try {
        for (int32_t f = 1; f <= show.fixtureCount; ++f)
            if (steps_.isSelected(f))
                steps_.returnXYCenter(f, localCenterX[static_cast<std::size_t>(f)],
                                      localCenterY[static_cast<std::size_t>(f)]);
    } catch (const std::exception& e) {
        steps_.tell(std::string("Error in setCenterforSelectedFixtures:") + e.what());
    }
}

int32_t ShapeGeneratorModel::getLocalX(int32_t fixture) const
{
    // The fallback of 127 also covers the time before setCenterForAllSelected has run, when the
    // list is empty.
    return fixture >= 1 && static_cast<std::size_t>(fixture) < localCenterX.size()
               ? localCenterX[static_cast<std::size_t>(fixture)]
               : 127;
}

int32_t ShapeGeneratorModel::getLocalY(int32_t fixture) const
{
    return fixture >= 1 && static_cast<std::size_t>(fixture) < localCenterY.size()
               ? localCenterY[static_cast<std::size_t>(fixture)]
               : 127;
}

void ShapeGeneratorModel::activateForm()
{
    // The range covers the whole sequence; with no steps it becomes 1 to 0, an empty range.
    stepStart = 1;
    stepEnd = steps_.stepCount();
    updateMyStepRange();
}

void ShapeGeneratorModel::updateMyStepRange()
{
    fromChText = std::to_string(stepStart);
    toChText = std::to_string(stepEnd);
}

void ShapeGeneratorModel::setStepRange(int32_t first, int32_t last)
{
    // The range is taken as given, without a clamp to the step count or a check that first comes
    // before last.
    stepStart = first;
    stepEnd = last;
    updateMyStepRange();
    shapeRefreshed.raise();
}

TransformParams ShapeGeneratorModel::transformParams() const
{
    // Filled by position, so the order here must follow the fields of TransformParams. The box
    // contents go over as text, unparsed.
    return {stepStart, stepEnd, Offsettxt, ShiftTxt, RotateTXT, RotateYTxt, ShapeSize};
}

void ShapeGeneratorModel::RefreshShape_Click()
{
    try {
        // When drawing throws, the assignment never happens: the old preview stays and
        // shapeRefreshed is not raised.
        preview = drawShapePreview(steps_);
    } catch (const std::exception& e) {
        steps_.tell(std::string("Refresh Shape ") + e.what());
        return;
    }
    shapeRefreshed.raise();
}

void ShapeGeneratorModel::restartWhenRunning()
{
    // A stopped playback stays stopped; only a running one is played again after its steps
    // changed.
    if (steps_.running())
        steps_.play(steps_.current(), true);
}

void ShapeGeneratorModel::ShiftShape_Click()
{
    // One of the three flags is true for a valid choice. With NoChoice nothing moves, yet the keys
    // are still released below.
    if (Option1 != NoChoice)
        transforms.shiftMovementShape(Option1 == Pan, Option1 == Tilt, Option1 == Both, transformParams());
    keysSuspended = false;
}

void ShapeGeneratorModel::Command1_Click()
{
    transforms.rotateMovementShape(transformParams());
    RefreshShape_Click();
    restartWhenRunning();
    keysSuspended = false;
}

void ShapeGeneratorModel::Command2_Click()
{
    // Strips spaces at both ends, so " RGB " matches; a blank box gives an empty function name.
    // The comparison is case-sensitive, and other text is passed on as a single function name.
    const std::string type = [&] {
        const auto a = Combo1.find_first_not_of(' ');
        return a == std::string::npos ? std::string() : Combo1.substr(a, Combo1.find_last_not_of(' ') - a + 1);
    }();
    // Taken once, so the three colour shifts of a group all work with the same settings.
    const TransformParams p = transformParams();
    if (type == "RGB") {
        for (const char* f : {"red", "blue", "green"})
            transforms.newShiftShape(f, false, p);
    } else if (type == "CMY") {
        for (const char* f : {"cyan", "magenta", "yellow"})
            transforms.newShiftShape(f, false, p);
    } else {
        transforms.newShiftShape(type, false, p);
    }
    keysSuspended = false;
}

void ShapeGeneratorModel::ShapeSize_MouseUp()
{
    if (Option2 == NoChoice)
        return;
    // Each axis is scaled unless the other one alone is chosen: Both gives true, true; Pan gives
    // true, false; Tilt gives false, true.
    transforms.resizeMovementShape(Option2 != Tilt, Option2 != Pan, transformParams());
    RefreshShape_Click();
    restartWhenRunning();
}

void ShapeGeneratorModel::LargerBtn_Click()
{
    // The button overwrites the slider's value, which stays in ShapeSize for later transforms,
    // even when NoChoice makes the resize return early.
    ShapeSize = 102;
    ShapeSize_MouseUp();
    keysSuspended = false;
}

void ShapeGeneratorModel::SmallerBtn_Click()
{
    ShapeSize = 98;
    ShapeSize_MouseUp();
    keysSuspended = false;
}

void ShapeGeneratorModel::fixtureChannels(int32_t fixture, int32_t& first, int32_t& last) const
{
    ShowState& show = steps_.show();
    const PlacedFixture& p = show.fixtures.at(static_cast<std::size_t>(fixture));
    first = p.fixtureStartChannel;
    // The range is inclusive: a start of 10 with 6 channels used gives 10 to 15. A type using no
    // channels gives last below first, which the callers' loops treat as empty. The next line caps
    // the range at the end of the level table, and an invalid fixture index throws from at().
    last = first + show.fixtureTypeSlot(p.fixtureType).ChannelsUsed - 1;
    last = std::min<int32_t>(last, static_cast<int32_t>(show.dmxLevels.size()) - 1);
}

void ShapeGeneratorModel::drawCircle(int32_t sizeX, int32_t sizeY, int32_t mult, int32_t mult1, bool changeCenter)
{
    ShowState& show = steps_.show();
    // Totals and centres are gathered for all selected fixtures before the first store, so that
    // writing one fixture cannot alter what is read for the next. A failure is reported to the
    // operator, and steps stored up to then remain.
    try {
        int32_t n = steps_.stepCount();
        // An empty sequence is drawn over the default 20 steps.
        if (n == 0)
            n = kDefaultSteps;
        const int32_t fixtures = show.fixtureCount;
        // Totals of the channels the writing reads, taken before anything is written.
        std::map<int32_t, int32_t> totals;
        for (int32_t k = 1; k <= fixtures; ++k) {
            if (!steps_.isSelected(k))
                continue;
            int32_t first = 0, last = 0;
            fixtureChannels(k, first, last);
            for (int32_t c = first; c <= last; ++c)
                if (c > 0 && !panOrTilt(show, c))
                    totals[c] = steps_.total(c, 1);
        }
        const int32_t inc = shapeAngleIncrement(n);
        const int32_t positions = shapePositionCount(n, inc);

        // Centres in fixture order: one not set by the rules keeps the previous fixture's.
        std::vector<PanTilt> centres(static_cast<std::size_t>(fixtures) + 1);
        for (int32_t k = 1; k <= fixtures; ++k) {
            if (!steps_.isSelected(k))
                continue;
            // Without changeCenter each fixture starts from 127, so a centre can carry over from
            // the fixture before only when it is set. These are members, so the last centre worked
            // out stays after the call.
            if (!changeCenter)
                centerX = centerY = 127;
            const PlacedFixture& p = show.fixtures.at(static_cast<std::size_t>(k));
            if (p.fixturePanChannel > 0 && p.fixtureTiltChannel > 0) {
                // In a running playback the live levels follow the movement, so the centre comes
                // from returnXYCenter, or stays as set when movingCenter is on. When stopped, the
                // live pan and tilt are the centre.
                if (steps_.running()) {
                    if (!movingCenter)
                        steps_.returnXYCenter(k, centerX, centerY);
                } else {
                    centerX = level(show, p.fixturePanChannel);
                    centerY = level(show, p.fixtureTiltChannel);
                }
            }
            // Only the pair 0, 0 counts as no centre; 0, 90 is kept as it is.
            if (centerX == 0 && centerY == 0)
                centerX = centerY = 127;
            centres[static_cast<std::size_t>(k)] = {centerX, centerY};
        }

        int32_t written = n;
        // A sequence longer than the shape's positions is cut to one less than their number: 37
        // positions against 50 steps would leave 36. A shorter sequence keeps its length, and a
        // count of 0 never cuts.
        if (steps_.stepCount() > positions && positions != 0) {
            steps_.setStepCount(positions - 1);
            written = positions - 1;
        }

        const ShapeWave wave{sizeX, sizeY, mult, mult1, useSine};
        for (int32_t k = 1; k <= fixtures; ++k) {
            if (steps_.isSelected(k)) {
                const PlacedFixture& p = show.fixtures.at(static_cast<std::size_t>(k));
                const PanTilt centre = centres[static_cast<std::size_t>(k)];
                int32_t first = 0, last = 0;
                fixtureChannels(k, first, last);
                for (int32_t s = 1; s <= written; ++s) {
                    // The pan test decides for both; each store then tests its own channel,
                    // so a tilt another playback holds keeps its owner.
                    if (p.fixturePanChannel != 0 && p.fixtureTiltChannel != 0 &&
                        steps_.checkPriorities(p.fixturePanChannel)) {
                        // Step 1 sits at angle 0 and each further step adds inc, so with an
                        // increment of 18 step 4 is drawn at 54.
                        const PanTilt at = shapePosition(wave, centre.pan, centre.tilt, (s - 1) * inc);
                        steps_.store(p.fixturePanChannel, s, at.pan);
                        steps_.store(p.fixtureTiltChannel, s, at.tilt);
                    }
                    for (int32_t c = first; c <= last; ++c) {
                        if (c <= 0 || panOrTilt(show, c) || !steps_.checkPriorities(c))
                            continue;
                        // Channels other than pan and tilt are held at their live level through
                        // the written steps, if the current playback owns them and they are lit.
                        // With a total of 200 and a live level of 180, each step gets 180; a total
                        // of 300 leaves the channel's steps untouched.
                        const auto t = totals.find(c);
                        if (t != totals.end() && t->second <= 255 && ownerOf(show, c) == steps_.current() &&
                            level(show, c) > 0)
                            steps_.store(c, s, level(show, c));
                    }
                }
            }
            // Returns at once for a selected fixture. For the others it runs after the cut above,
            // so they are filled to the new step count.
            fillInOtherFixture(k, false);
        }
    } catch (const std::exception& e) {
        steps_.tell(std::string("Error in DrawCircle: ") + e.what());
    }
}

void ShapeGeneratorModel::fillInOtherActiveFixturesOnCurrentPlayback(int32_t fixture)
{
    try {
        fillInOtherFixture(fixture, false);
    } catch (const std::exception& e) {
        steps_.tell(std::string("error in fillInOtherActiveFixturesOnCurrentPlayback: ") + e.what());
    }
}

void ShapeGeneratorModel::fillInOtherFixture(int32_t fixture, bool passOverDark)
{
    ShowState& show = steps_.show();
    if (fixture < 1 || fixture > show.fixtureCount || steps_.isSelected(fixture))
        return;
    const int32_t m = steps_.stepCount();
    int32_t first = 0, last = 0;
    fixtureChannels(fixture, first, last);
    // Covers a fixture without a start channel and a type without channels.
    if (first <= 0 || last < first)
        return;
    if (m < 1)
        return;
    // Only channels the current playback owns are filled: their priority check passes and
    // switches nothing, and a store leaves their owner as it was. So the channels do not
    // touch one another and each is filled whole, the steps after its last non-zero one
    // (they sum to 0 from there to the end) taking its live level.
    for (int32_t c = first; c <= last; ++c) {
        if (passOverDark && level(show, c) <= 0)
            continue;
        if (ownerOf(show, c) != steps_.current() || !steps_.checkPriorities(c))
            continue;
        // With 10 steps, the last non-zero value at step 4 and a live level of 90, steps 5 to 10
        // become 90. A channel that already has a value in the last step is left alone, so running
        // this twice does no harm to programmed steps.
        const int32_t lastSet = steps_.lastStepWithValue(c);
        if (lastSet < m)
            steps_.fill(c, lastSet + 1, m, level(show, c));
    }
}

// --- Presets ---

void ShapeGeneratorModel::preset(int32_t mult, int32_t mult1, int useSineOr)
{
    // Multipliers, mode and sine choice are set before load; sizes and step box follow it. Unlike
    // preCalShapes, this creates the shape straight away without showing the dialog.
    dialog.multiplyer = mult;
    dialog.multplyer1 = mult1;
    dialog.myLoadMode = 0;
    if (useSineOr != kUnchanged)
        useSine = useSineOr == kSine;
    // The palette's sizes and step box are the dialog's controls.
    dialog.load();
    dialog.setSliderX(sldrX);
    dialog.setSliderY(sldrY);
    dialog.txtSteps = txtSteps;
    dialog.createShape();
}

// Both ends are included, so the result is never 0. Each draw advances the generator that
// transforms also uses.
int32_t ShapeGeneratorModel::randomMultiplier() { return std::uniform_int_distribution<int32_t>(1, 24)(random); }

void ShapeGeneratorModel::makeCircle() { preset(1, 1, kCosine); }
void ShapeGeneratorModel::makefigureEight() { preset(2, 1, kSine); }
void ShapeGeneratorModel::makeVerticalLine() { preset(0, 1, kSine); }
// Keeps the sine choice of the shape before: off after makeCircle, on after makefigureEight.
// makeWiggle does the same, whereas the menu items of those names set it themselves.
void ShapeGeneratorModel::makeHorizontalLine() { preset(1, 0, kUnchanged); }
void ShapeGeneratorModel::makeAtomic() { preset(3, 2, kSine); }
void ShapeGeneratorModel::makeWiggle() { preset(3, 1, kUnchanged); }
void ShapeGeneratorModel::makeSine() { preset(1, 2, kSine); }
void ShapeGeneratorModel::makePingPong()
{
    // A third of the steps, to the nearest whole number: 20 steps give 7, 10 give 3, and 0 or 1
    // give 0.
    const int32_t s = roundHalfEven(steps_.stepCount() / 3.0);
    preset(s, s, kSine);
}
void ShapeGeneratorModel::makeDiagonal() { preset(4, 4, kSine); }
void ShapeGeneratorModel::makeRandom()
{
    // Drawn in separate statements because C++ does not fix the order in which arguments are
    // evaluated; this way one seed gives the same pair everywhere the generator's draws agree.
    const int32_t a = randomMultiplier();
    const int32_t b = randomMultiplier();
    preset(a, b, kSine);
}

void ShapeGeneratorModel::preCalShapes(const std::string& item)
{
    struct Item {
        const char* name;
        int32_t mult, mult1;
        bool sine;
        bool freesKeys;
    };
    // Names must match the menu text exactly, and an unknown one does nothing. The zeros of
    // PingPong and Random are replaced below before they reach the dialog.
    static const Item kItems[] = {
        {"Circle", 1, 1, false, true},    {"Figure Eight", 2, 1, true, false}, {"Vertical Line", 0, 1, true, false},
        {"Horizontal Line", 1, 0, true, false}, {"Atomic", 3, 2, true, false}, {"Wiggle", 3, 1, false, false},
        {"Sine", 1, 2, true, true},       {"PingPong", 0, 0, true, true},      {"Diagonal", 4, 4, true, true},
        {"Random", 0, 0, false, false},
    };
    for (const Item& it : kItems) {
        if (item != it.name)
            continue;
        int32_t mult = it.mult, mult1 = it.mult1;
        if (item == "PingPong")
            mult = mult1 = roundHalfEven(steps_.stepCount() / 3.0);
        if (item == "Random") {
            // Only the menu item reseeds; makeRandom carries on with the current sequence.
            if (reseed)
                random.seed(reseed());
            mult = randomMultiplier();
            mult1 = randomMultiplier();
        }
        // The mode before the load, so the dialog's labels belong to a movement shape.
        dialog.multiplyer = mult;
        dialog.multplyer1 = mult1;
        dialog.myLoadMode = 0;
        useSine = it.sine;
        // Items without this flag leave keysSuspended as it was, rather than setting it.
        if (it.freesKeys)
            keysSuspended = false;
        dialog.load();
        port_.showDialog();
        return;
    }
}

} // namespace brillor
