#pragma once
// What the palette window's movement-shape controls ask of the shape generator: its centre,
// sizes and text boxes, the precalculated shapes, the shift across fixtures, the rotation
// and the shape-file player. ShapeGeneratorModel of the effects implements this.

#include <cstdint>
#include <filesystem>
#include <string>

namespace brillor {

class ShapeGeneratorService {
public:
    virtual ~ShapeGeneratorService() = default;

    // Plays an .ASH shape file into the current playback for the selected fixtures; true
    // when the file was applied.
    virtual bool ShapeGenerator(bool append, bool askForFile, const std::filesystem::path& fileName, int32_t sizeX,
                                int32_t sizeY, int32_t centerX, int32_t centerY, bool fromCurrentCenter) = 0;
    virtual void setSize(int32_t sizeX, int32_t sizeY, int32_t stepOffset, int32_t fixtureOffset) = 0;
    virtual void setCenter(int32_t pan, int32_t tilt) = 0;
    // Each selected fixture's present shape centre in the current playback becomes its centre.
    virtual void setCenterForAllSelected() = 0;
    // The step range becomes 1 .. the current playback's step count.
    virtual void activateForm() = 0;
    // Shifts the shape across the selected fixtures by the fixture offset and step shift.
    virtual void ShiftShape_Click() = 0;
    // Rotates the shape by the rotation boxes.
    virtual void Command1_Click() = 0;

    // The precalculated shapes, written into the steps of the current playback.
    virtual void makeCircle() = 0;
    virtual void makefigureEight() = 0;
    virtual void makeVerticalLine() = 0;
    virtual void makeHorizontalLine() = 0;
    virtual void makeAtomic() = 0;
    virtual void makeWiggle() = 0;
    virtual void makeSine() = 0;
    virtual void makePingPong() = 0;
    virtual void makeDiagonal() = 0;
    virtual void makeRandom() = 0;
    virtual void makeNone() = 0;

    // True while a size slider of the palette window is held.
    bool sizingShape = false;
    // True while the shape centre is moved in the joystick pad with the right button.
    bool movingCenter = false;
    // The last step of the generator's step range.
    int32_t stepEnd = 0;
    // Its text boxes and the shape dialog's controls the palette window fills.
    std::string ShiftTxt = "1";
    std::string Offsettxt = "1";
    std::string RotateTXT = "90";
    std::string RotateYTxt = "90";
    std::string txtSteps = "20";
    int32_t sldrX = 64;
    int32_t sldrY = 64;
};

} // namespace brillor
