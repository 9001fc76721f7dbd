/*
 * Keeps the state of two fine-adjust controls, a preset slider and a shape file's step-shift box,
 * as plain structs that a window can draw. Slider moves are clamped, raised through stepped and
 * turned into a percentage caption. The box works on the file: showShapeOffsetEditor remembers the
 * path and reads one byte, and changeStepShift later rewrites the tail of that same path, so it
 * has to come second.
 */
#include "engine/palettes/OffsetEditor.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/FileHelpers.h"
#include "engine/core/VbNumbers.h"

#include <algorithm>

namespace brillor {

namespace {
constexpr const char* kTooShort = "The shape file is too short to hold a step shift: ";
constexpr const char* kOutOfRange = "The step shift must be a number from 0 to 255.";
} // namespace

int32_t OffsetEditor::percentage(int32_t value, int32_t min, int32_t max)
{
    // An empty range answers 0 here, which avoids a division by zero. Elsewhere 1 in 0..8 is 12.5
    // and gives 12, while 3 in 0..8 is 37.5 and gives 38.
    if (max == min)
        return 0;
    return roundHalfEven((static_cast<double>(value) - min) / (static_cast<double>(max) - min) * 100.0);
}

bool OffsetEditor::showPresetOffsetEditor(int32_t index, bool positionTab, const TwipRect& label,
                                          const std::string& name, const std::optional<clsMinMax>& range,
                                          std::optional<int32_t> liveLevel)
{
    if (positionTab)
        return false;
    // A missing range becomes 0..0, so the width check below closes the slider.
    const int32_t max = range ? range->MAX() : 0;
    const int32_t min = range ? range->min() : 0;
    if (max - min < 1) {
        slider_.visible = false;
        return false;
    }
    slider_.index = index;
    slider_.min = min;
    slider_.max = max;
    // The value the arrows held: the bottom of the range until a live level moves it.
    slider_.value = liveLevel ? std::clamp(*liveLevel, min, max) : min;
    slider_.name = name;
    slider_.slider = {label.left, label.top + label.height, label.width, kSliderHeight};
    slider_.percentageLabel = {label.left, slider_.slider.top + kSliderHeight, kPercentageWidth, kLabelHeight};
    slider_.nameLabel = {label.left + kPercentageWidth, slider_.percentageLabel.top, 1500, kLabelHeight};
    slider_.percentageCaption = std::to_string(percentage(slider_.value, min, max)) + "%";
    slider_.visible = true;
    return true;
}

void OffsetEditor::scroll(int32_t value)
{
    if (!slider_.visible)
        return;
    // A value past either end is pulled back first: 300 on a 0..255 range raises 255.
    slider_.value = std::clamp(value, slider_.min, slider_.max);
    stepped.raise(slider_.name, slider_.value);
    slider_.percentageCaption = std::to_string(percentage(slider_.value, slider_.min, slider_.max)) + "%";
}

void OffsetEditor::release() { slider_.visible = false; }

std::optional<int32_t> OffsetEditor::readStepShift(const std::filesystem::path& file, std::string& error)
{
    try {
        const std::string bytes = readWholeFile(file);
        if (bytes.size() < 3) {
            error = kTooShort + file.filename().string();
            return std::nullopt;
        }
        // The cast keeps the byte unsigned: 0xC8 reads as 200, not as -56 where char is signed.
        return static_cast<uint8_t>(bytes[bytes.size() - 3]);
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

std::string OffsetEditor::showShapeOffsetEditor(int32_t index, const TwipRect& picture,
                                                const std::filesystem::path& file)
{
    shape_ = ShapeBox{};
    shape_.index = index;
    shape_.file = file;
    shape_.box = {picture.left + 50, picture.top + 650, 600, 285};
    // A path with no file is no error: the box opens with its default value of 1.
    if (fileExists(file)) {
        std::string error;
        const std::optional<int32_t> shift = readStepShift(file, error);
        if (!shift)
            return "Error in LoadShape: " + error;
        shape_.value = *shift;
    }
    shape_.visible = true;
    return {};
}

std::string OffsetEditor::changeStepShift(int32_t value, int32_t fixtureOffset)
{
    if (value < 0 || value > 255)
        return kOutOfRange;
    std::string bytes;
    try {
        bytes = readWholeFile(shape_.file);
    } catch (const std::exception& e) {
        return e.what();
    }
    if (bytes.size() < 3)
        return kTooShort + shape_.file.filename().string();
    const std::size_t at = bytes.size() - 3;
    bytes[at] = static_cast<char>(value);
    // Low byte first: an offset of 300 (0x012C) is stored as 0x2C, then 0x01. Bits above the lower
    // sixteen are dropped.
    bytes[at + 1] = static_cast<char>(fixtureOffset & 0xFF);
    bytes[at + 2] = static_cast<char>((fixtureOffset >> 8) & 0xFF);
    const std::string error = writeFileAtomically(shape_.file, bytes);
    // The shown value follows once the write has succeeded, so a failed write leaves the old one.
    if (error.empty())
        shape_.value = value;
    return error;
}

} // namespace brillor
