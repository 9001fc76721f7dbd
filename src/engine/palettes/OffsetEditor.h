#pragma once
// The fine-adjust editor a press opens over a preset button: on a property tab the slider
// `vsldrAdjust` with its percentage and name labels under the pressed label, whose every
// step applies the preset again with the slider's value in place of its own; on the M FX
// tab the step-shift box over the pressed shape, whose every change rewrites the shape
// file's tail (step shift byte, fixture offset low byte first) and runs the shape again.

#include "engine/core/Notice.h"
#include "engine/palettes/PresetButton.h"
#include "engine/playback/clsMinMax.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace brillor {

class OffsetEditor {
public:
    // Designed sizes (twips).
    static constexpr int32_t kSliderHeight = 285;
    static constexpr int32_t kPercentageWidth = 495;
    static constexpr int32_t kLabelHeight = 225;

    struct Slider {
        bool visible = false;
        int32_t index = 0; // the button it belongs to
        int32_t min = 0;
        int32_t max = 0;
        int32_t value = 0;
        std::string name; // the preset as the engine names its file
        TwipRect slider;
        TwipRect percentageLabel;
        TwipRect nameLabel;
        std::string percentageCaption;
    };
    struct ShapeBox {
        bool visible = false;
        int32_t index = 0;
        int32_t value = 1; // the box's design value until a file gives one
        TwipRect box;
        std::filesystem::path file;
    };

    // Opening on a property preset. range: what the engine answers for the preset on the
    // selection (none: empty); liveLevel: the live level of the tab's channel on the first
    // selected fixture that has it. Nothing opens on the Position tab or for a range under 1.
    bool showPresetOffsetEditor(int32_t index, bool positionTab, const TwipRect& label, const std::string& name,
                                const std::optional<clsMinMax>& range, std::optional<int32_t> liveLevel);
    // The slider moved: the preset again at the value.
    void scroll(int32_t value);
    // Releasing the slider closes it.
    void release();
    const Slider& slider() const { return slider_; }
    // (value - min) / (max - min) as a whole percentage, halves to even.
    static int32_t percentage(int32_t value, int32_t min, int32_t max);

    // Opening on a shape: the step shift read from the third byte from the end of its file.
    // A file that cannot give it keeps the box hidden and answers the message shown.
    std::string showShapeOffsetEditor(int32_t index, const TwipRect& picture, const std::filesystem::path& file);
    // The box changed to value: the file's last three bytes become the step shift and the
    // fixture offset (its length stays). A value outside 0..255 or a file under three bytes
    // is refused with the message; nothing is written then.
    std::string changeStepShift(int32_t value, int32_t fixtureOffset);
    const ShapeBox& shapeBox() const { return shape_; }
    void hideShapeBox() { shape_.visible = false; }
    // Another tab opens: the slider and the step-shift box belong to the tab that was open.
    void hide()
    {
        slider_.visible = false;
        shape_.visible = false;
    }
    // The step shift a shape file holds; none with the reason when it cannot be read.
    static std::optional<int32_t> readStepShift(const std::filesystem::path& file, std::string& error);

    // The slider stepped: the preset is to be applied with this override value.
    Notice<const std::string&, int32_t> stepped; // preset name, value

private:
    Slider slider_;
    ShapeBox shape_;
};

} // namespace brillor
