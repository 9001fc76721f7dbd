/*
 * Holds the state of an RGB chase editor and turns it into chase steps, profile files and a
 * striped preview picture. User actions change the colour list or a slider, the scroll methods
 * copy slider values into the settings and labels, and the port is told to show the result. A
 * chase is built from the list, the step count and the two offsets, for the playback that steps_
 * calls current. Loaded profiles pass through apply, which fits the sliders to them before the
 * list is redrawn. Most edits turn the create button red, and a successful cmdCreateChase_Click
 * turns it green.
 */
#include "RgbEditorModel.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/BmpBytes.h"
#include "engine/core/FileHelpers.h"
#include "engine/core/Prompter.h"
#include "engine/core/SaveTarget.h"
#include "engine/core/StoredPath.h"
#include "engine/core/VbNumbers.h"
#include "engine/effects/EffectSteps.h"
#include "engine/effects/RgbChase.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/show/ShowState.h"
#include "engine/show/clsEvent.h"

#include <stdexcept>
#include <system_error>

namespace brillor {

namespace {
constexpr int32_t kTwipsPerPixel = 15;
// The floor stepsChange puts under the step count, and the slider's maximum in setSliderRanges
// while the list is empty.
constexpr int32_t kMinimumChaseSteps = 20;
const std::vector<std::string> kFilters{"RGB Profiles (*.ACP)"};

// Resolves the stored folder name under the base and creates the folder if needed. The error code
// keeps a failed creation from throwing, so it only shows up when a file in the folder is used.
std::filesystem::path folderUnder(const std::filesystem::path& base, const char* stored)
{
    std::filesystem::path folder = resolveStoredPath(base, stored);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return folder;
}
} // namespace

// The chase, steps, prompter and port are kept as references, so they must outlive the model.
RgbEditorModel::RgbEditorModel(RgbChase& chase, EffectSteps& steps, Prompter& prompter,
                               std::filesystem::path programFolder, RgbEditorPort& port)
    : chase_(chase), steps_(steps), prompter_(prompter), programFolder_(std::move(programFolder)), port_(port)
{
}

std::filesystem::path RgbEditorModel::rgbFolder() const { return folderUnder(programFolder_, "RGB"); }

std::filesystem::path RgbEditorModel::pictureFolder() const { return folderUnder(programFolder_, "images\\RGB"); }

int32_t RgbEditorModel::countSelectedFixtures() const
{
    int32_t n = 0;
    for (int32_t f = 1; f <= steps_.show().fixtureCount; ++f)
        if (steps_.isSelected(f))
            ++n;
    return n;
}

// Puts the sliders back to their starting values (value, maximum, minimum) and runs the scroll
// methods so that labels and settings follow. The colour list is kept, but stripes() returns
// nothing until redrawColorList sets listDrawn again.
void RgbEditorModel::load()
{
    stepsSlider = {12, 250, 1};
    phaseSlider = {0, 100, 0};
    fixtureSlider = {0, 100, 0};
    listDrawn = false;
    stepsScroll(stepsSlider.value);
    phaseScroll(phaseSlider.value);
    fixtureScroll(fixtureSlider.value);
    createChaseColour = kRed;
    notify();
}

// Refits the slider ranges to the present selection and list. Since setMax clamps the value too, a
// smaller range can pull a slider down.
void RgbEditorModel::setSliderRanges()
{
    const auto c = static_cast<int32_t>(colorList.size());
    fixtureSlider.setMax(2 * countSelectedFixtures());
    phaseSlider.setMax(2 * c);
    stepsSlider.setMax(c == 0 ? kMinimumChaseSteps : c);
    notify();
}

void RgbEditorModel::unload()
{
    port_.openRgbTab();
}

void RgbEditorModel::cmdAddColor_Click()
{
    const std::optional<int32_t> colour = port_.askColour(lastColour_);
    // A cancelled dialog adds nothing.
    if (!colour)
        return;
    // Remembered so that the next dialog opens on the colour chosen last.
    lastColour_ = *colour;
    colorList.push_back(*colour);
    redrawColorList();
    createChaseColour = kRed;
    notify();
}

void RgbEditorModel::lblColor_Click(int32_t i)
{
    // erase needs an iterator to an existing element, so the range is tested first. Label 3
    // removes index 2.
    if (i < 1 || i > static_cast<int32_t>(colorList.size()))
        return;
    colorList.erase(colorList.begin() + (i - 1));
    redrawColorList();
    createChaseColour = kRed;
    notify();
}

void RgbEditorModel::stepsScroll(int32_t value)
{
    lblSteps = std::to_string(value);
    numberOfSteps = value;
    notify();
}

// Unlike stepsScroll, this raises the count to at least 20: a value of 8 gives 20 steps here and 8
// there. It also refits the other two sliders to the current selection and colour list.
void RgbEditorModel::stepsChange(int32_t value)
{
    lblSteps = std::to_string(value);
    numberOfSteps = std::max(value, kMinimumChaseSteps);
    // Half an odd count rounds down.
    fixtureSlider.setMax(countSelectedFixtures() / 2);
    phaseSlider.setMax(2 * static_cast<int32_t>(colorList.size()));
    createChaseColour = kRed;
    notify();
}

void RgbEditorModel::phaseScroll(int32_t value)
{
    lblPahseOffsetNumber = std::to_string(value);
    phaseOffset = value;
    createChaseColour = kRed;
    notify();
}

void RgbEditorModel::fixtureScroll(int32_t value)
{
    lblFixtureOffset = std::to_string(value);
    fixtureOffset = value;
    createChaseColour = kRed;
    notify();
}

// Takes the step count from the slider, then makes sure a running playback's recorded steps are
// all covered. With 24 recorded steps and the slider at 10, the slider and the count both become
// 24.
void RgbEditorModel::cmdCreateChase_Click()
{
    stepsScroll(stepsSlider.value);
    if (steps_.running() && steps_.stepCount() > numberOfSteps) {
        // The maximum has to move first, because setValue cuts the value to the current range.
        stepsSlider.setMax(steps_.stepCount());
        stepsSlider.setValue(steps_.stepCount());
        stepsChange(stepsSlider.value);
    }
    // stepsChange above leaves the button red, so green appears only once the chase reports
    // success.
    if (chase_.createRGBChase(steps_.current(), colorList, numberOfSteps, phaseOffset, fixtureOffset))
        createChaseColour = kGreen;
    notify();
}

void RgbEditorModel::clkClearProfile()
{
    colorList.clear();
    phaseOffset = 0;
    fixtureOffset = 0;
    applySettingsToSliders();
    redrawColorList();
    createChaseColour = kRed;
    notify();
}

// Pushes the settings into the sliders and reads them back through the scroll methods, so that
// fields, labels and sliders agree on the clamped values. Each maximum is widened before its value
// is set; otherwise a valid setting could be cut to an older, smaller range.
void RgbEditorModel::applySettingsToSliders()
{
    fixtureSlider.setMax(std::max(fixtureSlider.max, fixtureOffset));
    fixtureSlider.setValue(fixtureOffset);
    if (stepsSlider.max < numberOfSteps)
        stepsSlider.setMax(numberOfSteps);
    stepsSlider.setValue(numberOfSteps);
    // The slider reaches twice the colours at most: a profile's phase beyond that (a file
    // edited by hand, or written from an unchecked value) is cut to the slider's end, as a
    // negative one is to its start, so the shift of the chase stays within its steps.
    phaseSlider.setMax(std::max(phaseSlider.max, 2 * static_cast<int32_t>(colorList.size())));
    phaseSlider.setValue(phaseOffset);
    fixtureScroll(fixtureSlider.value);
    stepsScroll(stepsSlider.value);
    phaseScroll(phaseSlider.value);
}

void RgbEditorModel::redrawColorList()
{
    const auto c = static_cast<int32_t>(colorList.size());
    listDrawn = true;
    // The list scrolls by five units for each colour, starting again from the top.
    listScroll = {0, 5 * c, 0};
    // A running playback dictates the step count. Otherwise only the slider moves, to two steps
    // per colour: three colours put it at 6, and numberOfSteps follows at the next stepsScroll or
    // stepsChange. An empty list leaves it at its minimum of 1.
    if (steps_.running()) {
        numberOfSteps = steps_.stepCount();
        stepsSlider.setMax(numberOfSteps);
        stepsSlider.setValue(numberOfSteps);
    } else {
        stepsSlider.setMax(2 * c);
        stepsSlider.setValue(stepsSlider.max);
    }
}

// Replaces the list, and the settings only if the profile has any, so an empty file clears the
// colours but keeps the offsets. The sliders are fitted before the redraw because redrawColorList
// sets the steps slider last.
void RgbEditorModel::apply(const RgbProfile& profile)
{
    colorList = profile.colours;
    if (profile.hasSettings) {
        numberOfSteps = profile.numberOfSteps;
        phaseOffset = profile.phaseOffset;
        fixtureOffset = profile.fixtureOffset;
    }
    if (steps_.running())
        numberOfSteps = steps_.stepCount();
    applySettingsToSliders();
    redrawColorList();
    createChaseColour = kRed;
    notify();
}

// An empty path asks the user for a file. Load errors end in a message here, whereas
// executeRGBProfile lets them reach its caller.
void RgbEditorModel::openRGBShortcut(const std::filesystem::path& profile)
{
    std::filesystem::path file = profile;
    if (file.empty()) {
        const std::optional<std::string> chosen = prompter_.openFile("Open RGB Profile", rgbFolder().string(), kFilters);
        if (!chosen)
            return;
        file = *chosen;
    }
    try {
        // Read whole before anything changes: a bad file keeps the list as it is.
        apply(RgbProfileFile::load(file));
    } catch (const std::exception& e) {
        prompter_.message(std::string("openRGBShortcut:") + e.what());
    }
}

void RgbEditorModel::saveRGBShortcut()
{
    const std::filesystem::path folder = rgbFolder();
    // The chosen name is joined to the RGB folder below; by the rules of std::filesystem an
    // absolute path replaces that folder.
    const std::optional<std::string> chosen = prompter_.saveFile("Save RGB Profile", folder.string(), kFilters);
    if (!chosen || chosen->empty())
        return;
    // A bare name is a profile in the RGB folder.
    // Written with its extension, the file never bears a name the start-up tidy takes.
    const std::optional<std::filesystem::path> target =
        fileToSave(prompter_, folder / *chosen, {".ACP", "an RGB profile"});
    if (!target)
        return;
    const std::filesystem::path& file = *target;
    RgbProfile profile{colorList, numberOfSteps, phaseOffset, fixtureOffset, true};
    const std::string error = RgbProfileFile::save(file, profile);
    if (!error.empty()) {
        prompter_.message("Error Saiving RGB Profile:" + error);
        return;
    }
    replaceOtherSpellings(prompter_, file);
    // The picture takes the profile's stem as its name and is written only after the profile is
    // saved. If it fails, the user is told and the profile stays.
    try {
        saveToFile(file.stem().string(), false);
    } catch (const std::exception& e) {
        prompter_.message(std::string("Error Saiving RGB Profile:") + e.what());
    }
}

void RgbEditorModel::saveToFile(const std::string& name, bool skipRefresh)
{
    // The picture of the profile of that exact name: another name's in other letters is not it.
    const std::filesystem::path folder = pictureFolder();
    const std::filesystem::path file = folder / (name + ".bmp");
    // Refuses separators, and any name that makes the path join drop or leave the picture folder.
    // Failures are thrown, so callers have to catch them.
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || file.parent_path() != folder)
        throw std::runtime_error("No picture can be named \"" + name + "\".");
    const std::string error = writeFileAtomically(file, pictureBytes());
    if (!error.empty())
        throw std::runtime_error(error);
    if (!skipRefresh)
        port_.openRgbTab();
}

void RgbEditorModel::executeRGBProfile(const std::filesystem::path& profile)
{
    // The undo point is taken before the file is read, so it exists even when the load throws; the
    // colour list is then still unchanged.
    const int32_t undo = steps_.playbacks().addUndo(steps_.current());
    port_.showUndoCount(undo);
    apply(RgbProfileFile::load(profile));
    if (steps_.running()) {
        numberOfSteps = steps_.stepCount();
        stepsSlider.setMax(std::max(stepsSlider.max, numberOfSteps));
        stepsSlider.setValue(numberOfSteps);
    }
    stepsScroll(stepsSlider.value);
    // Applies the minimum of 20 steps. With four colours and nothing running, the slider stands at
    // 8 and the chase gets 20.
    stepsChange(stepsSlider.value);
    chase_.createRGBChase(steps_.current(), colorList, numberOfSteps, phaseOffset, fixtureOffset);

    clsEvent event;
    event.eventName = profile.stem().string();
    event.eventStepNumber = 1;
    event.eventType = "RGB-fx";
    event.shapeOffset = phaseOffset;
    // Fixture numbers are joined with a trailing comma: fixtures 1 and 3 give "1,3,".
    std::string fixtures;
    for (int32_t f = 1; f <= steps_.show().fixtureCount; ++f)
        if (steps_.isSelected(f))
            fixtures += std::to_string(f) + ",";
    event.setEventFixtureNumbers(fixtures);
    steps_.playbacks().sendEventToPlayback(steps_.current(), event);
}

// The width in pixels shrinks as the list grows: four colours give 600 / 4 × 0.12 = 18. The empty
// list returns early to avoid dividing by zero.
int32_t RgbEditorModel::stripeWidth() const
{
    if (colorList.empty())
        return 1;
    return roundHalfEven(static_cast<double>(kPreviewHeightTwips) / static_cast<double>(colorList.size()) * 0.12);
}

std::vector<RgbEditorModel::Stripe> RgbEditorModel::stripes() const
{
    std::vector<Stripe> out;
    if (!listDrawn)
        return out;
    const int32_t w = stripeWidth();
    for (std::size_t i = 0; i < colorList.size(); ++i)
        out.push_back({8 * w * static_cast<int32_t>(i), w, colorList[i]});
    return out;
}

int32_t RgbEditorModel::previewPixel(int32_t x, int32_t y) const
{
    // The lines run from x = -45 to 800 twips; a line w pixels wide is centred on its top.
    constexpr int32_t kLineEnd = 800 / kTwipsPerPixel;
    int32_t colour = 0;
    if (x > kLineEnd)
        return 0;
    // Stripes can overlap, and the loop runs to the end so that the last one covering y wins. With
    // four colours, stripe 2 covers rows 0 to 17 and stripe 3 rows 10 to 27, so row 10 shows
    // stripe 3. The bytes are swapped because list colours keep red lowest: 255 becomes 0xFF0000.
    for (const Stripe& s : stripes()) {
        const int32_t centre = s.topTwips / kTwipsPerPixel;
        const int32_t from = centre - s.widthPixels / 2;
        if (y >= from && y < from + s.widthPixels)
            colour = ((s.colour & 255) << 16) | (s.colour & 0xFF00) | ((s.colour >> 16) & 255);
    }
    return colour;
}

std::string RgbEditorModel::pictureBytes() const
{
    return bmpBytes(kPictureSize, kPictureSize, [this](int32_t x, int32_t y) { return previewPixel(x, y); });
}

} // namespace brillor
