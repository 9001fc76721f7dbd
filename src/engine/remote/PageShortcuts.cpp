#include "engine/remote/PageShortcuts.h"

#include "engine/buttons/ButtonPageModel.h"
#include "engine/buttons/ButtonShortcuts.h"
#include "engine/buttons/PressEngine.h"
#include "engine/core/TextHelpers.h"

#include <cmath>

namespace brillor {

namespace {

// A value 0..127 as a level 0..100: (value + 1) * 100 / 127 rounded half away from zero,
// less 1. In whole numbers for the values a message carries (a controller's stream takes
// this path for every message).
int32_t midiLevel(int32_t value)
{
    if (value >= -1 && value <= 1000000)
        return (200 * (value + 1) + 127) / 254 - 1;
    return static_cast<int32_t>(std::lround((value + 1) * 100.0 / 127.0)) - 1;
}

// The presses' heights in twips: y 0 releases the group first, above 500 stacks.
constexpr float kKeyPress = 0;
constexpr float kKeyPressShift = 1200;
constexpr float kKeyRelease = 1600;
constexpr float kMidiPress = 600;

} // namespace

PageShortcuts::PageShortcuts(ButtonPageModel& model, PressEngine& press) : model_(model), press_(press)
{
    pressButton = [this](int32_t index, float y, bool midi) {
        press_.cmdSequence_MouseUp(index, 1, 0, 0, y, midi ? PressSource::Midi : PressSource::Keyboard);
    };
}
PageShortcuts::~PageShortcuts() = default;

inline int32_t PageShortcuts::buttonNamed(const std::string& name, int32_t& kept, uint64_t& keptView) const
{
    // Nothing on the page changed since it was last looked for: the same answer.
    if (keptView == model_.viewRevision()) [[likely]]
        return kept;
    return lookForButton(name, kept, keptView);
}

int32_t PageShortcuts::lookForButton(const std::string& name, int32_t& kept, uint64_t& keptView) const
{
    keptView = model_.viewRevision();
    const int32_t count = model_.currentPageButtonCount();
    if (kept >= 1 && kept <= count && model_.button(kept).name == name)
        return kept;
    kept = 0;
    for (int32_t i = 1; i <= count; ++i)
        if (model_.button(i).name == name) {
            kept = i;
            break;
        }
    return kept;
}

ShortcutFiles& PageShortcuts::files() const
{
    ShortcutFiles& files = model_.shortcutFiles();
    if (filesWatched_ != model_.shortcutFilesMade()) [[unlikely]] {
        filesWatched_ = model_.shortcutFilesMade();
        files.watch(watchShortcutFiles && watchShortcutFiles(files));
    }
    return files;
}

void PageShortcuts::shortcutFilesChanged()
{
    if (filesWatched_ != 0)
        model_.shortcutFiles().markChanged();
}

void PageShortcuts::shortcutFilesUnwatched()
{
    if (filesWatched_ != 0)
        model_.shortcutFiles().watch(false);
}

bool PageShortcuts::switchPage(const std::string& page)
{
    const auto& tabs = model_.tabs();
    for (std::size_t t = 0; t < tabs.size(); ++t) {
        if (tabs[t].name == page) {
            std::string error;
            model_.cmdPages_Click(static_cast<int32_t>(t + 1), &error);
            if (!error.empty() && report)
                report(error);
            return true;
        }
    }
    return false;
}

void PageShortcuts::cancelLongPress()
{
    press_.buttonHeld = false;
    press_.holdTicks = 0;
}

bool PageShortcuts::isPageKey(int32_t keyCode) const
{
    const auto key = KeyboardShortcutFile::keyText(keyCode);
    if (!key || model_.showFolder().empty())
        return false;
    const ShortcutFiles::Event event(files());
    const auto& keys = files().keys();
    return !keys.buttonFor(*key, model_.currentPage).empty() || !keys.pageFor(*key).empty();
}

void PageShortcuts::Form_KeyDown(int32_t keyCode, int32_t shift)
{
    const ShortcutFiles::Event event(files());
    const auto key = KeyboardShortcutFile::keyText(keyCode);
    const auto& keys = files().keys();
    const std::string button = key ? keys.buttonFor(*key, model_.currentPage) : std::string();
    const std::string page = key ? keys.pageFor(*key) : std::string();
    if (button.empty() && page.empty()) {
        if (deskKeyDown)
            deskKeyDown(keyCode, shift);
        return;
    }
    if (button.empty()) {
        switchPage(page);
        return;
    }
    const std::string trigger = keys.trigger(*key, button);
    if (!trigger.empty() && trigger != "1" && trigger != "0")
        return;
    for (int32_t i = 1; i <= model_.currentPageButtonCount(); ++i) {
        const PageButton& b = model_.button(i);
        if (b.name != button)
            continue;
        if (trigger == "0" && !b.tag.ends_with("off"))
            continue;
        pressButton(i, shift > 0 ? kKeyPressShift : kKeyPress, false);
        cancelLongPress();
        return;
    }
}

void PageShortcuts::Form_KeyUp(int32_t keyCode, int32_t shift)
{
    const ShortcutFiles::Event event(files());
    const auto key = KeyboardShortcutFile::keyText(keyCode);
    const auto& keys = files().keys();
    const std::string button = key ? keys.buttonFor(*key, model_.currentPage) : std::string();
    const std::string page = key ? keys.pageFor(*key) : std::string();
    if (button.empty() && page.empty()) {
        if (deskKeyUp)
            deskKeyUp(keyCode, shift);
        return;
    }
    if (button.empty() || keys.trigger(*key, button) != "0")
        return;
    for (int32_t i = 1; i <= model_.currentPageButtonCount(); ++i) {
        const PageButton& b = model_.button(i);
        if (b.name == button && b.tag.ends_with("on")) {
            pressButton(i, kKeyRelease, false);
            cancelLongPress();
            return;
        }
    }
}

void PageShortcuts::readNoteTarget(const ShortcutFiles& files, NoteTarget& target, int32_t note,
                                   int32_t channel) const
{
    // Several look-ups, one look at the disk.
    const ShortcutFiles::Event event(files);
    const std::string noteText = MidiShortcutFile::noteText(note, channel);
    const auto& notes = files.notes();
    target.button = notes.buttonFor(noteText, model_.currentPage);
    target.switchTo = notes.pageFor(noteText);
    target.channelMatches = std::to_string(channel) == notes.channel(noteText);
    target.trigger = target.button.empty() ? std::string() : notes.trigger(noteText, target.button);
    target.proportional = !target.button.empty() && notes.proportional(noteText, target.button) == "1";
    const std::size_t comma = target.button.find(',');
    target.panelKind = comma == std::string::npos ? std::string() : target.button.substr(0, comma);
    target.panelGroup = comma == std::string::npos ? 0 : leadingInt(std::string_view(target.button).substr(comma + 1));
    target.buttonIndex = 0;
    target.buttonView = 0;
    target.playback = {};
}

void PageShortcuts::targetsMayHaveChanged(uint64_t revision, uint64_t view)
{
    // The page's name is compared only when the page view changed.
    if (revision != targetsRevision_ || model_.currentPage != targetsPage_) {
        ++generation_;
        targetsRevision_ = revision;
        targetsPage_ = model_.currentPage;
    }
    targetsView_ = view;
}

PageShortcuts::NoteTarget& PageShortcuts::readTarget(const ShortcutFiles& files, int32_t note, int32_t channel)
{
    if (note < 0 || note >= kMidiNotes || channel < 1 || channel > kMidiChannelCodes) {
        readNoteTarget(files, looseTarget_, note, channel);
        return looseTarget_;
    }
    std::unique_ptr<TargetRow>& row = targetRows_[static_cast<std::size_t>(channel - 1)];
    if (!row)
        row = std::make_unique<TargetRow>();
    std::unique_ptr<NoteTarget>& slot = (*row)[static_cast<std::size_t>(note)];
    if (!slot)
        slot = std::make_unique<NoteTarget>();
    NoteTarget& target = *slot;
    if (target.generation != generation_) {
        readNoteTarget(files, target, note, channel);
        target.generation = generation_;
    }
    return target;
}

inline PageShortcuts::NoteTarget& PageShortcuts::noteTarget(const ShortcutFiles& files, int32_t note, int32_t channel)
{
    // Any change of the file (read again, set, erased, a failed save) raises its revision;
    // a new show makes new files, whose revisions are new numbers as well.
    const uint64_t revision = files.notes().revision();
    const uint64_t view = model_.viewRevision();
    if (revision != targetsRevision_ || view != targetsView_) [[unlikely]]
        targetsMayHaveChanged(revision, view);
    if (note >= 0 && note < kMidiNotes && channel >= 1 && channel <= kMidiChannelCodes) [[likely]] {
        if (const TargetRow* row = targetRows_[static_cast<std::size_t>(channel - 1)].get()) {
            NoteTarget* target = (*row)[static_cast<std::size_t>(note)].get();
            if (target && target->generation == generation_)
                return *target;
        }
    }
    return readTarget(files, note, channel);
}

bool PageShortcuts::recieveMidiNote(const std::string& note, const std::string& channel, const std::string& velocity)
{
    return recieveMidiNote(MidiNote{leadingInt(note), leadingInt(channel), leadingInt(velocity)});
}

namespace {
// A wing key or a controller presses a stopped button when above 1 and releases a running
// one at 0.
inline bool pressesLikeAController(const std::string& tag, int32_t value)
{
    return (!tag.ends_with("on") && value > 1) || (value == 0 && !tag.ends_with("off"));
}
} // namespace

inline void PageShortcuts::dimRunningButton(NoteTarget& target, int32_t level)
{
    const int32_t playback = model_.getButtonPlayback(target.button, target.playback);
    if (playback != 0) [[likely]]
        setDimmerValue(level, playback, target.proportional);
}

[[gnu::always_inline]] inline bool PageShortcuts::controllerOnButton(NoteTarget& target, int32_t value)
{
    bool consumed = false;
    if (const int32_t i = buttonNamed(target.button, target.buttonIndex, target.buttonView); i > 0) [[likely]] {
        // A stream presses once (its first value, or 0 on a running button); the rest dims.
        if (pressesLikeAController(model_.buttons()[static_cast<std::size_t>(i - 1)].tag, value)) [[unlikely]] {
            pressButton(i, kMidiPress, true);
            consumed = true;
        } else {
            cancelLongPress();
        }
    }
    if (setDimmerValue) [[likely]]
        dimRunningButton(target, midiLevel(value));
    return consumed;
}

bool PageShortcuts::recieveMidiNote(const MidiNote& message)
{
    // A controller's stream: the wing's shift key and strip faders and programming mode
    // leave channel codes from 33 up alone, so a controller that names a button (and no
    // panel element) takes the steps below that apply to it, and only those.
    if (message.channel >= 33 && message.note != 47) {
        // The same control as before, and nothing its look-ups depend on changed since.
        if (laneEpoch_ == LookupEpoch::now() && laneKey_ == laneKey(message)) [[likely]]
            return controllerOnButton(*laneTarget_, message.velocity);
        return controllerLookingUp(message);
    }
    return steps(files(), message);
}

bool PageShortcuts::controllerLookingUp(const MidiNote& message)
{
    // One look at the disk (none while a watcher tells of changes) by the revision check;
    // the file is read only when a note's target is read again.
    const ShortcutFiles& files = this->files();
    NoteTarget& target = noteTarget(files, message.note, message.channel);
    laneEpoch_ = 0;
    if (!target.channelMatches)
        return false;
    if (target.button.empty() || !target.panelKind.empty())
        return steps(files, message);
    // Kept for the next message when the file is watched (else each message looks at the
    // disk) and the target is one of the kept ones; whatever the press below changes
    // raises the count again.
    if (files.notes().watched() && &target != &looseTarget_) {
        laneEpoch_ = LookupEpoch::now();
        laneKey_ = laneKey(message);
        laneTarget_ = &target;
    }
    return controllerOnButton(target, message.velocity);
}

// Apart from the controller's lane: its frame would weigh on every message of a stream.
[[gnu::noinline]] bool PageShortcuts::steps(const ShortcutFiles& files, const MidiNote& message)
{
    const bool wing = wingInUse && wingInUse();
    const int32_t noteNumber = message.note;
    int32_t channel = message.channel;
    int32_t value = message.velocity;

    // 1. The wing's shift key turns channel 1 into channel 2.
    if (noteNumber == 47)
        *wingShiftPressed = value > 0;
    if (*wingShiftPressed && channel == 1)
        channel = 2;

    // 2. The wing's strip faders send notes on channel 1; they act as controllers.
    if (channel == 1 && wing && ButtonShortcuts::isWingFaderNote(noteNumber)) {
        if (wingFader)
            wingFader(std::to_string(noteNumber), "1", std::to_string(value));
        channel = 33;
        if (value > 0)
            value = 127;
    }

    // 3./4. The note's entries; a note without its channel is passed on.
    NoteTarget& target = noteTarget(files, noteNumber, channel);
    if (!target.channelMatches)
        return false;
    const std::string& button = target.button;
    const int32_t channelCode = channel;

    // 5. 0 for 0, 49 for 63, 100 for 127.
    const int32_t level = midiLevel(value);

    // 6. Page switch.
    if (button.empty() && !target.switchTo.empty() && switchPage(target.switchTo))
        return true;

    bool consumed = false;
    const bool wingButton = wing && noteNumber >= 16 && noteNumber <= 96 && channelCode <= 2;
    // 7. Button press: notes only outside programming mode, controllers always.
    const bool programming = programmingMode && programmingMode();
    if (channelCode >= 33 || (!button.empty() && !programming)) {
        if (const int32_t i = buttonNamed(button, target.buttonIndex, target.buttonView); i > 0) {
            const PageButton& b = model_.button(i);
            bool pressIt = false;
            if (wingButton || channelCode >= 33)
                pressIt = pressesLikeAController(b.tag, value);
            else
                pressIt = value > 1 || target.trigger == "0";
            if (pressIt) {
                pressButton(i, kMidiPress, true);
                consumed = true;
            } else {
                cancelLongPress();
            }
        }
    }

    // 8. Dimmer of the button's running playback.
    if (!button.empty() && setDimmerValue && (channelCode > 32 || wingButton))
        dimRunningButton(target, level);

    // 9. Group Submaster panel elements, by their stored names.
    if (!target.panelKind.empty() && panelElement) {
        const std::string& kind = target.panelKind;
        const int32_t group = target.panelGroup;
        int32_t& x = lastControlValue;
        if (kind == "Sub" || kind == "GrandMMAASSTTEERR")
            return panelElement(kind, group, level) || consumed;
        if (kind == "BumpP" || kind == "BlackOOUUTT" || kind == "GO" || kind == "Fwd" || kind == "Bwd") {
            if (value > x + 3) {
                if (kind == "Fwd" || kind == "Bwd")
                    x = value;
                return panelElement(kind, group, level) || consumed;
            }
            if (value < x - 3)
                x = value;
        }
    }
    return consumed;
}

} // namespace brillor
