#pragma once
// The Advanced FX Tool's model: its controls and variables, the movement shape generator
// (drawCircle and the precalculated shapes), the centres, the fill-in that keeps fixtures
// outside an effect at their live look, and the FX Properties dialog it runs. It is the
// shape generator the palette window's Joystick tab drives.

#include "engine/effects/EffectSteps.h"
#include "engine/effects/FxPropertiesModel.h"
#include "engine/effects/MovementShapes.h"
#include "engine/effects/ShapePreview.h"
#include "engine/effects/ShapeTransforms.h"
#include "engine/core/Notice.h"
#include "engine/palettes/ShapeGeneratorService.h"

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace brillor {

// What the generator asks of the program around it: the FX Properties dialog shown, and a
// shape file applied to the selected fixtures (see ShapeApply::ShapeGenerator).
class ShapeGeneratorPort {
public:
    virtual ~ShapeGeneratorPort() = default;
    virtual void showDialog() = 0;
    virtual bool applyShapeFile(bool append, bool askForFile, const std::filesystem::path& fileName, int32_t sizeX,
                                int32_t sizeY, int32_t centerX, int32_t centerY, bool fromCurrentCenter) = 0;
};

class ShapeGeneratorModel : public ShapeGeneratorService {
    // What the FX Properties dialog runs on this generator and its steps.
    struct DialogRuns final : FxPropertiesPort {
        explicit DialogRuns(ShapeGeneratorModel& model) : m(model) {}
        void drawCircle(int32_t sizeX, int32_t sizeY, int32_t mult, int32_t mult1) override;
        void createFX(int32_t sizeX, int32_t sizeY, int32_t mult, int32_t mult1) override;
        void setStepCount(int32_t steps) override;
        void updateMyStepRange() override;
        void refreshShape() override;
        bool running() const override;
        void start() override;
        void message(const std::string& text) override;
        ShapeGeneratorModel& m;
    };
    DialogRuns dialogRuns_{*this};

public:
    ShapeGeneratorModel(EffectSteps& steps, ShapeGeneratorPort& port);

    EffectSteps& steps() { return steps_; }
    FxPropertiesModel dialog;

    // --- ShapeGeneratorService ---
    // Applies a shape file through the port.
    bool ShapeGenerator(bool append, bool askForFile, const std::filesystem::path& fileName, int32_t sizeX,
                        int32_t sizeY, int32_t centerX, int32_t centerY, bool fromCurrentCenter) override;
    void setSize(int32_t sizeX, int32_t sizeY, int32_t stepOffset, int32_t fixtureOffset) override;
    void setCenter(int32_t pan, int32_t tilt) override;
    void setCenterForAllSelected() override;
    void activateForm() override;
    void ShiftShape_Click() override;
    void Command1_Click() override;
    void makeCircle() override;
    void makefigureEight() override;
    void makeVerticalLine() override;
    void makeHorizontalLine() override;
    void makeAtomic() override;
    void makeWiggle() override;
    void makeSine() override;
    void makePingPong() override;
    void makeDiagonal() override;
    void makeRandom() override;
    void makeNone() override {}

    // --- The movement shape ---
    void drawCircle(int32_t sizeX, int32_t sizeY, int32_t mult, int32_t mult1, bool changeCenter);
    // The stored centre of a fixture; 127 for a fixture past the stored centres.
    int32_t getLocalX(int32_t fixture) const;
    int32_t getLocalY(int32_t fixture) const;
    // The step range into the From Step and TO boxes.
    void updateMyStepRange();
    // A new step range from the desk's play, shown in the boxes; then shapeRefreshed.
    void setStepRange(int32_t first, int32_t last);
    // Keeps an unselected fixture's owned channels at their live level from the step after
    // which each stays 0 to the last step.
    void fillInOtherActiveFixturesOnCurrentPlayback(int32_t fixture);
    // The same fill-in, throwing its failures; passOverDark leaves channels whose live level
    // is 0 before any other test (the RGB chase's kind).
    void fillInOtherFixture(int32_t fixture, bool passOverDark);
    // The dialog's value mode asks for the colour-level effect; unheard, nothing is written.
    Notice<int32_t, int32_t, int32_t, int32_t> createFXAsked;

    // --- Transforms (the window's buttons) ---
    // "Channel StepShift": the channel type box's function ("RGB": red, blue, green; "CMY").
    void Command2_Click();
    // The Size slider's release: resizes by its position, redraws, restarts a running playback.
    void ShapeSize_MouseUp();
    void LargerBtn_Click();
    void SmallerBtn_Click();
    TransformParams transformParams() const;
    ShapeTransforms transforms;

    // "Refresh Shape": the preview of the first selected fixture's path; then shapeRefreshed.
    void RefreshShape_Click();
    ShapePreview preview;
    // The preview (or the values around it, such as the step range) changed: the windows redraw.
    Notice<> shapeRefreshed;

    // The FX Properties dialog shown (the colour effects' items open it too).
    void showDialog() { port_.showDialog(); }

    // The "Pre Calculated Shapes" menu items: set the variables, then open the dialog
    // (which draws on OK).
    void preCalShapes(const std::string& item);

    // --- Controls and variables ---
    std::string fromChText = "1";
    std::string toChText = "1";
    std::string Offset2 = "1";
    int32_t ShapeSize = 101;
    enum Choice { Pan = 0, Tilt = 1, Both = 2, NoChoice = -1 };
    int32_t Option1 = Both; // what "Shift Movement FX" moves
    int32_t Option2 = Both; // what resizing scales
    std::string Combo1;     // the channel type of "Channel StepShift"
    int32_t stepStart = 1;
    bool keysSuspended = false;
    int32_t centerX = 127;
    int32_t centerY = 127;
    std::vector<int32_t> localCenterX;
    std::vector<int32_t> localCenterY;
    bool useSine = false;
    // Random multipliers; the app seeds it from the clock.
    std::mt19937 random{0};
    // A clock seed for the "Random" menu item; null keeps the sequence.
    std::function<uint32_t()> reseed;

private:
    void restartWhenRunning();
    void preset(int32_t mult, int32_t mult1, int useSineOr);
    int32_t randomMultiplier();
    void fixtureChannels(int32_t fixture, int32_t& first, int32_t& last) const;

    EffectSteps& steps_;
    ShapeGeneratorPort& port_;
};

} // namespace brillor
