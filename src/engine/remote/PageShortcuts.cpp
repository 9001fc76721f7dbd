/*
 * Turns key presses and MIDI notes into button presses, page switches, dimmer levels and panel
 * actions, using the show's shortcut files. A key goes through Form_KeyDown and Form_KeyUp, and
 * one without an entry is handed on to the desk; a note goes through recieveMidiNote, which
 * adjusts its channel and value, looks up its target once and then works down the steps, answering
 * whether it was used. Look-ups go through files(), which settles whether the files are watched,
 * and a button is looked up for the page current at that moment.
 */
#include "engine/remote/PageShortcuts.h"

#include "engine/buttons/ButtonPageModel.h"
#include "engine/buttons/ButtonShortcuts.h"
#include "engine/buttons/PressEngine.h"
#include "engine/core/TextHelpers.h"

#include <cmath>

namespace brillor {

namespace {

// A value 0..127 as a level 0..100: (value + 1) * 100 / 127 rounded half away from zero,
// less 1, in whole numbers for the values a message carries.
int32_t midiLevel(int32_t value)
{
    // Up to a million, 200 times the value fits in 32 bits, and from -1 up the sum is not
    // negative, so the division rounds down. For 63: 200 * 64 + 127 = 12927, over 254 gives 50,
    // less 1 is 49.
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

PageShortcuts::PageShortcuts(ButtonPageModel& model, PressEngine& press, PageShortcutsPort& port)
    : model_(model), press_(press), port_(port)
{
}
PageShortcuts::~PageShortcuts() = default;

int32_t PageShortcuts::buttonNamed(const std::string& name) const
{
    for (int32_t i = 1; i <= model_.currentPageButtonCount(); ++i)
        if (model_.button(i).name == name)
            return i;
    return 0;
}

ShortcutFiles& PageShortcuts::files() const
{
    // Files of a new show: whether a change on disk will be told is asked once.
    ShortcutFiles& files = model_.shortcutFiles();
    // A different address shows that the model now holds another set of files; watchDecided
    // catches an undecided set at the same address.
    if (!files.watchDecided() || &files != watchAsked_) {
        watchAsked_ = &files;
        files.watch(port_.watchShortcutFiles(files));
    }
    return files;
}

void PageShortcuts::shortcutFilesChanged() { model_.shortcutFiles().markChanged(); }

void PageShortcuts::shortcutFilesUnwatched() { model_.shortcutFiles().watch(false); }

bool PageShortcuts::switchPage(const std::string& page)
{
    const auto& tabs = model_.tabs();
    for (std::size_t t = 0; t < tabs.size(); ++t) {
        if (tabs[t].name == page) {
            std::string error;
            model_.cmdPages_Click(static_cast<int32_t>(t + 1), &error);
            if (!error.empty())
                port_.report(error);
            // True even if the page reported an error: the name was found, so the shortcut counts
            // as used.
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
        port_.deskKeyDown(keyCode, shift);
        return;
    }
    // A button wins over a page when the key has both. From here on key holds a value, since
    // without one both names are empty.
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
        // With trigger 0 the key works as a pair: this presses a stopped button, and Form_KeyUp
        // presses the same button again if it is running.
        if (trigger == "0" && !b.tag.ends_with("off"))
            continue;
        port_.pressButton(i, shift > 0 ? kKeyPressShift : kKeyPress, false);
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
        port_.deskKeyUp(keyCode, shift);
        return;
    }
    // A key with an entry is kept from the desk on release as well, even when there is nothing to
    // do here.
    if (button.empty() || keys.trigger(*key, button) != "0")
        return;
    for (int32_t i = 1; i <= model_.currentPageButtonCount(); ++i) {
        const PageButton& b = model_.button(i);
        if (b.name == button && b.tag.ends_with("on")) {
            port_.pressButton(i, kKeyRelease, false);
            cancelLongPress();
            return;
        }
    }
}

PageShortcuts::NoteTarget PageShortcuts::readNoteTarget(const ShortcutFiles& files, int32_t note, int32_t channel) const
{
    // Several look-ups, one look at the disk.
    const ShortcutFiles::Event event(files);
    const std::string noteText = MidiShortcutFile::noteText(note, channel);
    const auto& notes = files.notes();
    NoteTarget target;
    target.button = notes.buttonFor(noteText, model_.currentPage);
    target.switchTo = notes.pageFor(noteText);
    target.channelMatches = std::to_string(channel) == notes.channel(noteText);
    target.trigger = target.button.empty() ? std::string() : notes.trigger(noteText, target.button);
    target.proportional = !target.button.empty() && notes.proportional(noteText, target.button) == "1";
    // A name with a comma is a panel element: "Sub,3" gives the kind Sub and group 3. Without a
    // comma the kind stays empty and step 9 is skipped.
    const std::size_t comma = target.button.find(',');
    target.panelKind = comma == std::string::npos ? std::string() : target.button.substr(0, comma);
    target.panelGroup = comma == std::string::npos ? 0 : leadingInt(std::string_view(target.button).substr(comma + 1));
    return target;
}

bool PageShortcuts::recieveMidiNote(const std::string& note, const std::string& channel, const std::string& velocity)
{
    return recieveMidiNote(MidiNote{leadingInt(note), leadingInt(channel), leadingInt(velocity)});
}

namespace {
// A wing key or a controller presses a stopped button when above 1 and releases a running
// one at 0.
bool pressesLikeAController(const std::string& tag, int32_t value)
{
    // A fader raised from 0 to 40 presses a stopped button; at 80 the button runs and is only
    // dimmed; back at 0 it is pressed again to release it. A value of 1 presses nothing.
    return (!tag.ends_with("on") && value > 1) || (value == 0 && !tag.ends_with("off"));
}
} // namespace

void PageShortcuts::dimRunningButton(const NoteTarget& target, int32_t level)
{
    if (const int32_t playback = model_.getButtonPlayback(target.button); playback != 0)
        port_.setDimmerValue(level, playback, target.proportional);
}

bool PageShortcuts::recieveMidiNote(const MidiNote& message)
{
    const ShortcutFiles& files = this->files();
    const bool wing = port_.wingInUse();
    const int32_t noteNumber = message.note;
    int32_t channel = message.channel;
    int32_t value = message.velocity;

    // 1. The wing's shift key turns channel 1 into channel 2.
    if (noteNumber == 47)
        *wingShiftPressed = value > 0;
    // Comes before the fader step, so with shift held a fader note is on channel 2 and is not
    // treated as a fader.
    if (*wingShiftPressed && channel == 1)
        channel = 2;

    // 2. The wing's strip faders send notes on channel 1; they act as controllers.
    if (channel == 1 && wing && ButtonShortcuts::isWingFaderNote(noteNumber)) {
        // The port gets the true position before the value is raised to 127: for a fader at 40 it
        // hears 40, while the steps below see channel 33 and level 100.
        port_.wingFader(std::to_string(noteNumber), "1", std::to_string(value));
        channel = 33;
        if (value > 0)
            value = 127;
    }

    // 3./4. The note's entries; a note without its channel is passed on.
    const NoteTarget target = readNoteTarget(files, noteNumber, channel);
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
    const bool programming = port_.programmingMode();
    if (channelCode >= 33 || (!button.empty() && !programming)) {
        if (const int32_t i = buttonNamed(button); i > 0) {
            const PageButton& b = model_.button(i);
            bool pressIt = false;
            if (wingButton || channelCode >= 33)
                pressIt = pressesLikeAController(b.tag, value);
            else
                pressIt = value > 1 || target.trigger == "0";
            // A plain note with trigger 0 gets here for its release too, as velocity 0 passes the
            // test above.
            if (pressIt) {
                port_.pressButton(i, kMidiPress, true);
                consumed = true;
            } else {
                cancelLongPress();
            }
        }
    }

    // 8. Dimmer of the button's running playback.
    if (!button.empty() && (channelCode > 32 || wingButton))
        dimRunningButton(target, level);

    // 9. Group Submaster panel elements, by their stored names.
    if (!target.panelKind.empty()) {
        const std::string& kind = target.panelKind;
        const int32_t group = target.panelGroup;
        int32_t& x = lastControlValue;
        if (kind == "Sub" || kind == "GrandMMAASSTTEERR")
            return port_.panelElement(kind, group, level) || consumed;
        if (kind == "BumpP" || kind == "BlackOOUUTT" || kind == "GO" || kind == "Fwd" || kind == "Bwd") {
            // Acts only on a value more than 3 above x. From 0, Fwd at 10 acts and moves x to 10,
            // so 12 does nothing and 14 acts again; GO leaves x at 0, so 12 acts as well.
            if (value > x + 3) {
                if (kind == "Fwd" || kind == "Bwd")
                    x = value;
                return port_.panelElement(kind, group, level) || consumed;
            }
            // A fall of more than 3 lowers x without acting, which readies the control for its
            // next rise.
            if (value < x - 3)
                x = value;
        }
    }
    // Dimming alone does not count as consumed.
    return consumed;
}

} // namespace brillor
