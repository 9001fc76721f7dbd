#pragma once
// A movement macro: one shape of the library run live on one fixture's pan and tilt. It
// glides from point to point, one segment per pair, at a speed (100 fastest); sizes the
// shape about the middle and moves it to a centre; turns the order of the points by the
// fixture's place in a fan; and keeps itself as an "m-fx" preset event of a playback, from
// which it also loads. updateMovement runs once per output tick. Positions are held to
// 0..255 on the way out (the first clamp is logged), and failures are logged once each,
// since a macro runs inside the tick. Nothing in the program creates one yet.

#include "engine/show/clsEvent.h"

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace brillor {

class PlaybackOperations;
class ShowState;

// What a running macro asks of the windows around it and of the program.
class MovementMacroPort {
public:
    virtual ~MovementMacroPort() = default;
    // The output timer's interval in milliseconds.
    virtual int32_t outputInterval() const = 0;
    // The palette window's Movements tab is the active tab.
    virtual bool movementsTabActive() const = 0;
    // Places the fixture's marker in the palette's shape display.
    virtual void positionFixtureMFX(int32_t pan, int32_t tilt, int32_t fixture) = 0;
    // The preset-data window is shown / refills its grid.
    virtual bool presetDataVisible() const = 0;
    virtual void updateGridData() = 0;
    // The error log.
    virtual void log(const std::string& text) = 0;
    // Raised at the end of ShiftShape.
    virtual void propertyChanged() = 0;
};

struct MovementMacroServices {
    ShowState& show;
    PlaybackOperations& playbacks;
    std::filesystem::path shapesFolder;
    MovementMacroPort& port;
};

class clsMovementMacro {
public:
    explicit clsMovementMacro(MovementMacroServices services) : s_(std::move(services)) {}

    // --- Properties ---
    int32_t mySpeed = 0;
    bool isActive = false;
    const std::string& myShapeName() const { return shapeName_; }
    // Also writes the macro back as a preset event of its playback.
    void setMyShapeName(const std::string& name);
    int32_t shapeDirection() const { return direction_; }
    // Also starts the macro and moves to the next point.
    void setShapeDirection(int32_t direction);
    int32_t stepOffset = 0;
    int32_t myfixture = 0;
    int32_t yCenter = 0;
    int32_t xCenter = 0;

    // --- Operations ---
    void setCenter(int32_t x, int32_t y);
    void adjustSpeed(int32_t theSpeed);
    void adjustFadeTime(float theFadetime);
    // Loads from a preset event; the caller's event is taken and left empty.
    void loadShapeFromFile(clsEvent& theClass, int32_t theplayback, bool fromPresetForm);
    void updateEventToPlayback();
    void pauseForCrossfade();
    void resumeAfterCrossfade();
    void sizeShape(bool doLoad);
    void loadshape(const std::filesystem::path& myFilename);
    void startShape();
    void stopShape();
    void updateMovement();
    void ShiftShape(int32_t& theStepOffset, int32_t theFixtureOffset, bool useInternal);

    // Seconds from one point to the next at a speed, for n points.
    static double segmentSeconds(int32_t speed, int32_t n);

    // --- State (read by tests and by whoever drives the macro) ---
    int32_t myXSize = 0, myYSize = 0;
    int32_t myPlayback = 0;
    int32_t macroStepNumber = 0;
    std::vector<int32_t> panPoints, tiltPoints; // 1..N, element 0 unused
    int32_t pointCount() const { return static_cast<int32_t>(panPoints.empty() ? 0 : panPoints.size() - 1); }
    int32_t pointIndex = 0;
    float currentPan = 0, currentTilt = 0;
    float panIncrement = 0, tiltIncrement = 0;
    int32_t ticksPerSecond = 0;
    float secondsPerSegment = 0;
    float ticksPerSegment = 0;
    int32_t segmentTick = 0;
    int32_t fixtureFanIndex = 0;
    bool isLoaded = false;
    bool pausedForCrossfade = false;
    int32_t panLevel = 0, tiltLevel = 0;
    std::vector<clsEvent> macroEvents;

private:
    std::filesystem::path fileOf(const std::string& shapeName) const;
    void addMacroEvent(const clsEvent& event);
    void removeMacroEvent(const clsEvent& event);
    void nextPoint();
    int32_t peekNextPoint() const;
    void computeIncrements();
    void positionAtPoint();
    void logOnce(const std::string& text);
    void writeLevel(int32_t channel, int32_t level, bool mark);

    MovementMacroServices s_;
    std::string shapeName_;
    int32_t direction_ = 0;
    std::set<std::string> logged_;
};

} // namespace brillor
