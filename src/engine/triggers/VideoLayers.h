#pragma once
// The video output's layers and who owns them. Layers 100 to 149 belong to sequences (by
// the sequence file's path, as the playback holds it): a sequence owns at most one, found
// from its button's place on its page, and its level follows the playback's master and
// fades. Layer 150 is the preset layer, for media loaded while the current playback has no
// sequence. Encoder-wheel values (0..255) become the output's brightness, contrast, hue,
// saturation, rate, place and size here; the compositor draws.
//
// Numbers from step commands are held within their ranges; the page settings a layer's
// place is read from must lie under the Sequences folder; the records are emptied when the
// output closes, as its layers are.

#include "engine/core/Seat.h"
#include "engine/triggers/LayerCompositor.h"
#include "engine/triggers/clsVideoInfo.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace brillor {

class clsEvent;

// What the layers ask of the program while the media follow the playbacks.
class VideoLayerPort {
public:
    virtual ~VideoLayerPort() = default;
    // The grand master, 0 to 100.
    virtual int32_t grandMaster() const = 0;
    // Width + height of the sequence buttons window, twips; 0: every sequence starts its
    // search at layer 100.
    virtual double buttonsWindowSize() const = 0;
    // A preset event handed to the current playback.
    virtual void sendEventToCurrentPlayback(clsEvent& event) = 0;
    // A line for the application log.
    virtual void log(const std::string& line) = 0;
};

struct VideoLayerServices {
    LayerCompositor& compositor;
    // Where the sequence files and their pages lie.
    std::filesystem::path sequencesFolder;
};

class VideoLayers {
public:
    static constexpr int32_t kFirst = 100;
    static constexpr int32_t kLastSequence = 149;
    static constexpr int32_t kPreset = 150;
    static constexpr int32_t kTopBand = 140;
    static constexpr double kRateInterval = 0.1; // seconds between accepted rate changes

    explicit VideoLayers(VideoLayerServices services) : s_(std::move(services)) {}
    // The program the media follow; while none is seated the grand master counts as 100,
    // every sequence starts its search at layer 100, and no event or log line goes out.
    Seat<VideoLayerPort> program;

    // Wheel values (0..255) as the output takes them.
    static int32_t brightnessOf(int32_t v);
    static int32_t contrastOf(int32_t v);
    static int32_t hueOf(int32_t v);
    static int32_t saturationOf(int32_t v);
    static double rateOf(double v);
    // A wheel position (0..255) on an output of `size` pixels: 0 half off to the left
    // (or top), about 128 in place; and a wheel size, 255 the whole output.
    static int32_t positionOf(int32_t v, int32_t size);
    static int32_t sizeOf(int32_t v, int32_t size);

    // Loads file for sequence ("preset": the preset layer, which also records a "Media"
    // event on the current playback); true after a preset load. settings: a
    // MediaParameterString or empty.
    bool setFileName(const std::filesystem::path& file, const std::string& sequence, int32_t fadeTime,
                     const std::string& settings);
    // Places a layer (0: the current one) from wheel values; a width or height of 0 keeps
    // the layer's size.
    void moveLayer(int32_t left, int32_t top, int32_t width, int32_t height, int32_t layer, int32_t level);
    void setBrightness(int32_t v, int32_t layer);
    void setContrast(int32_t v, int32_t layer);
    void setHue(int32_t v, int32_t layer);
    void setSaturation(int32_t v, int32_t layer);
    // Accepted only when more than 0.1 s passed since the last accepted one (seconds of a
    // monotonic clock).
    void setRate(double v, int32_t layer, double nowSeconds);
    // The level of the layer showing that sequence's file ("preset": the preset layer's);
    // only a change is sent.
    void updateTransperancy(const std::string& sequence, int32_t level);
    // A clearing fade-out of the sequence ended: its layer, the layers showing the preset
    // layer's file and the preset layer are cleared.
    void doneWithFade(const std::string& sequence);
    void clearall();
    // The first layer showing a file of that base name; 0 for none.
    int32_t returnMediaFile(const std::string& name) const;
    // Clears the sequence layers showing file, keeping their records.
    void releasePresetOnLayer(const std::filesystem::path& file);
    // Moves the sequence's layer (100..139) up into the first free one of 140..149.
    void setLayerOntop(const std::string& sequence);
    // The output closed: its layers are empty, and so are the records.
    void closed();

    // The first free sequence layer for the sequence's button place; 0 for none.
    int32_t findFreeLayer(const std::string& sequence) const;

    int32_t currentLayer() const { return currentLayer_; }
    const std::string& layerOwner(int32_t layer) const { return at(layer).owner; }
    const std::filesystem::path& layerFile(int32_t layer) const { return at(layer).file; }
    const std::optional<clsVideoInfo>& layerInfo(int32_t layer) const { return at(layer).info; }

private:
    struct Layer {
        std::string owner;
        std::filesystem::path file;
        std::optional<clsVideoInfo> info;
        int32_t level = -1; // last level sent; -1 unknown
    };
    static constexpr std::size_t kCount = kPreset - kFirst + 1;

    Layer& at(int32_t layer) { return layers_[static_cast<std::size_t>(layer - kFirst)]; }
    const Layer& at(int32_t layer) const { return layers_[static_cast<std::size_t>(layer - kFirst)]; }
    // The layer a parameter call means; 0 for none.
    int32_t target(int32_t layer) const;
    clsVideoInfo& info(int32_t layer);
    void setOwner(int32_t layer, const std::string& owner);
    void clear(int32_t layer);
    void loadFileOnLayer(const std::filesystem::path& file, int32_t level, int32_t layer);
    void applyLayerParameters(const std::string& settings, int32_t layer);
    void releasePresetLayer(const std::filesystem::path& file);
    void colour(int32_t layer, ColourAdjustment kind, int32_t value);
    int32_t grandMasterLevel() const;
    void log(const std::string& line);

    VideoLayerServices s_;
    std::array<Layer, kCount> layers_{};
    // The sequence layer of each owner, so the per-tick level finds it at once.
    std::map<std::string, int32_t> owned_;
    int32_t currentLayer_ = 0;
    std::optional<double> lastRateChange_;
};

} // namespace brillor
