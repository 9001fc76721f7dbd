/*
 * Turns the settings of the save dialog into calls on one playback and, in the end, into a
 * sequence file with a button on the page shown. An opener sets the playback number and the
 * closing mode, then load() fills the boxes from that playback. From there crossfade, time and
 * motion fade changes go to the playback as they are made, while the name, start mode, save option
 * and chosen roles wait in members until save() gathers them into one request. Both time boxes
 * pass through timeChangeRule(), and closing depends on which opener ran.
 */
#include "engine/programmer/SaveButtonController.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/Prompter.h"
#include "engine/core/VbNumbers.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/mainwindow/PlaybackWindowAdapter.h"
#include "engine/playback/SequenceSaving.h"
#include "engine/show/SequenceName.h"
#include "engine/show/ShowState.h"
#include "engine/show/TopBarService.h"

#include <algorithm>

namespace brillor {

namespace {

// Tests only the start of the role, in lower case, so "pan fine" counts as well as "pan". A role
// shorter than the prefix, or an empty one, compares unequal and does not count.
bool isPanOrTilt(const std::string& role)
{
    return role.compare(0, 3, "pan") == 0 || role.compare(0, 4, "tilt") == 0;
}

} // namespace

void SaveButtonController::openFull(int32_t forPlayback)
{
    playback = forPlayback;
    FadeChangeMode = false; // a full dialog closes into playback mode again
}

void SaveButtonController::openFadeAdjust(int32_t forPlayback)
{
    playback = forPlayback;
    FadeChangeMode = true;
}

// Worked out anew at each call: while playback is 0, a change of the desk's current playback moves
// the target of an open dialog too.
int32_t SaveButtonController::target() const
{
    return playback > 0 ? playback : s_.show.currentPlayback;
}

void SaveButtonController::fillChannelList()
{
    // The distinct roles of the channels some playback owns, by first channel.
    rows_.clear();
    const ShowState& show = s_.show;
    // The clamp comes before the cast, since a negative count would turn into a huge unsigned one.
    // Channels count from 1, and the loop also stops at the end of the shorter of the two channel
    // tables.
    const auto channels = static_cast<std::size_t>(std::max(0, show.channelCount));
    for (std::size_t c = 1; c <= channels && c < show.channelOwner.size() && c < show.channelFunction.size(); ++c) {
        if (show.channelOwner[c] <= 0)
            continue;
        const std::string& role = show.channelFunction[c];
        if (std::none_of(rows_.begin(), rows_.end(), [&](const RoleRow& r) { return r.role == role; }))
            rows_.push_back({role, true});
    }
}

// Reads the target's settings into the members. The crossfade flag has to be read before the time
// boxes are filled, because timeChangeRule() consults it each time a box is set.
void SaveButtonController::load()
{
    const int32_t n = target();
    PlaybackOperations& ops = s_.playbacks;
    crossFade_ = ops.getFadeInStatus(n);
    motionFade_ = ops.getUseMotionfade(n);
    useSeqFadetime_ = true;
    startMode = ops.returnGoMode(n) ? StartMode::ManualStart : StartMode::AutoStart;
    saveOption_ = 0;

    int32_t holder = 0;
    currentSequenceName_ = ops.getCurrentSequence(n, holder);
    if (!currentSequenceName_.empty()) {
        // The name box shows the file name without folder and extension. nameFromSequence_
        // remembers that it came from the playback, which save() uses to skip the placement of a
        // new button.
        name_ = std::filesystem::path(currentSequenceName_).stem().string();
        namePrompt_ = false;
        nameFromSequence_ = true;
    } else {
        name_ = kNamePrompt;
        namePrompt_ = true;
        nameFromSequence_ = false;
    }

    float up = 0, down = 0;
    ops.getfadeInStatusfadeTimes(up, down, n);
    // Zero stops timeChangeRule() before it writes anything. The next call may then write the
    // fade-in together with the fade-out text still left in the other box; the last call writes
    // the pair again with both values just read, so the fade-out must be set after the fade-in.
    setFadeInText("00.00");
    setFadeInText(singleText(up));
    setFadeOutText(singleText(down));

    fillChannelList();
    selectedRoles_.clear();
}

void SaveButtonController::setCrossFade(bool ticked)
{
    crossFade_ = ticked;
    const int32_t n = target();
    if (ticked) {
        s_.playbacks.setFadeInStatus(n, true);
        useSeqFadetime_ = true;
    } else {
        s_.playbacks.setFadeInStatus(n, false);
        s_.playbacks.setfadeInStatusfadeTimes(0, 0, n); // the override off; the times stay
        useSeqFadetime_ = false;
    }
}

void SaveButtonController::setFadeInText(const std::string& text)
{
    fadeIn_ = text;
    timeChangeRule();
}

void SaveButtonController::setFadeOutText(const std::string& text)
{
    fadeOut_ = text;
    timeChangeRule();
}

// Sends both times together, whichever box changed. Only the fade-in decides: it must lie above 0
// and below 300, so with a fade-in of 0 a new fade-out stays in its box and does not reach the
// playback.
void SaveButtonController::timeChangeRule()
{
    const double v = leadingNumberOrZero(fadeIn_);
    if (!crossFade_ || v <= 0 || v >= 300)
        return;
    const int32_t n = target();
    s_.playbacks.setfadeInStatusfadeTimes(static_cast<float>(v), static_cast<float>(leadingNumberOrZero(fadeOut_)), n);
    s_.playbacks.setFadeInStatus(n, true);
    crossFade_ = true;
}

// Steps one time box by a whole second or by 0.05 and sets it through the same path as typing.
// Seconds go down only from a head of 1 or more, so 00.50 stays, while 01.00 becomes 00.00.
void SaveButtonController::spin(Spinner spinner, bool up)
{
    const bool fadeIn = spinner == Spinner::FadeInSeconds || spinner == Spinner::FadeInHundredths;
    const bool seconds = spinner == Spinner::FadeInSeconds || spinner == Spinner::FadeOutSeconds;
    const std::string& box = fadeIn ? fadeIn_ : fadeOut_;
    // The spinners read the box's first two characters: 150.00 counts as 15.
    const double head = leadingNumberOrZero(box.substr(0, 2));
    double step = 0;
    if (seconds) {
        // The step of 0.05 works while the head is below 60: 59.95 goes up to 60.00, and there
        // this spinner stops in both directions.
        if (up)
            step = 1;
        else if (head >= 1)
            step = -1;
    } else if (head < 60) {
        step = up ? 0.05 : -0.05;
    }
    if (step == 0)
        return;
    const std::string text = formatNumber(leadingNumberOrZero(box) + step, "00.00");
    if (fadeIn)
        setFadeInText(text);
    else
        setFadeOutText(text);
    crossFade_ = true;
}

void SaveButtonController::setMotionFade(bool ticked)
{
    motionFade_ = ticked;
    s_.playbacks.setUseMotionfade(target(), ticked);
}

// With option 1 the comparison ticks the rows that are pan or tilt, with option 2 the rows that
// are not; numbers outside 0 to 2 are clamped first. Only the ticks and the option change here, as
// selectedRoles_ is rebuilt by tickRow().
void SaveButtonController::chooseSaveOption(int option)
{
    saveOption_ = std::clamp(option, 0, 2);
    for (RoleRow& row : rows_)
        row.ticked = saveOption_ == 0 || (saveOption_ == 1) == isPanOrTilt(row.role);
}

void SaveButtonController::tickRow(std::size_t index, bool ticked)
{
    if (index >= rows_.size())
        return;
    rows_[index].ticked = ticked;
    // Rebuilt from all rows instead of adding or removing one role, so the list keeps the row
    // order and holds no role twice.
    selectedRoles_.clear();
    for (const RoleRow& row : rows_)
        if (row.ticked)
            selectedRoles_.push_back(row.role);
}

void SaveButtonController::toggleAdvanced()
{
    widened_ = !widened_;
    if (widened_)
        selectedRoles_.clear();
}

// The prompt text is cleared on the first touch, a real name is left alone. Only a key marks the
// name as no longer the loaded sequence's own; after a mere click save() still treats it as that.
void SaveButtonController::touchName(bool key)
{
    if (namePrompt_ || name_ == kNamePrompt)
        name_.clear();
    namePrompt_ = false;
    if (key)
        nameFromSequence_ = false;
}

// A box left at the prompt gets a numbered name: with 4 buttons in use on the page it is "Sequence
// 5". Otherwise the trimmed text is used with each slash replaced, "A/B" becoming "A&B", since a
// slash would split a file path. A blank box gives an empty name.
std::string SaveButtonController::buttonName() const
{
    const std::string t = trimBlanks(name_);
    if (t != kNamePrompt) {
        std::string name = t;
        std::replace(name.begin(), name.end(), '/', '&');
        return name;
    }
    return "Sequence " + numberText(s_.pages.currentPageButtonCount() + 1);
}

std::string SaveButtonController::nameProblem(const std::string& name)
{
    return sequenceNameProblem(name);
}

// Checks the name, saves the target's sequence, then brings the page, the wing and the show file
// up to date. The name check stands before the hiding because a refused name must leave the dialog
// open for another try.
SaveButtonController::SaveOutcome SaveButtonController::save()
{
    const std::string start = startMode == StartMode::AutoStart ? "1" : startMode == StartMode::ManualStart ? "0" : "2";
    const std::string name = buttonName();
    if (!name.empty()) {
        if (const std::string problem = nameProblem(name); !problem.empty()) {
            s_.prompter.message(problem, MessageButtons::Ok, MessageIcon::Exclamation);
            return SaveOutcome::Refused;
        }
    }

    s_.window.hide();
    const int32_t n = target();
    // The cast gives null both when no window has this number and when the window is of another
    // kind; either way there is no playback to save from.
    auto* window = dynamic_cast<PlaybackWindowAdapter*>(s_.playbacks.registry().first(n));
    if (!window) {
        s_.prompter.message("Error Saving Sequence: Playback " + std::to_string(n) + " is not open");
        return SaveOutcome::Failed;
    }
    SaveSequenceRequest request;
    // An empty name skips the name check above and leaves DoNotAskMe false; any other name sets
    // it.
    request.DoNotAskMe = !name.empty();
    request.playBackToSaveTo = n;
    request.autoPlay = start;
    request.saveMode = saveOption_;
    request.fileNameOverride = name;
    request.theCollection = selectedRoles_;
    request.currentPage = s_.pages.currentPage();
    const SaveSequenceResult result = saveSequence(window->playback(), request);
    // A message is shown whether or not the save succeeded, so the result flags and not the text
    // decide how to go on.
    if (!result.message.empty())
        s_.prompter.message(result.message);
    if (!result.saved)
        return result.cancelled ? SaveOutcome::Declined : SaveOutcome::Failed;

    // The preview goes beside the sequence file, under the file's own name.
    std::filesystem::path base = result.file;
    base.replace_extension();
    if (const std::string error = s_.window.saveSequencePreview(base); !error.empty())
        s_.prompter.message(error);
    if (s_.topBar && s_.window.mainWindowMaximised())
        s_.topBar->playbackMode();
    const std::string placed = result.file.stem().string();
    // A new file on the page shown gets its place in the New Button Area (a copy into the
    // show's folder is no button of the page).
    if (result.placeNewButton && result.file.parent_path().filename() == s_.pages.currentPage())
        s_.pages.saveNewButtonPosition(placed, false);
    // A sequence saved under its loaded name starts no button placement. The flag is used up here,
    // so another save without a new load() does start one.
    if (nameFromSequence_)
        nameFromSequence_ = false;
    else
        s_.pages.setFlashButton(placed);
    s_.pages.refreshCurrentPage();
    s_.pages.assignBrillorWing(placed);
    s_.window.saveConfiguration();
    return SaveOutcome::Saved;
}

// A full dialog only returns the top bar to playback mode. In fade-adjust use the fade time is
// written only when the height is exactly kFadeAdjustHeight; at another height closing writes
// nothing.
void SaveButtonController::close(int heightTwips)
{
    if (!FadeChangeMode) {
        if (s_.topBar)
            s_.topBar->playbackMode();
        return;
    }
    if (heightTwips == kFadeAdjustHeight)
        s_.playbacks.saveUseFadetime(target());
}

} // namespace brillor
