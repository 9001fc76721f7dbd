#pragma once
// The matrix editor's Color mode: the bar of gradient pointers with its examples bar, the
// angle and the two offsets, and the three colour effects. "Gradient" paints the pointers
// as a linear gradient into the editor's source picture, "Circle Effect" paints travelling
// rings there (one step per main frame of the picture effect), "Color Step" builds frames
// straight into the text store. Each ends with the editor's Preview.

#include "engine/effects/GradientPointers.h"
#include "engine/effects/DibBuffer.h"

#include <cstdint>
#include <string>

namespace brillor {

class MatrixEditorModel;

class ColourPanelModel {
public:
    explicit ColourPanelModel(MatrixEditorModel& editor) : editor_(editor) {}

    GradientPointers pointers;
    // The examples bar under the pointers (picGradient), in pixels.
    DibBuffer picGradient;
    static constexpr int32_t kExamplesWidth = 270;
    static constexpr int32_t kExamplesHeight = 22;

    std::string txtGradAngle = "0";
    int32_t upDownAngle = 0; // 0 to 360 in steps of 45
    std::string txtOffset = "0";
    int32_t upDownOffset = 0; // 0 to the matrix's cells
    std::string txtOffset2 = "1";
    int32_t upDownOffset2 = 1; // 0 to 360
    // One of the three effects was run since the window loaded: until then the source
    // picture holds no colours, and a Preview would send a dark wall.
    bool effectPicked = false;

    // Once, as the window loads.
    void initGradientEditor();
    // The pointers drawn into the examples bar; a failure is told.
    void PaintExamples();

    // The effect buttons and the controls that run them.
    void cmdOption();
    void cmdCircle();
    void cmdStepColor();
    void stepAngle(int32_t direction);   // the angle's up-down: +1 up, -1 down
    void stepOffset(int32_t direction);  // upDownOffset
    void stepOffset2(int32_t direction); // upDownOffset2
    void makeColorStepFrames();
    // One ring step into the source picture; a failure waits for reportCircleFailure.
    void stepCircleEffect();
    // A failure of the ring steps of a run, once, on the status line.
    void reportCircleFailure();

    // The pointer markers.
    void pressPointer(int32_t k, double pressAt);
    bool dragPointer(int32_t k, bool leftDown, double cursorX);
    void releasePointer() { PaintExamples(); }
    bool rightPressPointer(int32_t k) { return pointers.pressRight(k); }
    void deletePointer();
    void typeSnapCount(const std::string& text) { pointers.typeSnapCount(text); }

    // The colour controls: a new swatch colour from the sliders; a palette pick moving and
    // ending (with the left button the selected pointer then takes the swatch colour).
    void colourChanged(int32_t swatch);
    void pickMove() { pointers.bolSkipExample = true; }
    void pickEnd(bool leftButton);

private:
    void tell(const std::string& text) const;
    MatrixEditorModel& editor_;
    std::string circleFailure_;
};

inline constexpr int32_t kMaxColorStepCells = 5791; // (cells + 1)^2 colours stay below 2^25
inline constexpr const char* kTooManyColorStepCells = "Too many cells for the colour steps: ";

// A typed colour value box: empty reads "0", above 255 reads "255".
std::string fixColourValueText(const std::string& text);

} // namespace brillor
