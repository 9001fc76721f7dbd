#pragma once
// Sound to matrix: every spectrum block of the sound input becomes one level per column of
// a pixel matrix, and a pattern (equaliser bars, sparkle, flashes, a level meter) turns the
// levels into colours written straight into the live levels of the pixels' colour
// channels. One object per playback; a step command starts it, the editor or an emptied
// playback stops it.
//
// The pixels (channels, column, row from the bottom) are listed once when the matrix is
// named, and each block gives every pixel its final colour in one pass. Random patterns
// draw from an injected generator, so a seeded one repeats a show exactly.

#include "engine/playback/SoundMatrixEffect.h"
#include "engine/triggers/SoundSensitivityPort.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace brillor {

class ShowState;

// Pattern codes of the sound-to-matrix step command.
enum SoundMatrixMode : int32_t {
    kMultiColorEq = 9,
    kNormalEq = 10,
    kUpsideDownEq = 11,
    kRandomFrequency = 12,
    kColorFrequency = 13,
    kColorFlash = 14,
    kRandomColorFlash = 15,
    kLevelMeter = 16,
};

inline constexpr int32_t kSensitivityMax = 1000;
inline constexpr int32_t kSensitivityDefault = 200;

// The divisor by which column totals fall between blocks: |max - value| x 0.019, rounded.
int32_t sensitivityDivisor(int32_t sensitivity);

class clsSoundToMatrix final : public SoundMatrixEffect {
public:
    // random: a uniform number in [0, 1) for the random patterns; null: always 0.
    clsSoundToMatrix(ShowState& show, const SoundSensitivityPort& sensitivity, std::function<double()> random);

    // SoundMatrixEffect: name, mode, front, back, playback, then active.
    void start(const std::string& matrixName, int32_t frontColor, int32_t backColor, int32_t mode,
               int32_t playback) override;
    void stop() override { setIsActive(false); }
    void release() override;
    bool isActive() const override { return isActive_; }
    void recieveAudioData(const std::vector<float>& spectrum) override;

    void setMyPlayback(int32_t playback) { playback_ = playback; }
    int32_t myPlayback() const { return playback_; }
    void setMode(int32_t mode) { mode_ = mode; }
    int32_t getMode() const { return mode_; }
    // Names the matrix: its extent, its pixels and, when it has columns, fresh zero levels.
    void setMyMatixName(const std::string& name);
    const std::string& myMatixName() const { return name_; }
    // Ignored while a random pattern (12, 15) picks the colours itself.
    void setFrontColor(int32_t colour);
    int32_t frontColor() const { return front_; }
    void setBackColor(int32_t colour) { back_ = colour; }
    int32_t BackColor() const { return back_; }
    // False stops: the pixels' colour channels that no playback owns go to 0.
    void setIsActive(bool active);

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    // Column levels, index 1..width (index 0 unused).
    const std::vector<int32_t>& columnLevels() const { return levels_; }

    // The colours the random patterns choose from, index 1..8.
    static constexpr std::array<int32_t, 9> kColourTable{0,        0,   16711680, 16776960, 65280,
                                                         16711935, 255, 16777215, 65535};

private:
    struct Pixel {
        int32_t column;   // 1..width
        int32_t row;      // from the bottom: 1 for the bottom row
        int32_t y;        // from the top
        int32_t red, green, blue; // channels, 0 where the type has none
    };
    void buildPixels();
    void computeLevels(const std::vector<float>& spectrum);
    void draw();
    void randomColourStep();
    int32_t averageLevel(int32_t scale) const;
    void write(const Pixel& p, int32_t r, int32_t g, int32_t b);
    double draw01() { return random_ ? random_() : 0.0; }

    ShowState& show_;
    const SoundSensitivityPort& sensitivity_;
    std::function<double()> random_;
    std::string name_;
    int32_t width_ = 0, height_ = 0;
    std::vector<int32_t> levels_;
    std::vector<Pixel> pixels_;
    int32_t playback_ = 0;
    bool isActive_ = false;
    int32_t mode_ = 0;
    int32_t front_ = 0, back_ = 0;
    int32_t pickCounter_ = 0;
};

} // namespace brillor
