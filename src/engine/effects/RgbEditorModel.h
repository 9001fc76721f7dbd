#pragma once
// The "L.E.D. / RGB Editor": a colour list, the number of steps, the phase offset and the
// fixture offset, handed to the RGB chase; saved as RGB profiles with a 40 × 40 palette button
// picture of the list's stripes, and applied from the palette window's RGB tab. The "Create
// Chase" colour, the sliders and the stripes are model state the window draws from.

#include "engine/effects/RgbProfileFile.h"
#include "engine/palettes/RgbEditorService.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brillor {

class EffectSteps;
class Prompter;
class RgbChase;

// A slider whose value stays within its range and whose maximum never falls below its minimum.
struct EditorSlider {
    int32_t value = 0;
    int32_t max = 0;
    int32_t min = 0;
    void setMax(int32_t m)
    {
        max = m < min ? min : m;
        setValue(value);
    }
    void setValue(int32_t v) { value = v < min ? min : (v > max ? max : v); }
};

// What the editor asks of the program and of its window.
class RgbEditorPort {
public:
    virtual ~RgbEditorPort() = default;
    // The colour dialog: the initial colour in, the chosen one out; nothing when cancelled.
    virtual std::optional<int32_t> askColour(int32_t initial) = 0;
    // The palette window's undo button shows "UNDO:" and the count.
    virtual void showUndoCount(int32_t count) = 0;
    // The palette window shows its rebuilt RGB tab.
    virtual void openRgbTab() = 0;
    // The fields changed: the window shows them again.
    virtual void changed() = 0;
};

class RgbEditorModel : public RgbEditorService {
public:
    static constexpr int32_t kRed = 255;
    static constexpr int32_t kGreen = 32768;
    // The stripe preview, in twips and at 15 twips a pixel.
    static constexpr int32_t kPreviewWidthTwips = 975;
    static constexpr int32_t kPreviewHeightTwips = 600;
    static constexpr int32_t kPictureSize = 40;

    RgbEditorModel(RgbChase& chase, EffectSteps& steps, Prompter& prompter, std::filesystem::path programFolder,
                   RgbEditorPort& port);

    std::vector<int32_t> colorList;
    int32_t numberOfSteps = 12;
    int32_t phaseOffset = 0;
    int32_t fixtureOffset = 0;
    EditorSlider stepsSlider{12, 250, 1};
    EditorSlider phaseSlider{0, 100, 0};
    EditorSlider fixtureSlider{0, 100, 0};
    EditorSlider listScroll{0, 0, 0};
    std::string lblSteps = "12";
    std::string lblPahseOffsetNumber = "0";
    std::string lblFixtureOffset = "0";
    int32_t createChaseColour = kRed;
    // The labels and stripes are drawn from the list only after a redraw since the last load.
    bool listDrawn = false;

    // The window's load (the sliders at their designed values), activation and unload.
    void load();
    void setSliderRanges();
    void unload();

    void cmdAddColor_Click();
    // Removes colour i (1-based); nothing for a colour that is not there.
    void lblColor_Click(int32_t i);
    void stepsScroll(int32_t value);
    void stepsChange(int32_t value);
    void phaseScroll(int32_t value);
    void fixtureScroll(int32_t value);
    void cmdCreateChase_Click();
    void clkClearProfile();
    void clkLoadRGBProfile() { openRGBShortcut({}); }
    void clkSaveRGBProfile() { saveRGBShortcut(); }
    void saveRGBShortcut();

    // RgbEditorService.
    void executeRGBProfile(const std::filesystem::path& profile) override;
    void openRGBShortcut(const std::filesystem::path& profile) override;
    void saveToFile(const std::string& name, bool skipRefresh) override;

    // The stripe preview: line i (1-based) w pixels wide at 8 × w × (i − 1) twips from the top.
    struct Stripe {
        int32_t topTwips;
        int32_t widthPixels;
        int32_t colour;
    };
    int32_t stripeWidth() const;
    std::vector<Stripe> stripes() const;
    // The preview's colour (0xRRGGBB) at pixel x, y of the preview box.
    int32_t previewPixel(int32_t x, int32_t y) const;
    // The palette button picture as Windows bitmap bytes.
    std::string pictureBytes() const;

    std::filesystem::path rgbFolder() const;
    std::filesystem::path pictureFolder() const;
    int32_t countSelectedFixtures() const;

private:
    void apply(const RgbProfile& profile);
    void applySettingsToSliders();
    void redrawColorList();
    void notify() { port_.changed(); }

    RgbChase& chase_;
    EffectSteps& steps_;
    Prompter& prompter_;
    std::filesystem::path programFolder_;
    RgbEditorPort& port_;
    int32_t lastColour_ = 0;
};

} // namespace brillor
