#pragma once
// The movement-shape controls beside the joystick pad: the precalculated-shape drop-down
// and its numbering, the five shape pictures, the size sliders, the total-steps, rotation,
// step-shift and fixture-offset boxes, the centre button, and the shape event a built shape
// leaves in the current playback. Shapes are written by the shape generator; this decides
// which of its operations run, with what, and what the playback does afterwards.

#include "engine/palettes/JoystickServices.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace brillor {

class clsEvent;

class ShapeControls {
public:
    // The drop-down's entries as listed, and the shapes by number (the wing's order).
    static constexpr std::array<std::string_view, 10> kListOrder{
        "Circle", "Figure Eight", "Ballyhoo", "Verticle Line", "Horizontal Line",
        "Atomic", "Wiggle",       "PingPong", "Diagonal",      "Random"};
    static constexpr std::array<std::string_view, 10> kShapeNumbers{
        "Circle", "Figure Eight", "Verticle Line", "Horizontal Line", "Atomic",
        "Wiggle", "Ballyhoo",     "PingPong",      "Diagonal",        "Random"};
    // The movement-macro display frame the markers are placed in (twips).
    static constexpr int32_t kShapeDisplayWidth = 2400;
    static constexpr int32_t kShapeDisplayHeight = 2400;

    ShapeControls(JoystickServices& services, ShapeCentrePort& centre) : s_(services), centre_(centre) {}

    // The name of shape number n; n is clamped to 1..10 in place.
    static std::string getPrecalculatedShapeName(int32_t& n);
    // The list position (from 1) of an entry; 0 for none.
    static int32_t listPosition(std::string_view name);
    // The wing's previous (-1) or next (+1) shape: from the caption's list position to the
    // shape of that number.
    void stepShape(int32_t direction);

    // Builds the shape in force into the current playback and records its shape event.
    void applyPrecalculatedShape();
    // Drops the "Position" preset events of the current playback (only those of its current
    // step with onlyCurrentStep).
    void removePositionEvents(bool onlyCurrentStep);
    // A shape chosen from the drop-down, a picture or the wing: built, shifted and played.
    void lstPrecaluculatedShapes_ItemSelected(const std::string& item);
    void imgShape_Click(int32_t index);
    void lstCenter_Click();
    void lstApplyOffset_Click();
    void lstApplyRotation_Click();

    // The size sliders: grab, value change, release.
    void sizeMouseDown();
    void sizeMouseUp();
    void sizeX_Change(int32_t value);
    void sizeY_Change(int32_t value);
    // The text boxes, on every change.
    void txtTotalSteps_Change(const std::string& text);
    void txtStepShift_Change(const std::string& text);
    void txtFixtureOffset_Change(const std::string& text);
    void txtRotation_Change(const std::string& text);

    // A recorded shape event back into the controls; builds nothing.
    void loadShapeDataFromPreset(const clsEvent& event);
    // Places (selected) or removes (not selected) the marker of fixture n on the macro display.
    void positionFixtureMFX(int32_t pan, int32_t tilt, int32_t fixture);
    const std::map<int32_t, std::pair<int32_t, int32_t>>& markers() const { return markers_; }
    // The macro speed slider, set by the sequence wizard; nothing follows from it.
    void setShapeSpeed(int32_t speed) { sldrSpeed = speed; }

    // The controls' values.
    std::string caption = "Circle";
    int32_t sizeX = 64;
    int32_t sizeY = 64;
    std::string txtTotalSteps = "20";
    std::string txtRotation = "90";
    std::string txtStepShift = "1";
    std::string txtFixtureOffset = "1";
    int32_t sldrSpeed = 0;
    // The step noted when a press, a size drag or a step-shift change begins; the shape
    // centre chosen in the pad; true while a shape event is loaded into the controls.
    int32_t shapeEditStep = 0;
    int32_t shapeCenterPan = 0;
    int32_t shapeCenterTilt = 0;
    bool loadingShapeEvent = false;

private:
    bool running() const;
    void undoPoint();
    void applyOffset();
    void fadeBack();

    JoystickServices& s_;
    ShapeCentrePort& centre_;
    std::map<int32_t, std::pair<int32_t, int32_t>> markers_;
};

} // namespace brillor
