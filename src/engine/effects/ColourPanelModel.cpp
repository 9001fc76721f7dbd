/*
 * Runs the three colour effects and keeps the pointer bar, angle and offsets behind them. Gradient
 * and ring effects draw into the editor's PicFrom, while the colour steps replace the editor's
 * textFrames. Each effect button sets colourOption and effectPicked before it calls cmdPreview.
 * The up-down counters are the source for their text boxes: a step changes the counter, rewrites
 * the text and runs the effect again. Deleting or recolouring a pointer repaints the examples bar
 * alone, so PicFrom keeps its old picture until an effect next draws.
 */
#include "engine/effects/ColourPanelModel.h"

#include "engine/effects/CircleEffect.h"
#include "engine/effects/ColorStepFrames.h"
#include "engine/effects/MatrixEditorModel.h"

#include <algorithm>
#include <cmath>

namespace brillor {

std::string fixColourValueText(const std::string& text)
{
    if (text.empty())
        return "0";
    // A sign, a space or a decimal point fails this test as well, so "-5" and "1.5" both give "0".
    const bool digits = std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits)
        return "0";
    // The length is tested first, so std::stoi sees at most three digits and cannot overflow.
    if (text.size() > 3 || std::stoi(text) > 255)
        return "255";
    return text;
}

void ColourPanelModel::tell(const std::string& text) const
{
    editor_.port().message(text);
}

// Each text and its counter are reset as a pair, since a later step starts from the counter and
// overwrites the text. The pointers must be set up and picGradient sized before PaintExamples,
// which draws from one into the other.
void ColourPanelModel::initGradientEditor()
{
    txtGradAngle = "0";
    upDownAngle = 0;
    txtOffset = "0";
    upDownOffset = 0;
    txtOffset2 = "1";
    upDownOffset2 = 1;
    effectPicked = false;
    circleFailure_.clear();
    pointers.initGradientEditor();
    picGradient = DibBuffer(kExamplesWidth, kExamplesHeight);
    PaintExamples();
}

void ColourPanelModel::PaintExamples()
{
    const std::string failure =
        drawGradient(picGradient, pointers.gradientPointers, kLinearGradient, 0, 0, 0);
    if (!failure.empty())
        tell(failure);
}

void ColourPanelModel::cmdOption()
{
    const ClsMatrix& grid = editor_.matrixGrid();
    DibBuffer& picFrom = editor_.pictures.PicFrom;
    // The source picture has two pixels per cell in each direction: a 16 x 8 matrix gets 32 x 16.
    // A new buffer also drops whatever an earlier effect drew.
    picFrom = DibBuffer(2 * grid.Width(), 2 * grid.Height());
    editor_.colourOption = ColourOption::Gradient;
    effectPicked = true;
    // A text that is no number draws at 0 degrees.
    const double angle = matrixValue(txtGradAngle, editor_.groupSeparator);
    // The clamp keeps a huge typed number within what a float can hold before the cast.
    const std::string failure = drawGradient(picFrom, pointers.gradientPointers, kLinearGradient,
                                             static_cast<float>(std::clamp(angle, -1e6, 1e6)), 0, 0);
    if (!failure.empty())
        tell(failure);
    editor_.cmdPreview();
}

// Steps stop at the ends instead of wrapping: 315 goes up to 360, and a further step up stays
// there. A typed angle is not the starting point: with the counter at 0 and "30" in the box, a
// step up gives 45.
void ColourPanelModel::stepAngle(int32_t direction)
{
    upDownAngle = std::clamp(upDownAngle + 45 * direction, 0, 360);
    txtGradAngle = std::to_string(upDownAngle);
    cmdOption();
}

void ColourPanelModel::cmdCircle()
{
    editor_.colourOption = ColourOption::Circle;
    effectPicked = true;
    // The failure is only stored here and told after the preview, so it is reported once.
    stepCircleEffect();
    editor_.cmdPreview();
    reportCircleFailure();
}

void ColourPanelModel::stepCircleEffect()
{
    // The qualifier is needed because the member of the same name hides the free function.
    const CircleStepResult step = brillor::stepCircleEffect(pointers, editor_.pictures.PicFrom);
    editor_.pictures.settings.TxtNroFrames = std::to_string(step.pointers);
    // Only a failing step writes here, so a good step after it does not erase the message.
    if (!step.failure.empty())
        circleFailure_ = step.failure;
}

void ColourPanelModel::reportCircleFailure()
{
    if (circleFailure_.empty())
        return;
    editor_.port().status(circleFailure_);
    circleFailure_.clear();
}

void ColourPanelModel::cmdStepColor()
{
    editor_.colourOption = ColourOption::ColorStep;
    effectPicked = true;
    makeColorStepFrames();
    // This preview also runs when makeColorStepFrames refused the matrix; the editor then still
    // holds its earlier textFrames.
    editor_.cmdPreview();
}

void ColourPanelModel::stepOffset(int32_t direction)
{
    // The inner max keeps the upper bound from falling below 0, since std::clamp needs its bounds
    // in order.
    upDownOffset = std::clamp(upDownOffset + direction, 0, std::max(editor_.upDownOffsetMax(), 0));
    txtOffset = std::to_string(upDownOffset);
    makeColorStepFrames();
}

void ColourPanelModel::stepOffset2(int32_t direction)
{
    upDownOffset2 = std::clamp(upDownOffset2 + direction, 0, 360);
    txtOffset2 = std::to_string(upDownOffset2);
    makeColorStepFrames();
}

void ColourPanelModel::makeColorStepFrames()
{
    const ClsMatrix& grid = editor_.matrixGrid();
    // Widened before multiplying, so the cell count of a very large matrix cannot overflow and
    // slip past the limits below.
    const int64_t cells = static_cast<int64_t>(grid.Width()) * grid.Height();
    const int64_t frames = colorStepFrameCount(cells);
    if (frames > kMaxMatrixFrames) {
        tell(kTooManyFrames + std::to_string(frames) + " (at most " + std::to_string(kMaxMatrixFrames) + ")");
        return;
    }
    // Every frame holds a colour per cell and there is a frame per cell: the run grows with
    // the square of the matrix, so a very large matrix is refused before memory runs out.
    if (cells > kMaxColorStepCells) {
        tell(kTooManyColorStepCells + std::to_string(cells) + " (at most " + std::to_string(kMaxColorStepCells) + ")");
        return;
    }
    // The spare, last in the list, gives no colour.
    std::vector<int32_t> colours;
    // Pointers count from 1 and the vector from 0, hence the k - 1.
    for (int32_t k = 1; k <= pointers.pointerCount(); ++k)
        colours.push_back(pointers.gradientPointers[static_cast<std::size_t>(k - 1)].colour);
    const double second = matrixValue(txtOffset2, editor_.groupSeparator);
    // The cast is safe because cells is at most kMaxColorStepCells by now. The first offset comes
    // from its counter, the second from its text.
    SharedMatrix built = buildColorStepFrames(colours, static_cast<int32_t>(cells), upDownOffset, second);
    // An empty result becomes an empty ClsMatrix, so textFrames is not left null.
    editor_.textFrames = built ? built : std::make_shared<ClsMatrix>();
    editor_.cmdPreview();
}

void ColourPanelModel::pressPointer(int32_t k, double pressAt)
{
    // The spare is a valid target too, so the upper bound is spare() and not pointerCount().
    if (k < 1 || k > pointers.spare())
        return;
    const int32_t colour = pointers.pressLeft(k, pressAt);
    editor_.setColour(colour);
}

bool ColourPanelModel::dragPointer(int32_t k, bool leftDown, double cursorX)
{
    return pointers.drag(k, leftDown, cursorX);
}

void ColourPanelModel::deletePointer()
{
    pointers.deletePointer(pointers.intSelPointer);
    PaintExamples();
}

void ColourPanelModel::colourChanged(int32_t swatch)
{
    // While a palette pick is moving, pickMove holds this flag up and the pointer keeps its
    // colour; pickEnd applies the final one.
    if (pointers.bolSkipExample)
        return;
    pointers.paintPointer(swatch, pointers.intSelPointer, true, false);
    PaintExamples();
}

void ColourPanelModel::pickEnd(bool leftButton)
{
    // Cleared before the button test: otherwise a pick ended with another button would leave
    // colourChanged ignoring the sliders.
    pointers.bolSkipExample = false;
    if (!leftButton)
        return;
    pointers.paintPointer(editor_.paintColor, pointers.intSelPointer, true, false);
    PaintExamples();
}

} // namespace brillor
