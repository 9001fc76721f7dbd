/*
 * Turns a press on a preset button into a list of steps and carries them out. plan picks the steps
 * and their order from its arguments alone; run then executes them in that order through the
 * palette controller, the port, the offset editor and the playbacks. The press methods store the
 * menu's target file and index before running the steps, so that a menu popped by a step finds
 * them. The release methods put the outline back to grey and refresh the wheels. Button 0 stands
 * for Create New, and mouse button 1 is the one that applies a preset.
 */
#include "engine/palettes/PresetPresses.h"

#include "engine/core/BinaryIo.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/palettes/OffsetEditor.h"
#include "engine/palettes/PaletteController.h"
#include "engine/palettes/PaletteFolders.h"
#include "engine/palettes/PresetWriter.h"
#include "engine/show/ShowContext.h"
#include "engine/show/clsPalettePreset.h"

#include <algorithm>

namespace brillor {

namespace {
constexpr int32_t kOutlineWhite = 0xFFFFFF;

using A = PresetPressAction;

// These four builders fill in the fields their action uses and leave the rest neutral, so run can
// read a step without checking which builder made it.
PressStep step(PresetPressAction action) { return PressStep{action, PaletteMenu::None, false, AliasText::None, {}}; }
PressStep menu(PaletteMenu m) { return PressStep{A::PopMenu, m, false, AliasText::None, {}}; }
PressStep alias(AliasText text, std::string kind) { return PressStep{A::Alias, PaletteMenu::None, false, text, std::move(kind)}; }
// The flag's meaning depends on the action: for SelectGroup and RunShape it tells whether shift
// was held, for ExecutePreset whether the press came from the label.
PressStep flagged(PresetPressAction action, bool flag) { return PressStep{action, PaletteMenu::None, flag, AliasText::None, {}}; }

// Steps for a press on a button's label. Mouse buttons other than 1 are treated as the menu button
// here, unlike in picturePlan, which asks for button 2.
std::vector<PressStep> labelPlan(PaletteTabButton tab, int32_t index, int32_t button, int32_t shift)
{
    // Returns before AddUndo, so creating a preset records no undo from here.
    if (index == 0)
        return {step(A::CreateNew)};
    // The undo comes first, ahead of the steps that change the playback. It is added for a menu
    // press as well.
    std::vector<PressStep> s{step(A::AddUndo)};
    const bool left = button == 1;
    switch (tab) {
    case PaletteTabButton::Groups:
        // Yellow replaces white after the selection and remains, since the release methods don't
        // grey the outline on the Groups tab.
        if (left)
            s.insert(s.end(), {step(A::FrameWhite), flagged(A::SelectGroup, shift != 0), step(A::FrameYellow)});
        else
            s.push_back(menu(PaletteMenu::Groups));
        break;
    case PaletteTabButton::Movements:
        // The offset editor is set up before the shape runs, and the playback is named before it
        // is filled.
        if (left)
            s.insert(s.end(), {step(A::FrameWhite), step(A::WizardDoneIfActive), step(A::ShapeOffsetEditor),
                               alias(AliasText::Shapes, "shape"), flagged(A::RunShape, shift != 0)});
        else
            s.push_back(menu(PaletteMenu::Shapes));
        break;
    case PaletteTabButton::Rgb:
        if (left)
            s.insert(s.end(), {step(A::FrameWhite), step(A::WizardDoneIfActive), alias(AliasText::Rgb, "rgb-fx"),
                               step(A::RunRgb)});
        else
            s.push_back(menu(PaletteMenu::Rgb));
        break;
    case PaletteTabButton::Video:
        if (left)
            s.push_back(step(A::MediaLabel));
        else
            s.insert(s.end(), {step(A::MediaMenuTarget), menu(PaletteMenu::Video)});
        // The media file must be stored before the menu opens, because labelPress has already put
        // the ordinary preset file there.
        break;
    case PaletteTabButton::Live: s.push_back(step(A::ClearLive)); break;
    default:
        // Placed before the test of the mouse button, so the offset editor also follows a menu
        // press.
        s.push_back(step(A::PresetOffsetEditor));
        if (left)
            s.insert(s.end(), {step(A::FrameWhite), alias(AliasText::Tag, ""), flagged(A::ExecutePreset, true),
                               step(A::PressRecordLive)});
        else
            s.push_back(menu(PaletteMenu::Preset));
        break;
    }
    return s;
}

// Steps for a press on a button's picture. No undo is added on this path, and aliases come from
// the button's caption instead of the preset's file name.
std::vector<PressStep> picturePlan(PaletteTabButton tab, int32_t index, int32_t button, int32_t shift)
{
    std::vector<PressStep> s;
    if (index >= 1 && button == 1) {
        s.push_back(step(A::FrameWhite));
        switch (tab) {
        case PaletteTabButton::Rgb:
            s.insert(s.end(), {step(A::WizardDoneIfActive), alias(AliasText::Caption, "rgb-fx"), step(A::RunRgb)});
            break;
        case PaletteTabButton::Movements:
            // The wizard is ended after the shape has run and without asking whether it is active,
            // whereas the label path ends an active one beforehand.
            s.insert(s.end(), {step(A::ShapeOffsetEditor), alias(AliasText::Caption, "shape"),
                               flagged(A::RunShape, shift != 0), step(A::WizardDone)});
            break;
        case PaletteTabButton::Live: s.push_back(step(A::ClearLive)); break;
        case PaletteTabButton::Video: s.push_back(step(A::MediaPicture)); break;
        default:
            s.insert(s.end(), {alias(AliasText::Caption, ""), flagged(A::ExecutePreset, false), step(A::PressRecordLive)});
            break;
        }
        return s;
    }
    // Button 2 pops the tab's menu; on Live and Groups the picture has none.
    if (button == 2) {
        switch (tab) {
        case PaletteTabButton::Movements: s.push_back(menu(PaletteMenu::Shapes)); break;
        case PaletteTabButton::Rgb: s.push_back(menu(PaletteMenu::Rgb)); break;
        case PaletteTabButton::Video: s.insert(s.end(), {step(A::MediaMenuTarget), menu(PaletteMenu::Video)}); break;
        case PaletteTabButton::Live:
        case PaletteTabButton::Groups: break;
        default: s.push_back(menu(PaletteMenu::Preset)); break;
        }
    }
    // The first branch requires index 1 or more, so Create New is reached here whichever mouse
    // button was used.
    if (index == 0)
        s.push_back(step(A::CreateNew));
    return s;
}
} // namespace

std::vector<PressStep> PresetPresses::plan(PaletteTabButton tab, PresetPressSource source, int32_t index, int32_t button,
                                           int32_t shift, bool fromWing)
{
    std::vector<PressStep> s = source == PresetPressSource::Label ? labelPlan(tab, index, button, shift)
                                                            : picturePlan(tab, index, button, shift);
    // A press from the wing must not open a menu on the screen. MediaMenuTarget goes too, as it
    // only prepares the menu's target.
    if (fromWing)
        s.erase(std::remove_if(s.begin(), s.end(),
                               [](const PressStep& p) {
                                   return p.action == A::PopMenu || p.action == A::MediaMenuTarget;
                               }),
                s.end());
    return s;
}

// Finds the file behind a button: the one it was read from if recorded, else the path its preset
// name gives in the current type's folder. An unknown button or an empty name gives an empty path.
std::filesystem::path PresetPresses::presetFileOf(int32_t index) const
{
    const auto it = palettes_.buttons().find(index);
    if (it != palettes_.buttons().end() && !it->second.file.empty())
        return it->second.file;
    // A button read from no file (Create New): the preset its name gives.
    ShowContext& ctx = palettes_.services().ctx;
    const std::string name = it == palettes_.buttons().end() ? std::string() : it->second.presetName;
    if (name.empty())
        return {};
    return PaletteFolders(ctx.programFolder, ctx.show.currentConfigurationFile)
        .presetFile(palettes_.myPaletteCls().currentTypeName, presetFileName(name));
}

// The file's base name wins over the button's stored name, so a button read from "Red.USF" answers
// "Red". The stored name serves only when no file path results.
std::string PresetPresses::presetNameOf(int32_t index) const
{
    const std::filesystem::path file = presetFileOf(index);
    if (!file.empty())
        return file.stem().string();
    const auto it = palettes_.buttons().find(index);
    return it == palettes_.buttons().end() ? std::string() : it->second.presetName;
}

// The picture path needs a visible picture and a hidden label. A button with both shown, or one
// not in the map, takes the label path.
void PresetPresses::press(int32_t index, int32_t button, int32_t shift)
{
    const auto it = palettes_.buttons().find(index);
    if (it != palettes_.buttons().end() && it->second.pictureVisible && !it->second.labelVisible)
        picturePress(index, button, shift);
    else
        labelPress(index, button, shift);
}

void PresetPresses::release(int32_t index, int32_t button)
{
    // The same test as in press, made again on the visibility at release time, so the two
    // conditions must be kept alike.
    const auto it = palettes_.buttons().find(index);
    if (it != palettes_.buttons().end() && it->second.pictureVisible && !it->second.labelVisible)
        pictureRelease(index, button);
    else
        labelRelease(index, button);
}

void PresetPresses::labelPress(int32_t index, int32_t button, int32_t shift, bool fromWing)
{
    const std::optional<PaletteTabButton> tab = palettes_.activeTab();
    if (!tab)
        return;
    // Stored ahead of the steps, since PopMenu may use the target and MediaMenuTarget may replace
    // the file.
    menuPresetFile_ = presetFileOf(index);
    menuPresetIndex_ = index;
    palettes_.endPresetMove();
    try {
        run(plan(*tab, PresetPressSource::Label, index, button, shift, fromWing), PresetPressSource::Label, index, shift);
    } catch (const std::exception& e) {
        // A standard exception drops the remaining steps but not the effects of those already
        // done; changed is still raised afterwards so the view shows the resulting state.
        tell(std::string("Error in Preset : ") + e.what());
    }
    palettes_.changed.raise();
}

void PresetPresses::wingPress(int32_t index, bool picture, const Log& log)
{
    // Only the address of the caller's log is kept, so it has to be cleared on both ways out. A
    // pointer left behind would send later messages to a log that may no longer exist.
    wingLog_ = &log;
    try {
        // The wing has no shift and no second button: its presses count as mouse button 1 with
        // shift 0.
        if (picture)
            picturePress(index, 1, 0, true);
        else
            labelPress(index, 1, 0, true);
    } catch (...) {
        wingLog_ = nullptr;
        throw;
    }
    wingLog_ = nullptr;
}

void PresetPresses::tell(const std::string& message)
{
    // During a wing press messages go to that log instead of to the port.
    if (wingLog_)
        (*wingLog_)(message);
    else
        port_.tell(message);
}

void PresetPresses::createNew(PaletteTabButton tab)
{
    PalettePeers& ports = palettes_.ports();
    switch (tab) {
    case PaletteTabButton::Live: ports.groupsLive->pressLiveSwitch(); break;
    case PaletteTabButton::Movements: ports.effectTabs->openMovementEffectTool(); break;
    case PaletteTabButton::Video: ports.effectTabs->copyInMediaFiles(); break;
    // Tabs without a creation action of their own are left to the port.
    default: port_.createNew(tab); break;
    }
}

// Works like labelPress, but does not end a preset move and lets an exception through to the
// caller, in which case changed is not raised.
void PresetPresses::picturePress(int32_t index, int32_t button, int32_t shift, bool fromWing)
{
    const std::optional<PaletteTabButton> tab = palettes_.activeTab();
    if (!tab)
        return;
    // On the Movements tab the menu works on a shape file, which effectTabs supplies.
    menuPresetFile_ = *tab == PaletteTabButton::Movements ? palettes_.ports().effectTabs->shapeFile(index) : presetFileOf(index);
    menuPresetIndex_ = index;
    run(plan(*tab, PresetPressSource::Picture, index, button, shift, fromWing), PresetPressSource::Picture, index, shift);
    palettes_.changed.raise();
}

// The live level of the tab's channel on the first selected fixture that has it.
namespace {
std::optional<int32_t> liveLevelOf(const ShowState& show, const PalettePresetsPort& selection,
                                   const std::string& channelName)
{
    // Fixtures count from 1. The size check guards against a count larger than the list.
    for (int32_t f = 1; f <= show.fixtureCount && static_cast<std::size_t>(f) < show.fixtures.size(); ++f) {
        if (!selection.isSelected(f))
            continue;
        const PlacedFixture& placed = show.fixtures[static_cast<std::size_t>(f)];
        // A negative type becomes a huge index in the cast and is rejected by the size check.
        const auto type = static_cast<std::size_t>(placed.fixtureType);
        if (type >= show.fixtureTypes.size() || !show.fixtureTypes[type])
            continue;
        for (int32_t c = 1; c <= show.fixtureTypes[type]->ChannelsUsed; ++c) {
            // Channels count from 1 within a fixture: start channel 21 and c 3 give 23.
            const int32_t a = placed.fixtureStartChannel + c - 1;
            if (!show.validChannel(a))
                continue;
            const std::string name = trimBlanks(show.channelFunction[static_cast<std::size_t>(a)]);
            // Blank function names are passed over, so an empty channelName finds no level. The
            // comparison respects letter case, and a selected fixture lacking the channel just
            // hands the search to the next one.
            if (!name.empty() && name == channelName)
                return show.dmxLevels[static_cast<std::size_t>(a)];
        }
    }
    return std::nullopt;
}
} // namespace

// Carries out a plan step by step. Most playback steps are skipped when there is no
// PlaybackOperations, while the other steps still run.
void PresetPresses::run(const std::vector<PressStep>& steps, PresetPressSource source, int32_t index, int32_t shift)
{
    PaletteServices& s = palettes_.services();
    ShowState& show = s.ctx.show;
    PlaybackOperations* pb = s.playbacks;
    const auto it = palettes_.buttons().find(index);
    // Points into the palette's own map, so it is usable only as long as the entry stays there;
    // null when the index has no button, which is why its uses below have a fallback.
    const PresetButton* button = it == palettes_.buttons().end() ? nullptr : &it->second;
    // Read once, so the steps that depend on it see the same tab even if one of them switches
    // tabs.
    const PaletteTabButton tab = palettes_.activeTab().value_or(PaletteTabButton::Color);
    for (const PressStep& p : steps) {
        switch (p.action) {
        case A::CreateNew: createNew(tab); break;
        case A::AddUndo:
            if (pb)
                palettes_.setUndoCount(pb->addUndo(show.currentPlayback));
            break;
        case A::FrameWhite: palettes_.setFrameColour(index, kOutlineWhite); break;
        case A::FrameYellow: palettes_.setFrameColour(index, kOutlineYellow); break;
        case A::SelectGroup: port_.selectGroup(index, p.flag); break;
        case A::WizardDone: port_.wizardDone(); break;
        case A::WizardDoneIfActive:
            if (port_.wizardActive())
                port_.wizardDone();
            break;
        case A::PresetOffsetEditor: {
            std::string name = presetNameOf(index);
            std::optional<clsMinMax> range;
            range = port_.mouseWheelProperties(name);
            const std::vector<std::string>& channels = palettes_.presetChannelNames();
            // Only entry 1 is looked up. With fewer than two names the channel is empty and
            // liveLevelOf answers none.
            const std::string channel = channels.size() > 1 ? channels[1] : std::string();
            editor_.showPresetOffsetEditor(index, tab == PaletteTabButton::Position,
                                           button ? button->label : TwipRect{}, name, range,
                                           liveLevelOf(show, s.ports.presets, channel));
            break;
        }
        case A::ShapeOffsetEditor: {
            const std::filesystem::path file = palettes_.ports().effectTabs->shapeFile(index);
            const std::string error =
                editor_.showShapeOffsetEditor(index, button ? button->picture : TwipRect{}, file);
            // A failure is told, yet the loop goes on, so the naming and running steps that follow
            // are still carried out. Only a file the editor accepted becomes the last dialog path.
            if (!error.empty())
                tell(error);
            else
                show.lastDialogPath = file.string();
            break;
        }
        case A::Alias: {
            if (!pb)
                break;
            std::string text;
            switch (p.alias) {
            case AliasText::Tag: text = presetNameOf(index); break;
            case AliasText::Caption: text = button ? button->caption : std::string(); break;
            case AliasText::Shapes: text = "Shapes"; break;
            case AliasText::Rgb: text = "RGB"; break;
            case AliasText::None: break;
            }
            // An empty kind stands for the active palette type, which is how the ordinary preset
            // tabs name the playback.
            nameLivePlayback(text, p.kind.empty() ? palettes_.activePaletteType() : p.kind);
            break;
        }
        case A::ExecutePreset: {
            std::string name = presetNameOf(index);
            // The level -1 is what PresetMenuModel also passes when it applies a preset without a
            // replacement level.
            s.ports.presets.executePreset(name, -1, p.flag);
            break;
        }
        case A::PressRecordLive:
            if (pb)
                pb->registry().pressRecordInLiveMode(show.currentPlayback);
            break;
        case A::RunShape: palettes_.ports().effectTabs->runShapeShortcut(index, p.flag); break;
        case A::RunRgb: palettes_.ports().effectTabs->runRGBEffect(index); break;
        case A::MediaLabel: palettes_.ports().effectTabs->mediaPress(index, false); break;
        case A::MediaPicture: palettes_.ports().effectTabs->mediaPress(index, true); break;
        case A::ClearLive: palettes_.ports().groupsLive->clearLivePreset(index); break;
        case A::MediaMenuTarget:
            // Overrides the file stored by the press method, for the PopMenu step that follows.
            menuPresetFile_ = palettes_.ports().effectTabs->mediaFile(index);
            break;
        case A::PopMenu: port_.popMenu(p.menu, index); break;
        }
    }
    (void)source;
    (void)shift;
}

void PresetPresses::nameLivePlayback(const std::string& text, const std::string& kind)
{
    PaletteServices& s = palettes_.services();
    if (!s.playbacks)
        return;
    // The number passes through a wider local and is written back after the call, so a change the
    // registry makes to it reaches the show.
    int32_t playback = s.ctx.show.currentPlayback;
    s.playbacks->registry().setPlaybackAlias(text, playback, kind);
    s.ctx.show.currentPlayback = static_cast<int16_t>(playback);
}

void PresetPresses::stepShiftChange(int32_t value)
{
    // The index comes from the editor's shape box, that is the shape being edited, not from the
    // last press.
    const int32_t index = editor_.shapeBox().index;
    const std::string error = editor_.changeStepShift(value, palettes_.services().ctx.desk.shapeFixtureOffset);
    // On failure the shape is neither renamed nor run again.
    if (!error.empty()) {
        tell(error);
        return;
    }
    const auto it = palettes_.buttons().find(index);
    nameLivePlayback(it == palettes_.buttons().end() ? std::string() : it->second.caption, "shape");
    // Runs the shape again once the new shift has been accepted, with the flag false as for a
    // press without shift.
    palettes_.ports().effectTabs->runShapeShortcut(index, false);
    port_.wizardDone();
}

void PresetPresses::afterRelease(bool wheels, bool assign)
{
    if (wheels) {
        // The channels have to be assigned before the values are fetched, since the values belong
        // to the assigned channels; showing the wheels comes last.
        if (assign) {
            palettes_.ports().wheels->assignEncoderWheelChannels();
            palettes_.ports().wheels->setWheelValuesFromValuemem();
        }
        palettes_.ports().wheels->showEncoderWheels(true);
    }
    palettes_.changed.raise();
}

void PresetPresses::pictureRelease(int32_t index, int32_t button)
{
    const bool groups = palettes_.isTabActive(PaletteTabButton::Groups);
    // Grey must come before the update below, which outlines recorded presets in cyan; the other
    // way round grey would paint over it.
    if (!groups && button == 1)
        palettes_.setFrameColour(index, kOutlineGrey);
    palettes_.updateCurrentActivePalettePreset();
    palettes_.drawPresetLabels();
    // On the Video tab the wheels are shown again but keep their assignment and values.
    afterRelease(!groups && button == 1, !palettes_.isTabActive(PaletteTabButton::Video));
}

void PresetPresses::labelRelease(int32_t index, int32_t button)
{
    // Leaves without raising changed, since nothing was altered.
    if (palettes_.isTabActive(PaletteTabButton::Groups) || button != 1 || !palettes_.buttons().count(index))
        return;
    palettes_.setFrameColour(index, kOutlineGrey);
    palettes_.drawPresetLabels();
    afterRelease(true, true);
}

// Takes back one step of the current playback and answers the undo count that is left, or 0
// without playbacks.
int32_t PresetPresses::undoClick()
{
    PaletteServices& s = palettes_.services();
    if (!s.playbacks)
        return 0;
    ShowState& show = s.ctx.show;
    const int32_t playback = show.currentPlayback;
    const int32_t left = s.playbacks->undo(playback);
    palettes_.setUndoCount(left);
    // The output follows the step at once: the playback's channels take its values again.
    const int32_t step = std::max(1, s.playbacks->returnCurrentStep(playback));
    // A playback without steps has no values to send, so the levels stay. Otherwise only channels
    // owned by this playback are rewritten, leaving those of other playbacks alone. The step is at
    // least 1, so a current step of 0 sends step 1.
    if (s.playbacks->getMaxSteps(playback) > 0)
        for (int32_t c = 1; c <= show.channelCount && static_cast<std::size_t>(c) < show.channelOwner.size(); ++c)
            if (show.channelOwner[static_cast<std::size_t>(c)] == playback)
                show.dmxLevels[static_cast<std::size_t>(c)] =
                    s.playbacks->sendChaserValueFromPlayback(c, step, playback);
    // Comes after the levels are rewritten, so that the wheels pick up the restored values.
    palettes_.ports().wheels->setWheelValuesFromValuemem();
    palettes_.ports().wheels->showEncoderWheels(true);
    palettes_.changed.raise();
    return left;
}

} // namespace brillor
