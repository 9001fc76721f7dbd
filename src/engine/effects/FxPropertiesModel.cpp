/*
 * Keeps the texts and sliders of a shape or effect panel, with myLoadMode choosing between the
 * two, and turns them into calls on the actions object. A slider writes its number into a size
 * box, which is then checked. OK and shape creation both go through run, which validates the texts
 * before it sets the step count and draws. OK then calls start every time and unloads, while shape
 * creation starts only what is not running and stays loaded.
 */
#include "FxPropertiesModel.h"

#include "engine/core/VbNumbers.h"

#include <stdexcept>

namespace brillor {

namespace {
// The steps as a strict whole number; -1 when the text is not one.
int32_t strictSteps(const std::string& text)
{
    try {
        return wholeNumberText(text);
    } catch (const std::exception&) {
        // -1 fails the range test of each caller, so a bad text leaves the step buttons idle and
        // makes run refuse.
        return -1;
    }
}

double strictSize(const std::string& text, bool& ok)
{
    try {
        return strictNumber(text);
    } catch (const std::exception&) {
        ok = false;
        return 0;
    }
}
} // namespace

void FxPropertiesModel::load()
{
    // A second load must not put the default texts back over what was entered since the first.
    if (loaded)
        return;
    loaded = true;
    txtSteps = "20";
    if (myLoadMode != 0) {
        lblX = "Max Value";
        lblY = "Min Value";
        setSliderY(1);
        caption = "FX Properties";
    } else {
        lblX = "Size For X";
        lblY = "Size For Y";
        caption = "Shape Properties";
    }
}

void FxPropertiesModel::setSliderX(int32_t value)
{
    sldrX = value;
    txtSize = std::to_string(value);
    sizeTextChanged(txtSize);
}

void FxPropertiesModel::setSliderY(int32_t value)
{
    sldrY = value;
    txtSize1 = std::to_string(value);
    sizeTextChanged(txtSize1);
}

void FxPropertiesModel::sizeTextChanged(std::string& box)
{
    double value = 0;
    try {
        value = leadingNumber(box);
    } catch (const std::exception&) {
        // An unreadable text counts as 256, so the test below turns it into 255 just like a
        // negative or too large value.
        value = 256;
    }
    if (value < 0 || value >= 256)
        box = "255";
}

void FxPropertiesModel::stepUp()
{
    const int32_t n = strictSteps(txtSteps);
    if (n >= 0 && n < kMaxSteps)
        txtSteps = std::to_string(n + 1);
}

void FxPropertiesModel::stepDown()
{
    const int32_t n = strictSteps(txtSteps);
    if (n > 0)
        txtSteps = std::to_string(n - 1);
}

bool FxPropertiesModel::run()
{
    const int32_t steps = strictSteps(txtSteps);
    if (steps < 1 || steps > kMaxSteps) {
        actions_.message("The number of steps must be a whole number from 1 to 32000.");
        return false;
    }
    bool ok = true;
    const double x = strictSize(txtSize, ok);
    const double y = strictSize(txtSize1, ok);
    if (!ok) {
        actions_.message("The sizes must be numbers from 0 to 255.");
        return false;
    }
    actions_.setStepCount(steps);
    actions_.updateMyStepRange();
    if (x < 0 || y < 0)
        return false;
    if (myLoadMode == 0) {
        // Mode 0 passes half of each size, rounded half to even: 255 gives 128 and 125 gives 62.
        actions_.drawCircle(roundHalfEven(x / 2), roundHalfEven(y / 2), multiplyer, multplyer1);
    } else if (myLoadMode == 1) {
        actions_.createFX(roundHalfEven(x), roundHalfEven(y), multiplyer, multplyer1);
    } else {
        return false;
    }
    return true;
}

bool FxPropertiesModel::okButton_Click()
{
    if (!run())
        return false;
    actions_.refreshShape();
    actions_.start();
    unload();
    return true;
}

bool FxPropertiesModel::createShape()
{
    if (!run())
        return false;
    if (!actions_.running())
        actions_.start();
    return true;
}

} // namespace brillor
