/*
 * Keeps one fader's value, display and channel in step and reports changes as ordered events.
 * Steps from the groove, the timer or the step commands go through moveLines, while dragging, Off,
 * Full and typed values go through userWrite; both paths write the show's level table. Services
 * are optional: without them the writes land in private dummies and the priority test passes. A
 * groove press sets up the scrolling that timerTick carries on until the mouse is released.
 */
#include "engine/palettes/ChannelFader.h"

#include "engine/core/FileHelpers.h"
#include "engine/core/Prompter.h"
#include "engine/core/StoredPath.h"
#include "engine/core/VbNumbers.h"
#include "engine/show/ShowState.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace brillor {

namespace {
// The groove's marks wrap round between these two heights, which makes them appear to roll
// endlessly.
constexpr int32_t kMarkTop = 120;
constexpr int32_t kMarkBottom = 1215;
} // namespace

void ChannelFader::raise(FaderEventKind kind, float x, float y)
{
    const FaderEvent e{kind, x, y};
    // Recorded before the holder is told, so events raised by its reaction come later in the list,
    // in true order.
    if (recordEvents)
        events.push_back(e);
    raised.raise(e);
}

void ChannelFader::refreshValueDisplay()
{
    valueText = std::to_string(value_);
    // A value of 128 gives 50.196 and shows as "50%".
    percentText = std::to_string(roundHalfEven(value_ / 255.0 * 100.0)) + "%";
    raise(FaderEventKind::change);
}

void ChannelFader::setMyValue(int32_t v)
{
    value_ = v;
    refreshValueDisplay();
    // The knob travels 1300 - 225 = 1075 twips, upside down: 255 puts it at 0, 0 at 1075 and 128
    // at 535.
    knobTop = roundHalfEven((kGrooveHeight - kKnobHeight) / 255.0 * std::abs(v - 255));
}

bool ChannelFader::allowed()
{
    if (!s_ || !s_->peers)
        return true;
    return s_->peers->allowed(myChannelNumber);
}

// Answers a reference into the live table, or a private dummy for an invalid channel, so callers
// can assign without testing first. owner() works the same way.
int32_t& ChannelFader::level()
{
    if (s_ && s_->show && s_->show->validChannel(myChannelNumber))
        return s_->show->dmxLevels[static_cast<std::size_t>(myChannelNumber)];
    return dummyLevel_;
}

int16_t& ChannelFader::owner()
{
    if (s_ && s_->show && s_->show->validChannel(myChannelNumber))
        return s_->show->channelOwner[static_cast<std::size_t>(myChannelNumber)];
    return dummyOwner_;
}

int32_t ChannelFader::currentPlayback() const { return s_ && s_->show ? s_->show->currentPlayback : 0; }

// The sign gives the direction and the size moves just the marks: 5 lowers the value by one, -5
// raises it by one. A mark at 1212 moved by 5 passes 1215 and starts again at 120.
void ChannelFader::moveLines(int32_t upOrDown)
{
    for (int32_t& y : markY) {
        if (y < kMarkBottom && upOrDown > 0) {
            y += upOrDown;
            if (y >= kMarkBottom)
                y = kMarkTop;
        } else if (y > kMarkTop && upOrDown < 0) {
            y -= std::abs(upOrDown);
            if (y <= kMarkTop)
                y = kMarkBottom;
        }
    }
    int32_t next = value_;
    // At a limit nothing is written to the channel; the display is refreshed and change is still
    // raised.
    if (upOrDown > 0 && value_ != minValue && value_ > 0)
        next = value_ - 1;
    else if (upOrDown < 0 && value_ < maxValue)
        next = value_ + 1;
    else {
        refreshValueDisplay();
        return;
    }
    setMyValue(next);
    if (allowed()) {
        level() = value_;
        owner() = static_cast<int16_t>(currentPlayback());
        const bool live = s_ && s_->peers && s_->peers->liveMode();
        const bool runs = s_ && s_->peers && s_->peers->currentRuns();
        // Outside live mode, a step made while the current playback runs also marks the channel
        // for chaser recording.
        if (!live && runs && s_->show->validChannel(myChannelNumber))
            s_->show->chaserRecordMarks[static_cast<std::size_t>(myChannelNumber)] = 1;
        updatePlayback(owner());
        raise(FaderEventKind::change);
    }
    refreshValueDisplay();
}

void ChannelFader::changeChannelName(const std::string& name)
{
    channelName = name;
    buttonCaption = name;
    if (myChannelNumber > 0)
        channelCaption = name;
    for (const char* prefix : {"red", "green", "blue", "cya", "magen", "yell"})
        if (name.rfind(prefix, 0) == 0)
            colorMixChannel = true;
}

void ChannelFader::updateMinMax(int32_t min, int32_t max)
{
    // An unusable range leaves both limits as they were. Yellow text shows that limits were set;
    // Off and Full go back to 0 to 255 and white.
    if (max >= 256 || min < 0)
        return;
    minValue = min;
    maxValue = max;
    channelTextColour = kYellow;
}

int32_t ChannelFader::propertyTextKind(const std::string& text)
{
    if (text.empty())
        return 0;
    // The fourth character from the end decides: "65280" has a 5 there and counts as a colour
    // number, while "a.bmp" has the dot and goes on to the extension test.
    const char c = text.size() < 4 ? text.front() : text[text.size() - 4];
    if (c >= '0' && c <= '9')
        return 3;
    std::string tail = text.size() < 4 ? text : text.substr(text.size() - 4);
    const auto first = tail.find_first_not_of(' ');
    const auto last = tail.find_last_not_of(' ');
    tail = first == std::string::npos ? std::string() : tail.substr(first, last - first + 1);
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char ch) { return std::tolower(ch); });
    return tail == ".bmp" || tail == ".ico" ? 1 : 2;
}

void ChannelFader::updateProperty(const std::string& text)
{
    channelCaption = text;
    try {
        switch (propertyTextKind(text)) {
        case 3: {
            const double n = leadingNumber(text);
            // Numbers outside 24 bits fall back to 0. Text and background get the same colour, so
            // the label becomes a plain swatch.
            const int32_t colour = n >= 0 && n <= 0xFFFFFF ? static_cast<int32_t>(n) : 0;
            channelBackColour = channelTextColour = colour;
            channelLabelVisible = true;
            pictureVisible = false;
            break;
        }
        case 1: {
            if (!s_)
                break;
            const std::filesystem::path file = resolveStoredPath(s_->imagesFolder, text);
            // When the picture is not found, the earlier picture and label visibility stay.
            if (!file.empty() && fileExists(file)) {
                picture = file;
                pictureVisible = true;
                channelLabelVisible = false;
            }
            break;
        }
        case 2:
            channelLabelVisible = true;
            pictureVisible = false;
            break;
        default: break;
        }
    } catch (const std::exception&) {
        pictureVisible = false;
    }
}

// Leaves value_ alone, so callers that want the fader to move call setMyValue first. The closing
// down, change and up events present the write to the holder as one complete mouse gesture.
void ChannelFader::userWrite(int32_t v, bool takeOwner)
{
    level() = v;
    if (takeOwner)
        owner() = static_cast<int16_t>(currentPlayback());
    updatePlayback(currentPlayback());
    refreshValueDisplay();
    raise(FaderEventKind::mouseDown);
    raise(FaderEventKind::change);
    raise(FaderEventKind::mouseUp);
}

// Makes no priority test; grooveMouseMove does that before calling. The holder gets five events:
// change from setMyValue, change from the display refresh, then mouseDown, change and mouseUp.
void ChannelFader::updateValue(int32_t v)
{
    setMyValue(v);
    userWrite(v, true);
}

void ChannelFader::releaseValue()
{
    owner() = 0;
    userWrite(0, false);
}

void ChannelFader::increaseValue()
{
    // Guards only the absolute end at 255; moveLines applies maxValue.
    if (value_ + 1 >= 256)
        return;
    raise(FaderEventKind::mouseDown);
    moveLines(-5);
    raise(FaderEventKind::change);
    raise(FaderEventKind::mouseUp);
}

void ChannelFader::decreaseValue()
{
    if (value_ - 1 < 0)
        return;
    raise(FaderEventKind::mouseDown);
    moveLines(5);
    raise(FaderEventKind::change);
    raise(FaderEventKind::mouseUp);
}

void ChannelFader::press(float y, int64_t nowMs)
{
    // The upper half of the groove scrolls up and the lower half down. Nothing moves yet: the
    // first step comes with the first timerTick.
    scrollStep_ = y < kGrooveHeight / 2.0f ? -5 : 5;
    timerEnabled_ = true;
    mouseDownFlag = true;
    scrollStartMs_ = nowMs;
    raise(FaderEventKind::mouseDown);
}

int32_t ChannelFader::grooveMouseDown(int32_t, float x, float y, int64_t nowMs)
{
    if (x >= kKnobLeft && x <= kKnobLeft + kKnobWidth && y >= knobTop && y <= knobTop + kKnobHeight) {
        knobDragging_ = true;
        // The pointer position that matches the value, measured from the top: 255 gives 0, 64
        // gives 974 and 0 gives 1300.
        return roundHalfEven(std::abs(value_ / 255.0 * kGrooveHeight - kGrooveHeight));
    }
    press(y, nowMs);
    return -1;
}

void ChannelFader::grooveMouseMove(int32_t button, float x, float y, int64_t nowMs)
{
    if (knobDragging_) {
        // Clamped because a drag can leave the groove. At y = 325 this gives 63.75, rounded to 64,
        // and the value becomes 191.
        const int32_t r = std::clamp(roundHalfEven(y / static_cast<double>(kGrooveHeight) * 255.0), 0, 255);
        // The knob takes a channel only where the groove may: a higher-priority playback keeps it.
        if (allowed())
            updateValue(std::abs(r - 255));
    } else if (button == 1) {
        // Moving with the left button held presses again at the new place, so the direction
        // follows the pointer, the scroll time starts over, and reaching the knob begins a drag.
        grooveMouseDown(button, x, y, nowMs);
    }
    raise(FaderEventKind::mouseMoving, x, y);
}

void ChannelFader::grooveMouseUp()
{
    scrollStep_ = 0;
    timerEnabled_ = false;
    mouseDownFlag = false;
    scrollStartMs_ = 0;
    knobDragging_ = false;
    raise(FaderEventKind::mouseUp);
}

// Speeds up the longer the press lasts: 100 ms at first, 50 after one second, 1 after two. Between
// 0.5 and 1 second the interval stays as it was. The test for two seconds must precede the one for
// one second, which would also match.
void ChannelFader::timerTick(int64_t nowMs)
{
    const double elapsed = (nowMs - scrollStartMs_) / 1000.0;
    if (elapsed < 0.5)
        timerInterval_ = 100;
    else if (elapsed > 2)
        timerInterval_ = 1;
    else if (elapsed > 1)
        timerInterval_ = 50;
    if (scrollStep_ != 0)
        moveLines(scrollStep_);
}

void ChannelFader::offMouseDown(int32_t button)
{
    if (!allowed())
        return;
    setMyValue(0);
    minValue = 0;
    maxValue = 255;
    channelTextColour = kWhite;
    // The right button also gives up ownership; with the left one the owner stays and just the
    // level drops to 0.
    if (button == 2)
        owner() = 0;
    userWrite(0, false);
}

void ChannelFader::fullClick()
{
    if (!allowed())
        return;
    setMyValue(255);
    maxValue = 255;
    minValue = 0;
    channelTextColour = kWhite;
    userWrite(255, true);
}

void ChannelFader::lblValue_Click()
{
    if (!s_ || !s_->prompter)
        return;
    typedValue(s_->prompter->input("Please Enter Value:", "Direct DMX Value", ""));
}

void ChannelFader::typedValue(const std::string& answer)
{
    int32_t v = 0;
    try {
        v = wholeNumberText(answer);
    } catch (const NumberOverflow&) {
        if (s_ && s_->prompter)
            s_->prompter->message("Please Enter a Value from 0 to 255 6");
        return;
    } catch (const std::exception&) {
        return; // empty, cancelled or not a number
    }
    if (v < 0 || v > 255)
        return;
    // The fader shows the typed number even when the priority test refuses the channel; level and
    // owner are then left alone.
    setMyValue(v);
    if (allowed())
        userWrite(v, true);
}

void ChannelFader::propertyMouseDown(float x, float y)
{
    raise(FaderEventKind::propertyClicked, x, y);
    // Turns white after the event, so a holder that resets button colours while handling it does
    // not undo this one.
    propertyButtonColour = kWhite;
}

void ChannelFader::propertyClick() { raise(FaderEventKind::propertyClicked, 1, 1); }

void ChannelFader::channelClick() { raise(FaderEventKind::clickChannelProperties); }

} // namespace brillor
