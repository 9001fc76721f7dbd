/*
 * Moves one fixture's pan and tilt round a closed shape read from a file, writing live levels on
 * behalf of a playback. loadShapeFromFile takes an event's settings, and ShiftShape reloads the
 * points, rotates their order and has them scaled and centred. updateMovement then advances one
 * tick per call, and nextPoint starts a new segment when the ticks are used up. Speed, fade time
 * and output interval meet in ticksPerSegment, which must be current before the increments are
 * computed. stopShape hands the channels back to the playback's own step values.
 */
#include "clsMovementMacro.h"

#include "engine/core/FileHelpers.h"
#include "engine/core/StoredPath.h"
#include "engine/core/VbNumbers.h"
#include "engine/effects/ShapeFile.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/show/ShowState.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace brillor {

namespace {
constexpr int32_t kAudioTrigger = 2;
constexpr int32_t kTakesWholeFixtures = 10;
constexpr const char* kLoadError = "Error Loading Macro:";
} // namespace

// The distance from 100 sets the time, so 100 is the fastest and 40 equals 160. With 20 points,
// speed 40 gives 0.6 + 0.02 = 0.62 s; speed 5 is more than 90 away and gives 3 * (0.95 + 0.02) =
// 2.91 s.
double clsMovementMacro::segmentSeconds(int32_t speed, int32_t n)
{
    const int32_t away = std::abs(speed - 100);
    const double seconds = away / 100.0 + n * 0.01 * 0.1;
    return away > 90 ? 3 * seconds : seconds;
}

// Each distinct text is logged once, which keeps a message raised on every tick from flooding the
// log.
void clsMovementMacro::logOnce(const std::string& text)
{
    if (logged_.insert(text).second)
        s_.port.log(text);
}

std::filesystem::path clsMovementMacro::fileOf(const std::string& shapeName) const
{
    return shapeName.empty() ? std::filesystem::path() : resolveStoredPath(s_.shapesFolder, shapeName + ".ASH");
}

// Changes the name and tells the playback; the points in memory stay as they are until the shape
// is loaded again.
void clsMovementMacro::setMyShapeName(const std::string& name)
{
    shapeName_ = name;
    updateEventToPlayback();
}

// A loaded shape is started by this, and it moves on to the neighbouring point at once in the new
// direction.
void clsMovementMacro::setShapeDirection(int32_t direction)
{
    direction_ = direction;
    startShape();
    nextPoint();
}

void clsMovementMacro::setCenter(int32_t x, int32_t y)
{
    xCenter = x;
    yCenter = y;
    // The flag makes ShiftShape use the stored step offset and overwrite the value passed in. The
    // points come fresh from the file, so repeated centring doesn't add up.
    int32_t none = 0;
    ShiftShape(none, 0, true);
}

void clsMovementMacro::adjustSpeed(int32_t theSpeed)
{
    if (!isActive)
        return;
    mySpeed = theSpeed;
    secondsPerSegment = static_cast<float>(segmentSeconds(theSpeed, pointCount()));
    // Before the first segment has a tick count the position starts the segment afresh.
    const float fraction = ticksPerSegment > 0 ? segmentTick / ticksPerSegment : 0.0f;
    ticksPerSegment = secondsPerSegment * static_cast<float>(ticksPerSecond);
    computeIncrements();
    segmentTick = roundHalfEven(fraction * ticksPerSegment);
}

void clsMovementMacro::adjustFadeTime(float theFadetime)
{
    // Half the points are covered in the fade time: 10 s and 20 points give 1 s a segment, 20 s
    // for the full round. A running segment keeps its length; nextPoint picks up the new time.
    if (pointCount() > 0)
        secondsPerSegment = theFadetime / (pointCount() / 2.0f);
}

void clsMovementMacro::loadShapeFromFile(clsEvent& theClass, int32_t theplayback, bool fromPresetForm)
{
    ShowState& show = s_.show;
    if (theClass.eventType == "m-fx" && !fromPresetForm) {
        const int32_t f = std::atoi(theClass.eventFixtureNumbers().c_str());
        if (f > 0 && f < show.fixtureCount) {
            const PlacedFixture& p = show.fixtures.at(static_cast<std::size_t>(f));
            if (p.fixturePanChannel <= 0 || p.fixtureTiltChannel <= 0) {
                logOnce(std::string(kLoadError) + "fixture " + std::to_string(f) + " has no pan or no tilt channel");
                return;
            }
            const int32_t panOwner = show.channelOwner[static_cast<std::size_t>(p.fixturePanChannel)];
            const int32_t tiltOwner = show.channelOwner[static_cast<std::size_t>(p.fixtureTiltChannel)];
            // When both channels are owned and the pan owner's playback has no current step, the
            // load is dropped and the present shape stays untouched.
            if (panOwner != 0 && tiltOwner != 0 && s_.playbacks.returnCurrentStep(panOwner) < 1)
                return;
        }
    }
    macroEvents.clear();
    // updateEventToPlayback writes -1 here for an active shape and 0 for an inactive one, so 0 is
    // the order to stop.
    if (theClass.shortcutTop == 0) {
        stopShape();
        isLoaded = false;
        return;
    }
    isLoaded = true;
    std::string name;
    if (theClass.eventType == "m-fx") {
        addMacroEvent(theClass);
        if (!macroEvents.empty())
            theClass = macroEvents.back();
        name = std::filesystem::path(theClass.eventName).stem().string();
    }
    macroStepNumber = theClass.eventStepNumber;
    bool newShape = false, geometry = false, centre = false;
    const std::filesystem::path file = fileOf(name);
    // The file is read here only for another shape name; the same shape with new geometry or
    // centre is reread by ShiftShape below.
    if (!file.empty() && fileExists(file) && name != shapeName_) {
        shapeName_ = name;
        newShape = true;
    }
    if (theClass.theXSize != myXSize || theClass.theYSize != myYSize || theClass.shapeOffset != stepOffset) {
        myXSize = theClass.theXSize;
        myYSize = theClass.theYSize;
        stepOffset = theClass.shapeOffset;
        geometry = true;
    }
    myfixture = std::atoi(theClass.eventFixtureNumbers().c_str());
    direction_ = theClass.shapeDirection;
    mySpeed = theClass.shapeSpeed;
    // A centre of 0 stands for the middle.
    if (theClass.xCenter == 0)
        theClass.xCenter = 127;
    if (theClass.yCenter == 0)
        theClass.yCenter = 127;
    if (theClass.xCenter != xCenter || theClass.yCenter != yCenter) {
        xCenter = theClass.xCenter;
        yCenter = theClass.yCenter;
        centre = true;
    }
    // The event carries the fan position in shortcutLeft, and updateEventToPlayback writes it back
    // there.
    fixtureFanIndex = roundHalfEven(theClass.shortcutLeft);
    if (newShape) {
        myPlayback = theplayback;
        const int32_t interval = s_.port.outputInterval();
        // An interval of 25 ms gives 40 ticks a second. With no interval the tick count is 0, and
        // computeIncrements then leaves the increments alone instead of dividing by zero.
        ticksPerSecond = interval > 0 ? roundHalfEven(1000.0 / interval) : 0;
        ticksPerSegment = secondsPerSegment * static_cast<float>(ticksPerSecond);
        pointIndex = 1;
        loadshape(file);
        computeIncrements();
        nextPoint();
        geometry = true;
    }
    // This has to follow the loading, because the time depends on the number of points. Under an
    // audio trigger the segment time is left as it was.
    if (s_.playbacks.returnChaseType(myPlayback) != kAudioTrigger)
        secondsPerSegment = static_cast<float>(segmentSeconds(theClass.shapeSpeed, pointCount()));
    if (geometry || centre) {
        // ShiftShape takes the offset by reference, so it gets a copy.
        int32_t offset = theClass.shapeOffset;
        ShiftShape(offset, 0, false);
    }
    // The caller's event comes back empty after a full load; a caller that still needs it must
    // pass a copy.
    theClass = clsEvent{};
}

void clsMovementMacro::updateEventToPlayback()
{
    clsEvent event;
    event.eventType = "m-fx";
    event.eventChannelName = "m-fx";
    event.eventName = shapeName_;
    event.setEventFixtureNumbers(std::to_string(myfixture));
    event.eventStepNumber = macroStepNumber;
    event.theXSize = myXSize;
    event.theYSize = myYSize;
    event.shapeOffset = stepOffset;
    event.shapeDirection = direction_;
    event.shapeSpeed = mySpeed;
    event.xCenter = xCenter;
    event.yCenter = yCenter;
    event.shortcutLeft = static_cast<float>(fixtureFanIndex);
    event.shortcutTop = isActive ? -1.0f : 0.0f;
    event.fixtureOffset = 0;
    if (myfixture > 0 && myfixture <= s_.show.fixtureCount && pointCount() > 0) {
        const PlacedFixture& p = s_.show.fixtures.at(static_cast<std::size_t>(myfixture));
        auto store = [&](int32_t channel, int32_t value) {
            if (channel > 0)
                s_.playbacks.recieveChaserValueData(channel, macroStepNumber,
                                                    static_cast<int16_t>(std::clamp(value, 0, 255)),
                                                    static_cast<int16_t>(myPlayback));
        };
        // The step itself gets the shape's first point, held to 0..255.
        store(p.fixturePanChannel, panPoints[1]);
        store(p.fixtureTiltChannel, tiltPoints[1]);
    }
    s_.playbacks.sendEventToPlayback(myPlayback, event);
    if (s_.port.presetDataVisible())
        s_.port.updateGridData();
}

// Point, position and tick are kept, so resuming carries on in the middle of the segment.
void clsMovementMacro::pauseForCrossfade()
{
    isActive = false;
    pausedForCrossfade = true;
}

void clsMovementMacro::resumeAfterCrossfade()
{
    if (!pausedForCrossfade)
        return;
    isActive = true;
    isLoaded = true;
    startShape();
    pausedForCrossfade = false;
}

void clsMovementMacro::positionAtPoint()
{
    if (pointIndex >= 1 && pointIndex <= pointCount()) {
        currentPan = static_cast<float>(panPoints[static_cast<std::size_t>(pointIndex)]);
        currentTilt = static_cast<float>(tiltPoints[static_cast<std::size_t>(pointIndex)]);
    }
}

// Scales the points in place about 127 and moves them to the centre: size 50, centre 100 and point
// 227 give 0.5 * 100 + 100 = 150. A second run on the same points would scale them twice, so they
// must be freshly loaded, either here through doLoad or by ShiftShape. Results may leave 0..255;
// writeLevel holds them to the range.
void clsMovementMacro::sizeShape(bool doLoad)
{
    if (doLoad)
        loadshape(fileOf(shapeName_));
    for (int32_t i = 1; i <= pointCount(); ++i) {
        auto& pan = panPoints[static_cast<std::size_t>(i)];
        auto& tilt = tiltPoints[static_cast<std::size_t>(i)];
        pan = roundHalfEven(myXSize / 100.0 * (pan - 127) + xCenter);
        tilt = roundHalfEven(myYSize / 100.0 * (tilt - 127) + yCenter);
    }
    positionAtPoint();
    computeIncrements();
    segmentTick = 0;
}

void clsMovementMacro::loadshape(const std::filesystem::path& myFilename)
{
    if (myFilename.empty() || !fileExists(myFilename))
        return;
    try {
        // The file is read before the point lists are touched, so a read that throws leaves the
        // previous shape in place.
        const ShapeFile shape = readShapeFile(myFilename, false);
        shapeName_ = myFilename.stem().string();
        // One slot more than the points, because they count from 1 and slot 0 stays unused.
        panPoints.assign(shape.points.size() + 1, 0);
        tiltPoints.assign(shape.points.size() + 1, 0);
        for (std::size_t i = 0; i < shape.points.size(); ++i) {
            panPoints[i + 1] = shape.points[i].pan;
            tiltPoints[i + 1] = shape.points[i].tilt;
        }
    } catch (const std::exception& e) {
        logOnce(std::string(kLoadError) + myFilename.filename().string() + ": " + e.what());
    }
}

void clsMovementMacro::startShape()
{
    if (isLoaded)
        isActive = true;
}

void clsMovementMacro::stopShape()
{
    ShowState& show = s_.show;
    // For a playback of this priority nothing is stopped: the shape stays active and its settings
    // are kept.
    if (s_.playbacks.reportPlayBackPriority(myPlayback) == kTakesWholeFixtures)
        return;
    isActive = false;
    if (s_.port.movementsTabActive())
        s_.port.positionFixtureMFX(0, 0, myfixture);
    if (myfixture > 0 && myfixture <= show.fixtureCount) {
        const PlacedFixture& p = show.fixtures.at(static_cast<std::size_t>(myfixture));
        const int32_t step = s_.playbacks.returnCurrentStep(myPlayback);
        for (int32_t c : {p.fixturePanChannel, p.fixtureTiltChannel, p.fixturePanFineChannel, p.fixtureTiltFineChannel}) {
            if (!show.validChannel(c))
                continue;
            // Only pan and tilt lose their record mark, as updateMovement sets it for these two
            // and not for the fine channels.
            if (c == p.fixturePanChannel || c == p.fixtureTiltChannel)
                show.chaserRecordMarks[static_cast<std::size_t>(c)] = 0;
            show.dmxLevels[static_cast<std::size_t>(c)] = s_.playbacks.sendChaserValueFromPlayback(c, step, myPlayback);
        }
    }
    // loadShapeFromFile turns an event's centre of 0 into 127, so after this reset its comparison
    // finds a changed centre and fits the shape again.
    xCenter = yCenter = myXSize = myYSize = mySpeed = 0;
}

// Puts a level out and makes this macro's playback the channel's owner. Fixtures without a fine
// channel may pass its number as it is, since an invalid channel is ignored.
void clsMovementMacro::writeLevel(int32_t channel, int32_t level, bool mark)
{
    ShowState& show = s_.show;
    if (!show.validChannel(channel))
        return;
    if (level < 0 || level > 255) {
        logOnce("Movement macro: positions outside 0..255 are held to the range");
        level = std::clamp(level, 0, 255);
    }
    show.dmxLevels[static_cast<std::size_t>(channel)] = level;
    if (mark)
        show.chaserRecordMarks[static_cast<std::size_t>(channel)] = 1;
    show.channelOwner[static_cast<std::size_t>(channel)] = static_cast<int16_t>(myPlayback);
}

void clsMovementMacro::updateMovement()
{
    if (!isActive)
        return;
    // The call that reaches the end only moves to the next point and writes no level, so a segment
    // of 40 ticks takes 41 calls.
    if (segmentTick >= roundHalfEven(ticksPerSegment)) {
        nextPoint();
        return;
    }
    ++segmentTick;
    currentPan += panIncrement;
    currentTilt += tiltIncrement;
    panLevel = static_cast<int32_t>(std::trunc(currentPan));
    tiltLevel = static_cast<int32_t>(std::trunc(currentTilt));
    if (myfixture <= 0 || myfixture > s_.show.fixtureCount)
        return;
    const PlacedFixture& p = s_.show.fixtures.at(static_cast<std::size_t>(myfixture));
    // The fine channel carries the fraction: position 100.25 gives level 100 and fine 0.25 * 255 =
    // 63.75, rounded to 64. Outside 0..255 the coarse level is clamped, so the fraction is
    // dropped.
    auto fine = [](float position, int32_t level) {
        return level < 0 || level > 255 ? 0 : roundHalfEven((position - level) * 255.0);
    };
    writeLevel(p.fixturePanChannel, panLevel, true);
    writeLevel(p.fixtureTiltChannel, tiltLevel, true);
    writeLevel(p.fixturePanFineChannel, fine(currentPan, panLevel), false);
    writeLevel(p.fixtureTiltFineChannel, fine(currentTilt, tiltLevel), false);
    if (s_.port.movementsTabActive())
        s_.port.positionFixtureMFX(std::clamp(panLevel, 0, 255), std::clamp(tiltLevel, 0, 255), myfixture);
}

void clsMovementMacro::ShiftShape(int32_t& theStepOffset, int32_t, bool useInternal)
{
    const std::filesystem::path file = fileOf(shapeName_);
    if (file.empty() || !fileExists(file))
        return;
    // Rotating and scaling both change the points in place, so each run starts again from the
    // file.
    loadshape(file);
    if (useInternal)
        theStepOffset = stepOffset;
    const int32_t n = pointCount();
    // Without points the modulo below would divide by zero.
    if (n == 0) {
        logOnce("Movement macro: the shape " + shapeName_ + " has no points");
        return;
    }
    // The order is rotated out of copies, since writing in place would overwrite points still to
    // be read.
    const std::vector<int32_t> pan = panPoints, tilt = tiltPoints;
    // The fan position's rotation of the order, wrapped into 1..N either way.
    const int64_t e = static_cast<int64_t>(fixtureFanIndex) * theStepOffset;
    for (int32_t i = 1; i <= n; ++i) {
        // With 8 points, fan position 3 and offset 2, e is 6: point 1 takes old point 7 and point
        // 3 takes old point 1. With e = -2 the added n brings point 1 to old point 7 as well.
        const auto j = static_cast<std::size_t>(((e + i - 1) % n + n) % n + 1);
        panPoints[static_cast<std::size_t>(i)] = pan[j];
        tiltPoints[static_cast<std::size_t>(i)] = tilt[j];
    }
    // No reload here, as it would undo the rotation.
    sizeShape(false);
    positionAtPoint();
    computeIncrements();
    segmentTick = 0;
    s_.port.propertyChanged();
}

void clsMovementMacro::addMacroEvent(const clsEvent& event)
{
    if (event.eventType != "m-fx")
        return;
    // Events count as the same when their file names agree without folder and extension; the first
    // one stays and the later one is ignored.
    const std::string key = std::filesystem::path(event.eventName).stem().string();
    for (const clsEvent& e : macroEvents)
        if (std::filesystem::path(e.eventName).stem().string() == key)
            return;
    macroEvents.push_back(event);
}

void clsMovementMacro::removeMacroEvent(const clsEvent& event)
{
    std::erase_if(macroEvents, [&](const clsEvent& e) { return e.eventName == event.eventName; });
    if (!macroEvents.empty()) {
        // A copy is needed: loading clears macroEvents, which would destroy an element passed by
        // reference, and it empties the event it was given.
        clsEvent last = macroEvents.back();
        loadShapeFromFile(last, myPlayback, false);
    }
}

// Gives the point nextPoint would move to, without moving. With 8 points, 8 is followed by 1 going
// up and 1 by 8 going down. An empty shape at index 1 gives 0, which computeIncrements rejects.
int32_t clsMovementMacro::peekNextPoint() const
{
    const int32_t n = pointCount();
    if (direction_ == 0)
        return pointIndex < n ? pointIndex + 1 : pointIndex == n ? 1 : 0;
    return pointIndex > 1 ? pointIndex - 1 : pointIndex == 1 ? n : 0;
}

void clsMovementMacro::computeIncrements()
{
    const int32_t q = peekNextPoint();
    // Without a valid pair of points or a tick count the old increments stay in force.
    if (q < 1 || q > pointCount() || pointIndex < 1 || pointIndex > pointCount() || ticksPerSegment == 0)
        return;
    // From 100 to 140 in 40 ticks makes 1 a tick. ticksPerSegment is a float, so fractions survive
    // the division.
    panIncrement = (panPoints[static_cast<std::size_t>(q)] - panPoints[static_cast<std::size_t>(pointIndex)]) /
                   ticksPerSegment;
    tiltIncrement = (tiltPoints[static_cast<std::size_t>(q)] - tiltPoints[static_cast<std::size_t>(pointIndex)]) /
                    ticksPerSegment;
}

void clsMovementMacro::nextPoint()
{
    if (!isActive)
        return;
    const int32_t n = pointCount();
    if (direction_ == 0) {
        if (pointIndex < n)
            ++pointIndex;
        else if (pointIndex == n)
            pointIndex = 1;
    } else if (direction_ == 1) {
        if (pointIndex > 1)
            --pointIndex;
        else if (pointIndex == 1)
            pointIndex = n;
    }
    if (!shapeName_.empty()) {
        // The position is set to the exact point at each segment's start, so rounding errors from
        // adding increments don't build up round the shape.
        positionAtPoint();
        segmentTick = 0;
        ticksPerSegment = secondsPerSegment * static_cast<float>(ticksPerSecond);
        computeIncrements();
    }
}

} // namespace brillor
