/*
 * Carries out the presses on the effect and media buttons by driving the playback, shape, RGB and
 * video services. Each press looks up its button first and does nothing when there is none. Shape
 * and media presses then work on the show's current playback, and the media press also writes a
 * step command next to what it sends to the video window. An exception is caught and told to the
 * operator, but steps already done are not undone.
 */
#include "engine/palettes/EffectPresses.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/VbNumbers.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/palettes/PaletteController.h"
#include "engine/palettes/PaletteFolders.h"
#include "engine/palettes/RgbEditorService.h"
#include "engine/palettes/ShapeControls.h"
#include "engine/palettes/ShapeGeneratorService.h"
#include "engine/show/PreferencesServices.h"
#include "engine/show/ShowContext.h"
#include "engine/show/clsEvent.h"

#include <exception>

namespace brillor {

namespace {
constexpr const char* kPresetLayer = "preset";

const PresetButton* buttonAt(const PaletteController& palettes, int32_t index)
{
    // Index 0 and below count as no button even if the map holds such an entry. The pointer refers
    // into the map, so it must not be kept beyond the press.
    const auto it = palettes.buttons().find(index);
    return index <= 0 || it == palettes.buttons().end() ? nullptr : &it->second;
}
} // namespace

std::string EffectPresses::mediaStepCommand(const std::string& storedFile, const std::string& settings)
{
    // Commas separate the four fields and the settings use colons among themselves.
    // EncoderWheels::applyVideo relies on this: it keeps the first three fields and replaces the
    // fourth.
    return "8," + storedFile + ",100," + settings;
}

// A percentage of 50 gives 127.5, which rounds to the even 128.
int32_t EffectPresses::grandMasterOpacity(int32_t percent) { return roundHalfEven(percent / 100.0 * 255.0); }

std::string EffectPresses::selectedFixtureList() const
{
    std::string list;
    for (int32_t f = 1; f <= s_.ctx.show.fixtureCount; ++f)
        if (port_.isSelected(f))
            list += std::to_string(f) + ",";
    return list;
}

void EffectPresses::runRGBEffect(int32_t index)
{
    const PresetButton* button = buttonAt(palettes_, index);
    if (!button)
        return;
    try {
        // A button without a stored file falls back to the program's RGB folder, with the preset
        // name as the file name.
        rgb_->executeRGBProfile(button->file.empty() ? s_.ctx.programFolder / "RGB" / (button->presetName + ".ACP")
                                                     : button->file);
    } catch (const std::exception& e) {
        port_.tell(std::string("Error in Activate RGB:") + e.what());
    }
}

void EffectPresses::runShapeShortcut(int32_t index, bool append)
{
    const PresetButton* button = buttonAt(palettes_, index);
    if (!button)
        return;
    ShowState& show = s_.ctx.show;
    PlaybackOperations& pb = s_.playbacks;
    try {
        ShapeControls* controls = s_.shapeControls;
        // The controls take the pressed shape's values without building a shape of their own.
        if (controls) {
            controls->txtStepShift = std::to_string(port_.stepShift());
            controls->sizeX = controls->sizeY = 255;
        }
        const std::string name = trimBlanks(button->presetName);
        const std::filesystem::path file =
            button->file.empty() ? s_.ctx.programFolder / "Shapes" / (name + ".ASH") : button->file;
        // Its own message says when nothing is selected; the event and the play still follow.
        s_.shapes.ShapeGenerator(append, false, file, 0, 0, 0, 0, true);
        // Taken after the shape is written; the fade, the event and the step count below share
        // this one number, while the final play reads the current playback again.
        const int32_t playback = show.currentPlayback;
        pb.fadeFromCurrent(playback, pb.getChaserFlag(playback) ? -1 : 1);
        clsEvent event;
        event.eventName = "@" + name;
        event.eventStepNumber = 1;
        event.eventType = "m-fx";
        event.fixtureOffset = 1;
        event.setEventFixtureNumbers(selectedFixtureList());
        pb.sendEventToPlayback(playback, event);
        if (controls)
            controls->caption = event.eventName;
        // Counted only now, after ShapeGenerator, so that the end step reflects the steps as the
        // shape left them.
        s_.shapes.stepEnd = pb.getMaxSteps(playback);
        if (controls)
            controls->txtStepShift_Change(controls->txtStepShift);
        port_.play(show.currentPlayback);
    } catch (const std::exception& e) {
        port_.tell(std::string("Error in Activate Shape: ") + e.what());
    }
}

std::string EffectPresses::storedMediaFile(int32_t index) const
{
    const PresetButton* button = buttonAt(palettes_, index);
    if (!button || button->file.empty())
        return {};
    // Only the show folder's own name and the file name are kept, so the stored text does not
    // depend on where the program folder lies. The separators are backslashes written out by hand,
    // not taken from the path type.
    const std::filesystem::path show =
        PaletteFolders(s_.ctx.programFolder, s_.ctx.show.currentConfigurationFile).showFolder();
    return show.filename().string() + "\\Misc3\\" + button->file.filename().string();
}

void EffectPresses::writeStepCommand(const std::string& command, bool chaseFirst)
{
    PlaybackOperations& pb = s_.playbacks;
    const int32_t playback = s_.ctx.show.currentPlayback;
    if (pb.getChaserFlag(playback)) {
        // A running chase keeps the command in its first step.
        pb.setSceneStringLong(playback, command, chaseFirst ? 1 : 0);
        pb.setSceneStringLong(playback, command, chaseFirst ? 0 : 1);
    } else {
        pb.setSceneStringLong(playback, command, pb.returnCurrentStep(playback));
    }
}

void EffectPresses::mediaPress(int32_t index, bool picture)
{
    const PresetButton* button = buttonAt(palettes_, index);
    if (!button)
        return;
    try {
        const std::filesystem::path file = button->file;
        const std::string settings = port_.mediaSettings();
        const std::string command = mediaStepCommand(storedMediaFile(index), settings);
        VideoWindowService* video = s_.video;
        if (!picture) {
            // The label press loads the layer with empty settings, yet the command written to the
            // step still carries the encoder wheels' settings.
            if (video)
                video->setFileName(file, kPresetLayer, 1, std::string());
            writeStepCommand(command, true);
            if (video)
                video->updateTransperancy(kPresetLayer, 255);
            return;
        }
        const int32_t opacity = grandMasterOpacity(port_.grandMaster());
        int32_t number = 0;
        // The returned name picks the layer: a loaded sequence gets the file and the opacity on
        // its own layer, and an empty name sends the file to the preset layer.
        const std::string sequence = s_.playbacks.getCurrentSequence(s_.ctx.show.currentPlayback, number);
        if (video) {
            if (!sequence.empty()) {
                video->setFileName(file, sequence, 1, settings);
                video->updateTransperancy(sequence, opacity);
            } else {
                video->setFileName(file, kPresetLayer, 1, settings);
            }
        }
        writeStepCommand(command, false);
        // The preset layer takes the grand master's opacity in both cases, also when the file went
        // to a sequence's layer.
        if (video)
            video->updateTransperancy(kPresetLayer, opacity);
    } catch (const std::exception& e) {
        port_.tell(std::string("Error in Preset : ") + e.what());
    }
}

} // namespace brillor
