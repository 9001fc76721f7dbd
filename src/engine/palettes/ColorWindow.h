#pragma once
// The stand-alone colour window ("Color Pallette"): a gradient of 256 x 129 points to pick a
// colour from, written at once into the fixture selected last: its red, green and blue
// channels (mix kind 1) or its cyan, magenta and yellow channels as 255 minus each
// component (kind 2); any other kind writes nothing. Each channel is written only when the
// current playback may take it.

#include <cstdint>
#include <string>

namespace brillor {

class PlaybackPeers;
class ShowContext;

class ColorWindow {
public:
    static constexpr int32_t kColumns = 256;
    static constexpr int32_t kRows = 129;
    static constexpr int32_t kSwatchIdle = 12632256; // light grey

    // The gradient's colour (0x00BBGGRR) at a point; -1 outside it.
    static int32_t gradientAt(int32_t column, int32_t row);
    // The kind a fixture's channels call for: 1 red/green/blue, 2 cyan/magenta/yellow, else 0.
    static int32_t mixKindOf(const ShowContext& ctx, int32_t fixture);

    // peers: whether the current playback may take a channel; null: always.
    explicit ColorWindow(ShowContext& ctx, PlaybackPeers* peers = nullptr) : ctx_(ctx), peers_(peers) {}

    // Set by the opener: 1 RGB, 2 CMY, other values write nothing.
    int32_t colorPickMixKind = 0;

    // The captions of the three component labels.
    std::string label1() const { return colorPickMixKind == 2 ? "CYAN" : "RED"; }
    std::string label2() const { return colorPickMixKind == 2 ? "MAGENTA" : "BLUE"; }
    std::string label3() const { return colorPickMixKind == 2 ? "YELLOW" : "GREEN"; }

    // A pick on the gradient (the colour under the pointer): split and written.
    void pick(int32_t colour);
    // The picked components into the last selected fixture's channels.
    void setcolorvaluesforfader();

    int32_t pickedColor() const { return pickedColor_; }
    int32_t pickedRed() const { return pickedColor_ & 0xFF; }
    int32_t pickedGreen() const { return (pickedColor_ >> 8) & 0xFF; }
    int32_t pickedBlue() const { return (pickedColor_ >> 16) & 0xFF; }
    // The component boxes: the values written into RGB channels, "0" until then.
    const std::string& redText() const { return redText_; }
    const std::string& greenText() const { return greenText_; }
    const std::string& blueText() const { return blueText_; }

private:
    ShowContext& ctx_;
    PlaybackPeers* peers_;
    int32_t pickedColor_ = 0;
    std::string redText_ = "0";
    std::string greenText_ = "0";
    std::string blueText_ = "0";
};

} // namespace brillor
