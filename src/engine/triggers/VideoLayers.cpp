/*
 * Assigns video layers to sequences and keeps a record of each layer's owner, file, place, colours
 * and last level beside what the compositor shows. setFileName finds or reuses a layer, loads the
 * file and applies the stored parameters; the wheel setters then convert their values and address
 * a layer by number, or the current one by 0. Owners are written through setOwner, which keeps the
 * owned_ index in step with the layer records. Level changes and clearing go by sequence name, so
 * they rely on that index or on the owner fields.
 */
#include "engine/triggers/VideoLayers.h"

#include "engine/buttons/PageSettingsFile.h"
#include "engine/core/VbNumbers.h"
#include "engine/show/clsEvent.h"
#include "engine/triggers/MediaParameterString.h"

#include <algorithm>
#include <cctype>
#include <exception>

namespace brillor {

namespace fs = std::filesystem;

namespace {
std::string lowerExtension(const fs::path& file)
{
    std::string ext = file.extension().string();
    if (!ext.empty())
        ext.erase(0, 1);
    // The cast to unsigned char is needed because std::tolower is undefined for negative char
    // values.
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

bool isPicture(const fs::path& file)
{
    const std::string ext = lowerExtension(file);
    return ext == "gif" || ext == "bmp" || ext == "jpg" || ext == "ico";
}

bool isClip(const fs::path& file)
{
    const std::string ext = lowerExtension(file);
    return ext == "mov" || ext == "wmv" || ext == "mp4" || ext == "avi";
}

// The folder of a sequence file when it lies under the Sequences folder.
std::optional<fs::path> pageFolderOf(const fs::path& sequencesFolder, const std::string& sequence)
{
    if (sequencesFolder.empty() || sequence.empty())
        return std::nullopt;
    // Backslashes become slashes first, so that the path splits into folders the same way on every
    // platform.
    std::string text = sequence;
    std::replace(text.begin(), text.end(), '\\', '/');
    const fs::path base = sequencesFolder.lexically_normal();
    const fs::path file = fs::path(text).lexically_normal();
    // The comparison is on text and does not touch the disk. With the base /show/Sequences,
    // /show/Sequences/p1/a.x gives p1/a.x and the folder /show/Sequences/p1, while /show/Other/a.x
    // gives ../Other/a.x and is refused.
    const fs::path relative = file.lexically_relative(base);
    if (!file.is_absolute() || relative.empty() || *relative.begin() == "..")
        return std::nullopt;
    return file.parent_path();
}
} // namespace

// Maps 0 to -255, 128 to 1 and 255 to 255.
int32_t VideoLayers::brightnessOf(int32_t v) { return 2 * std::clamp(v, 0, 255) - 255; }

// Maps 0 to -100, 128 to 0 (from -0.16) and 255 to 99 (from 98.9).
int32_t VideoLayers::contrastOf(int32_t v) { return roundHalfEven(0.78 * std::clamp(v, 0, 255) - 100); }

// Maps 0 to -180, 128 to 0 (from 0.48) and 255 to 180 (from 179.55).
int32_t VideoLayers::hueOf(int32_t v) { return roundHalfEven(1.41 * std::clamp(v, 0, 255) - 180); }

// Works in two slopes around a neutral 128: 0 gives -100 and 127 gives -50, while 129 gives 3 and
// 255 gives 206.
int32_t VideoLayers::saturationOf(int32_t v)
{
    v = std::clamp(v, 0, 255);
    if (v < 128)
        return roundHalfEven(0.39 * v - 100);
    if (v == 128)
        return 0;
    return roundHalfEven(1.61 * (v - 127));
}

// A wheel value of 125 is normal speed, 1.0; 0 gives 0 and 255 gives 2.04.
double VideoLayers::rateOf(double v) { return std::clamp(v, 0.0, 255.0) * 0.008; }

// The factor is kept in single precision, as the output has always placed its layers.
int32_t VideoLayers::positionOf(int32_t v, int32_t size)
{
    // On 1920 pixels the factor is about 7.53, so 0 gives -960, 128 gives 4 and 255 gives 960.
    const float factor = static_cast<float>(size) / 255.0f;
    return roundHalfEven(static_cast<double>(factor * static_cast<float>(v)) - size / 2.0);
}

int32_t VideoLayers::sizeOf(int32_t v, int32_t size)
{
    const float factor = static_cast<float>(size) / 255.0f;
    return roundHalfEven(static_cast<double>(factor * static_cast<float>(v)));
}

int32_t VideoLayers::grandMasterLevel() const
{
    const VideoLayerPort* port = program.get();
    const int32_t percent = port ? std::clamp(port->grandMaster(), 0, 100) : 100;
    // The percentage becomes a layer level: 50 gives 127.5, which rounds to the even 128.
    return roundHalfEven(percent / 100.0 * 255);
}

void VideoLayers::log(const std::string& line)
{
    if (VideoLayerPort* port = program.get())
        port->log(line);
}

// Every setter passes its layer through here before at(), which does no range check. A number
// outside 100..150 becomes 0, and so does 0 itself until a layer has been loaded.
int32_t VideoLayers::target(int32_t layer) const
{
    if (layer == 0)
        return currentLayer_;
    return layer >= kFirst && layer <= kPreset ? layer : 0;
}

clsVideoInfo& VideoLayers::info(int32_t layer)
{
    std::optional<clsVideoInfo>& record = at(layer).info;
    if (!record)
        record.emplace();
    return *record;
}

// Both the old and the new owner are looked up again, so owned_ loses a name that no layer carries
// any more and otherwise points to the lowest layer carrying it. Assigning the owner field
// directly would leave the index stale.
void VideoLayers::setOwner(int32_t layer, const std::string& owner)
{
    // Must be a copy, because the next line overwrites the field.
    const std::string previous = at(layer).owner;
    at(layer).owner = owner;
    for (const std::string* name : {&previous, &owner}) {
        if (name->empty())
            continue;
        owned_.erase(*name);
        for (int32_t l = kFirst; l <= kPreset; ++l)
            if (at(l).owner == *name) {
                owned_[*name] = l;
                break;
            }
    }
}

// The info record is left alone, so the next file on this layer takes over its place and size.
// Level -1 matches no real level, so the next one is sent.
void VideoLayers::clear(int32_t layer)
{
    s_.compositor.clearLayer(layer);
    setOwner(layer, {});
    at(layer).file.clear();
    at(layer).level = -1;
}

void VideoLayers::loadFileOnLayer(const fs::path& file, int32_t level, int32_t layer)
{
    // A layer already placed keeps its place for the next file.
    const int32_t w = s_.compositor.outputWidth();
    const int32_t h = s_.compositor.outputHeight();
    LayerRect place{0, 0, w, h};
    // A record made by a colour or rate call alone has no size yet; such a layer fills the output.
    if (const auto& record = at(layer).info; record && record->theWidth > 0 && record->theHeigth > 0)
        place = LayerRect{record->leftPosition, record->topPosition, record->theWidth, record->theHeigth};
    if (isPicture(file)) {
        s_.compositor.showPicture(layer, file, level);
        s_.compositor.setRectangle(layer, place, level);
    } else if (isClip(file)) {
        s_.compositor.showVideo(layer, file, place, level);
    } else {
        return; // recorded by the caller, shown nowhere
    }
    at(layer).level = level;
}

// Clears the preset layer only if it shows this very file, which happens once a sequence layer has
// taken the file over.
void VideoLayers::releasePresetLayer(const fs::path& file)
{
    if (file.empty() || at(kPreset).file != file)
        return;
    clear(kPreset);
}

void VideoLayers::applyLayerParameters(const std::string& settings, int32_t layer)
{
    const std::optional<MediaParameters> p = MediaParameterString::parse(settings);
    if (!p)
        return;
    setBrightness(p->brightness, layer);
    setContrast(p->contrast, layer);
    setHue(p->hue, layer);
    setSaturation(p->saturation, layer);
    // A load applies its rate whenever it comes.
    const std::optional<double> kept = lastRateChange_;
    // With no previous time setRate accepts the call whatever the clock says, so the 0 passed
    // below is just a filler. Restoring the kept value afterwards means a load does not delay the
    // operator's next rate change.
    lastRateChange_.reset();
    setRate(p->rate, layer, 0);
    lastRateChange_ = kept;
    // This also raises the layer from the level it was loaded with to the grand master's. When the
    // settings do not parse, a sequence layer stays at 0 until updateTransperancy raises it.
    moveLayer(p->left, p->top, p->width, p->height, layer, grandMasterLevel());
}

// Takes one of three paths: the preset layer, the layer the sequence already owns, or a newly
// found one. Exceptions are logged and answered with false, the same result as a normal sequence
// load, so false does not mean failure.
bool VideoLayers::setFileName(const fs::path& file, const std::string& sequence, int32_t /*fadeTime*/,
                              const std::string& settings)
{
    try {
        if (sequence == "preset") {
            loadFileOnLayer(file, 255, kPreset);
            at(kPreset).file = file;
            setOwner(kPreset, {});
            applyLayerParameters(settings, kPreset);
            currentLayer_ = kPreset;
            clsEvent event;
            event.eventName = file.stem().string();
            event.eventStepNumber = 1;
            event.eventType = "Media";
            event.shapeOffset = 0;
            event.setEventFixtureNumbers("1");
            if (VideoLayerPort* port = program.get())
                port->sendEventToCurrentPlayback(event);
            return true;
        }
        const auto owned = owned_.find(sequence);
        if (owned != owned_.end() && owned->second <= kLastSequence) {
            const int32_t layer = owned->second;
            // Loading the same file again is skipped, so a clip already on the layer is not
            // started anew.
            if (at(layer).file == file)
                return false;
            // A new file on an owned layer starts at level 0 and keeps the layer's place; the
            // settings are applied only when a layer is first taken.
            loadFileOnLayer(file, 0, layer);
            at(layer).file = file;
            currentLayer_ = layer;
            releasePresetLayer(file);
            return false;
        }
        const int32_t layer = findFreeLayer(sequence);
        if (layer == 0) {
            log("SetFileName MEdiaPlayer: no free layer for " + sequence);
            return false;
        }
        loadFileOnLayer(file, 0, layer);
        at(layer).file = file;
        // From here on findFreeLayer passes over this layer and updateTransperancy finds it by
        // name.
        setOwner(layer, sequence);
        releasePresetLayer(file);
        currentLayer_ = layer;
        applyLayerParameters(settings, layer);
    } catch (const std::exception& e) {
        log(std::string("SetFileName MEdiaPlayer: ") + e.what());
    }
    return false;
}

// The button's place on its page picks where the search starts, so sequences tend to keep to their
// own part of the range. The search goes upward only and gives 0 when nothing from the start to
// 149 is free.
int32_t VideoLayers::findFreeLayer(const std::string& sequence) const
{
    double x = 0;
    double y = 0;
    if (const std::optional<fs::path> page = pageFolderOf(s_.sequencesFolder, sequence)) {
        PageSettingsFile settings(*page);
        const std::string button = fs::path(sequence).stem().string();
        if (const std::optional<ButtonPlace> place = settings.readButtonPosition(button)) {
            x = place->top;
            y = place->left;
        }
    }
    const VideoLayerPort* port = program.get();
    const double size = port ? port->buttonsWindowSize() : 0;
    int32_t start = kFirst;
    // A size below 1 could round to 0 and be divided by, so the start then stays at 100.
    if (size >= 1) {
        const int32_t sum = roundHalfEven(x + y);
        const int32_t whole = roundHalfEven(size);
        // With top and left adding up to 4000 and a size of 20000, the start is 100 + 50 * 4000 /
        // 20000 = 110.
        start = roundHalfEven(kFirst + 50.0 * sum / whole);
    }
    for (int32_t layer = std::max(start, kFirst); layer <= kLastSequence; ++layer)
        if (at(layer).owner.empty())
            return layer;
    return 0;
}

void VideoLayers::moveLayer(int32_t left, int32_t top, int32_t width, int32_t height, int32_t layer, int32_t level)
{
    layer = target(layer);
    if (layer == 0)
        return;
    const int32_t w = s_.compositor.outputWidth();
    const int32_t h = s_.compositor.outputHeight();
    clsVideoInfo& record = info(layer);
    record.leftPosition = positionOf(std::clamp(left, 0, 255), w);
    record.topPosition = positionOf(std::clamp(top, 0, 255), h);
    // The left and top wheels send no size: the layer keeps its own (the whole output at first).
    if (width > 0 && height > 0) {
        // Both sizes must be above 0 to count; on 1920 pixels a width of 128 gives 964 and 255
        // gives 1920.
        record.theWidth = sizeOf(std::clamp(width, 0, 255), w);
        record.theHeigth = sizeOf(std::clamp(height, 0, 255), h);
    } else if (record.theWidth <= 0 || record.theHeigth <= 0) {
        record.theWidth = w;
        record.theHeigth = h;
    }
    s_.compositor.setRectangle(layer, LayerRect{record.leftPosition, record.topPosition, record.theWidth, record.theHeigth},
                               level);
    // Remembered so that updateTransperancy can skip a level the layer already has.
    at(layer).level = level;
}

// The record holds the converted value, not the wheel value, exactly as it was sent to the
// compositor.
void VideoLayers::colour(int32_t layer, ColourAdjustment kind, int32_t value)
{
    s_.compositor.setColour(layer, kind, value);
    clsVideoInfo& record = info(layer);
    switch (kind) {
    case ColourAdjustment::Brightness:
        record.brightness = value;
        break;
    case ColourAdjustment::Contrast:
        record.contrast = value;
        break;
    case ColourAdjustment::Hue:
        record.hue = value;
        break;
    case ColourAdjustment::Saturation:
        record.saturation = value;
        break;
    }
}

void VideoLayers::setBrightness(int32_t v, int32_t layer)
{
    // The assignment inside the condition is intended: it resolves the layer and skips the call
    // when the result is 0.
    if ((layer = target(layer)))
        colour(layer, ColourAdjustment::Brightness, brightnessOf(v));
}

void VideoLayers::setContrast(int32_t v, int32_t layer)
{
    if ((layer = target(layer)))
        colour(layer, ColourAdjustment::Contrast, contrastOf(v));
}

void VideoLayers::setHue(int32_t v, int32_t layer)
{
    if ((layer = target(layer)))
        colour(layer, ColourAdjustment::Hue, hueOf(v));
}

void VideoLayers::setSaturation(int32_t v, int32_t layer)
{
    if ((layer = target(layer)))
        colour(layer, ColourAdjustment::Saturation, saturationOf(v));
}

void VideoLayers::setRate(double v, int32_t layer, double nowSeconds)
{
    layer = target(layer);
    if (layer == 0)
        return;
    // One time is shared by all layers, so a change on layer 101 at 5.00 s also drops one on layer
    // 102 at 5.05 s. A dropped change is not kept for later.
    if (lastRateChange_ && !(nowSeconds - *lastRateChange_ > kRateInterval))
        return;
    const double rate = rateOf(v);
    s_.compositor.setRate(layer, rate);
    info(layer).videoRate = rate;
    lastRateChange_ = nowSeconds;
}

void VideoLayers::updateTransperancy(const std::string& sequence, int32_t level)
{
    int32_t number = 0;
    if (sequence == "preset") {
        number = kPreset;
    } else if (const auto owned = owned_.find(sequence); owned != owned_.end()) {
        number = owned->second;
    }
    if (number == 0)
        return;
    Layer& layer = at(number);
    level = std::clamp(level, 0, 255);
    // Level -1 never equals a clamped level, so the first level after a clear always goes out.
    if (layer.file.empty() || layer.level == level)
        return;
    s_.compositor.setLevel(number, level);
    layer.level = level;
}

void VideoLayers::doneWithFade(const std::string& sequence)
{
    // Copied so that the comparison in the loop does not depend on the preset layer's record while
    // layers are being cleared.
    const fs::path presetFile = at(kPreset).file;
    for (int32_t layer = kFirst; layer <= kPreset; ++layer) {
        const Layer& l = at(layer);
        // The preset layer has no owner and is skipped here; the call after the loop clears it.
        if (l.file.empty() || l.owner.empty())
            continue;
        if (l.owner == sequence || l.file == presetFile)
            clear(layer);
    }
    releasePresetLayer(at(kPreset).file);
}

void VideoLayers::clearall()
{
    for (int32_t layer = kFirst; layer <= kPreset; ++layer)
        if (!at(layer).owner.empty() || !at(layer).file.empty())
            clear(layer);
}

int32_t VideoLayers::returnMediaFile(const std::string& name) const
{
    // The match is on the name without folder or extension and respects case: Rain finds
    // clips/Rain.mp4, rain does not.
    for (int32_t layer = kFirst; layer <= kPreset; ++layer)
        if (!at(layer).file.empty() && at(layer).file.stem().string() == name)
            return layer;
    return 0;
}

void VideoLayers::releasePresetOnLayer(const fs::path& file)
{
    for (int32_t layer = kFirst; layer <= kLastSequence; ++layer)
        if (!file.empty() && at(layer).file == file)
            s_.compositor.clearLayer(layer);
}

void VideoLayers::setLayerOntop(const std::string& sequence)
{
    int32_t from = 0;
    // Only layers below 140 are searched, so a sequence already in the top band stays where it is.
    for (int32_t layer = kFirst; layer < kTopBand && from == 0; ++layer)
        if (at(layer).owner == sequence && !sequence.empty())
            from = layer;
    if (from == 0)
        return;
    int32_t to = 0;
    for (int32_t layer = kTopBand; layer <= kLastSequence && to == 0; ++layer)
        if (at(layer).owner.empty())
            to = layer;
    // With the top band full the sequence keeps its present layer and nothing is changed.
    if (to == 0)
        return;
    // The compositor moves the picture itself, so the file is not loaded again; the records below
    // must follow it completely.
    s_.compositor.moveContent(from, to);
    at(to).file = at(from).file;
    at(to).info = at(from).info;
    at(to).level = at(from).level;
    at(from).file.clear();
    // Without this the next file on the freed layer would inherit the moved one's place and size.
    at(from).info.reset();
    at(from).level = -1;
    setOwner(from, {});
    setOwner(to, sequence);
    // Keeps wheel calls for layer 0 acting on the moved picture.
    if (currentLayer_ == from)
        currentLayer_ = to;
}

// Touches the records only and sends nothing to the compositor. With lastRateChange_ empty, the
// first rate change afterwards is accepted at once.
void VideoLayers::closed()
{
    for (Layer& layer : layers_)
        layer = Layer{};
    owned_.clear();
    currentLayer_ = 0;
    lastRateChange_.reset();
}

} // namespace brillor
