/*
 * Edits the value ranges of one channel of the working profile. currentChannel and currentProperty
 * name the range shown; the boxes are filled from the profile, and accepted changes are stored in
 * it at once. Opening a channel, inserting and removing finish with a step forward and a step
 * back, which refresh the boxes through the ordinary stepping code. A typed bound may wait for its
 * partner, and a typed upper bound may also set where the next range starts. In test mode the
 * boxes feed the sweep bounds and the live level.
 */
#include "engine/editor/RangeEditor.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/ClsFixture.h"
#include "engine/core/ParsePath.h"
#include "engine/core/StoredPath.h"
#include "engine/core/VbNumbers.h"
#include "engine/editor/PictureIntake.h"
#include "engine/editor/RangeTextKind.h"
#include "engine/editor/NumericKeyFilter.h"

#include <algorithm>
#include <cctype>

namespace brillor {

namespace {

std::string lowerCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The text cut or padded to width characters (UTF-8 sequences kept whole).
std::string fitToWidth(const std::string& text, int width)
{
    std::string out;
    int count = 0;
    for (std::size_t i = 0; i < text.size() && count < width;) {
        std::size_t len = 1;
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead >= 0xF0)
            len = 4;
        else if (lead >= 0xE0)
            len = 3;
        else if (lead >= 0xC0)
            len = 2;
        // A character counts as one place whatever its bytes, so a two-byte letter uses one of the
        // width. Should the text break off inside a sequence, append stops at its end.
        out.append(text, i, len);
        i += len;
        ++count;
    }
    out.append(static_cast<std::size_t>(width - count), ' ');
    return out;
}

uint8_t asByte(int32_t value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

} // namespace

RangeEditor::RangeEditor(EditorProfile& editor, const std::filesystem::path& programFolder, Prompter& prompter,
                         ShowState& show)
    : editor_(editor), programFolder_(programFolder), prompter_(prompter), show_(show)
{
}

// The show's channels only: a test level never lands beyond channelCount.
std::span<int32_t> RangeEditor::liveLevels() const
{
    // The extra element is index 0, which is no channel: a show of 100 channels gives 101
    // elements, indices 1 to 100 being usable. A negative count is taken as 0 and leaves no
    // channel to write.
    const std::size_t size =
        std::min(show_.dmxLevels.size(), static_cast<std::size_t>(std::max(show_.channelCount, 0)) + 1);
    return std::span<int32_t>(show_.dmxLevels).first(size);
}

// Both indices count from 1. This has to hold before a range is read or written with them.
bool RangeEditor::channelValid() const
{
    return currentChannel >= 1 && currentChannel <= ClsFixture::maxChannels && currentProperty >= 1 &&
           currentProperty <= kRanges;
}

std::optional<int16_t> RangeEditor::boundValue(std::string_view text)
{
    // A DMX value: 0..255. The profile file stores bounds as bytes, so anything else is
    // refused here rather than when the profile is saved or patched.
    double number = 0;
    try {
        number = leadingNumber(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // Checked before rounding, so a huge number never reaches the conversion. "255.4" is refused
    // although it would round to 255, while "-0.5" passes and becomes 0.
    if (number > 255 || number < -0.5)
        return std::nullopt;
    const int32_t rounded = roundHalfEven(number);
    if (rounded < 0)
        return std::nullopt;
    return static_cast<int16_t>(rounded);
}

void RangeEditor::storeBound(bool lower, std::string_view text)
{
    const auto value = boundValue(trimBlanks(text));
    if (!value)
        return;
    ClsFixture& p = editor_.profile();
    const int32_t i = currentProperty, c = currentChannel;
    // Typed one digit at a time, a bound passes through values the other bound does not
    // allow yet; such a value waits, and a value typed into the other box that fits it
    // stores both.
    (lower ? waitingFrom_ : waitingToo_) = *value;
    // With 0 to 50 stored, a lower bound of 100 waits. Typing 120 into the other box passes 1 and
    // 12, both still below 100, and at 120 the two are stored together as 100 to 120.
    const int16_t from = waitingFrom_.value_or(p.from(i, c));
    const int16_t too = waitingToo_.value_or(p.too(i, c));
    if (from > too)
        return;
    p.setFrom(i, c, from);
    p.setToo(i, c, too);
    forgetWaitingBounds();
}

void RangeEditor::fromChanged(const std::string& text)
{
    // The box keeps the text even when the profile refuses the value, and the test below reads the
    // box, not the profile.
    boxes.from = text;
    if (channelValid())
        storeBound(true, text);
    testCurrentRange();
}

void RangeEditor::tooChanged(const std::string& text)
{
    boxes.too = text;
    if (currentProperty > 0 && channelValid())
        storeBound(false, text);
    testCurrentRange();
}

void RangeEditor::tooKeyUp(const std::string& text)
{
    double number = 0;
    try {
        number = leadingNumber(text);
    } catch (const std::exception&) {
        return;
    }
    // The bound is remembered with its channel and range, so that a later step forward can tell
    // whether it belongs to the range being left. A number above 255 leaves the earlier one
    // remembered.
    if (number <= 255) {
        lastTooValue = roundHalfEven(number);
        lastTooChannel_ = currentChannel;
        lastTooRange_ = currentProperty;
    }
}

void RangeEditor::landPendingBound(int32_t range)
{
    // A typed bound counts for one step only: it is read and then dropped, whether or not it can
    // be used.
    const int32_t bound = lastTooValue;
    const bool typedHere = currentChannel == lastTooChannel_ && range == lastTooRange_;
    dropPendingBound();
    // Only 1 to 254 carry over, since nothing follows 255, and the last range has no next one to
    // start.
    if (!typedHere || bound < 1 || bound > 254 || range >= kRanges)
        return;
    ClsFixture& p = editor_.profile();
    const int32_t next = range + 1, c = currentChannel;
    // After a typed 99 the next range starts at 100: an unused one becomes 100 to 100, one at 50
    // to 200 becomes 100 to 200, and one at 10 to 60 is left alone.
    const auto from = static_cast<int16_t>(bound + 1);
    // An unused range starts there; one in use takes the bound only where it keeps its
    // lower bound at or below its upper one.
    if (p.from(next, c) == 0 && p.too(next, c) == 0 && trimBlanks(p.properties(next, c)).empty())
        p.setToo(next, c, from);
    if (from <= p.too(next, c))
        p.setFrom(next, c, from);
}

void RangeEditor::textChanged(const std::string& text)
{
    boxes.text = text;
    if (currentProperty > 0 && channelValid())
        editor_.profile().setProperties(currentProperty, currentChannel, text);
    boxes.kindListVisible = false;
}

void RangeEditor::showRange()
{
    // Bounds still waiting belong to the range shown before and must not be stored into this one.
    // The boxes are then filled directly, not through fromChanged or tooChanged, so showing a
    // range stores nothing.
    forgetWaitingBounds();
    const ClsFixture& p = editor_.profile();
    boxes.from = std::to_string(p.from(currentProperty, currentChannel));
    boxes.too = std::to_string(p.too(currentProperty, currentChannel));
    boxes.text = p.properties(currentProperty, currentChannel);
}

void RangeEditor::readyForTyping()
{
    boxes.textBack = 0xFFFFFF;
    boxes.textLocked = false;
    boxes.kindListVisible = true;
    boxes.index = std::to_string(currentProperty);
    boxes.focus = RangeBoxes::Focus::From;
}

void RangeEditor::openChannel(int32_t channelIndex)
{
    if (channelIndex < 1 || channelIndex > ClsFixture::maxChannels)
        return;
    // Opening the same channel again keeps the typed bound, so one typed for range 1 still reaches
    // range 2 in the step forward below.
    if (channelIndex != currentChannel)
        dropPendingBound();
    currentProperty = 1;
    currentChannel = channelIndex;
    showRange();
    boxes.textColour = 0;
    boxes.index = "1";
    boxes.previewVisible = false;
    // With usable bounds in range 1 the pair ends there again. It is run for its side effects: a
    // typed bound lands, the text box is readied for typing, and the kind of range 1's text is
    // shown.
    stepForward();
    stepBack();
}

// Answers whether the caller may go on to the test output. Text that cannot be read gives false,
// and the steps then return without touching the test levels.
bool RangeEditor::showKind(const std::string& text)
{
    const RangeTextKind kind = rangeTextKind(text, programFolder_);
    switch (kind.kind) {
    case RangeTextKind::Kind::Colour:
        boxes.textColour = kind.colour;
        boxes.textBack = kind.colour;
        boxes.previewVisible = false;
        return true;
    case RangeTextKind::Kind::Picture:
        boxes.preview = kind.picture;
        boxes.previewVisible = true;
        return true;
    case RangeTextKind::Kind::Plain:
        boxes.textColour = 0;
        boxes.previewVisible = false;
        return true;
    case RangeTextKind::Kind::Unreadable:
        // A picture name that leads out of the images folder shows nothing at all.
        if (kind.leavesFolder)
            boxes.previewVisible = false;
        return false;
    }
    return false;
}

void RangeEditor::stepForward()
{
    if (currentProperty < kRanges && currentChannel > 0 && channelValid()) {
        ClsFixture& p = editor_.profile();
        if (p.from(currentProperty, currentChannel) >= 0 && p.too(currentProperty, currentChannel) >= 0) {
            // Has to come before the index moves and the boxes are filled: it may change the next
            // range's bounds, which showRange then reads.
            landPendingBound(currentProperty);
            ++currentProperty;
            showRange();
            readyForTyping();
        }
        const std::string preview = parsePath(lowerCase(p.properties(currentProperty, currentChannel)), 6);
        if (preview.empty())
            boxes.previewVisible = false;
        else if (!showKind(preview))
            return;
    }
    testCurrentRange();
}

void RangeEditor::stepBack()
{
    if (currentProperty >= 2 && channelValid()) {
        // Stepping back lands no bound. One typed in range 3 is still remembered in range 2, but
        // the next step forward, from 2, finds that the range differs and drops it.
        --currentProperty;
        showRange();
        readyForTyping();
        const std::string text = trimBlanks(lowerCase(boxes.text));
        if (!text.empty() && !showKind(text))
            return;
    }
    testCurrentRange();
}

void RangeEditor::insert()
{
    if (!channelValid())
        return;
    ClsFixture& p = editor_.profile();
    const int c = currentChannel;
    // Runs from the end down so that each range is copied before it is overwritten: with range 3
    // current, 4 moves to 5 before 3 moves to 4. The last range's content is lost.
    for (int i = kRanges - 1; i >= currentProperty; --i) {
        p.setProperties(i + 1, c, p.properties(i, c));
        p.setFrom(i + 1, c, p.from(i, c));
        p.setToo(i + 1, c, p.too(i, c));
    }
    p.setProperties(currentProperty, c, "");
    // The ranges moved under a bound typed before: it no longer names its range.
    dropPendingBound();
    stepForward();
    stepBack();
}

void RangeEditor::remove()
{
    if (!channelValid())
        return;
    ClsFixture& p = editor_.profile();
    const int c = currentChannel;
    // Runs upward, the reverse of insert, so that range i takes over i + 1 before i + 1 is itself
    // overwritten.
    for (int i = currentProperty; i <= kRanges - 1; ++i) {
        p.setProperties(i, c, p.properties(i + 1, c));
        p.setFrom(i, c, p.from(i + 1, c));
        p.setToo(i, c, p.too(i + 1, c));
    }
    dropPendingBound();
    stepForward();
    stepBack();
}

void RangeEditor::copy()
{
    if (currentChannel < 1 || currentChannel > ClsFixture::maxChannels)
        return;
    const ClsFixture& p = editor_.profile();
    for (int i = 1; i <= kRanges; ++i) {
        CopiedRange& r = copied_[static_cast<std::size_t>(i - 1)];
        // The copies are held in the editor and not in the profile, so they can be pasted after
        // another channel is opened. Texts are padded with blanks to kTextWidth, and bounds are
        // limited to 0 to 255.
        r.text = fitToWidth(p.properties(i, currentChannel), kTextWidth);
        r.from = asByte(p.from(i, currentChannel));
        r.too = asByte(p.too(i, currentChannel));
    }
}

void RangeEditor::paste()
{
    if (currentChannel < 1 || currentChannel > ClsFixture::maxChannels)
        return;
    ClsFixture& p = editor_.profile();
    for (int i = 1; i <= kRanges; ++i) {
        const CopiedRange& r = copied_[static_cast<std::size_t>(i - 1)];
        p.setProperties(i, currentChannel, r.text);
        p.setFrom(i, currentChannel, r.from);
        p.setToo(i, currentChannel, r.too);
    }
    // A bound that was waiting was typed against values the paste has just replaced.
    forgetWaitingBounds();
}

void RangeEditor::pickColour(std::optional<int32_t> windowsColour)
{
    if (!windowsColour)
        return;
    boxes.textColour = *windowsColour;
    boxes.textBack = *windowsColour;
    // The colour is stored as its decimal number, so 255 becomes the text "255". Drawing it in the
    // same colour as its background hides the number, and the lock stays until a step readies the
    // box for typing.
    textChanged(std::to_string(*windowsColour));
    boxes.textLocked = true;
    boxes.kindListVisible = false;
}

void RangeEditor::pickBitmap(const std::optional<std::string>& chosenFile)
{
    if (!chosenFile || chosenFile->empty())
        return;
    // The range keeps only the picture's name, found later in the images folder.
    const std::filesystem::path images = resolveStoredPath(programFolder_, "images");
    const PictureIntake taken = takePictureInto(images, std::filesystem::path(*chosenFile));
    // A refused picture leaves the range's text and preview as they were.
    if (taken.file.empty()) {
        prompter_.message(taken.refusal);
        return;
    }
    // The name comes from the file inside the images folder, where a later lookup will search, not
    // from the path picked.
    textChanged(parsePath(taken.file.string(), 6));
    boxes.preview = taken.file;
    boxes.previewVisible = true;
    boxes.frameWhite = true;
    boxes.kindListVisible = false;
}

void RangeEditor::pickText()
{
    textChanged("");
    boxes.textBack = 0xFFFFFF;
    boxes.textColour = 0;
    boxes.kindListVisible = false;
}

void RangeEditor::testCurrentRange()
{
    if (!testMode)
        return;
    // Showing or editing a range ends a value held from the test box, and the sweep takes over the
    // bounds in the boxes. Text such as "300", which the profile refuses, is limited to 255 here.
    testValueTyped = false;
    testHigh = asByte(numericBoxValue(boxes.too).value_or(0));
    testLow = asByte(numericBoxValue(boxes.from).value_or(0));
    // The sweep begins at the top: for 10 to 12 the level is 12 now, and the next tick wraps to
    // 10.
    testLevel = testHigh;
    // Channel index 4 is fixture channel 3, which at start 10 is show channel 12. Indices 0 and 1
    // stand for no fixture channel and write nothing.
    const int32_t channelNumber = currentChannel - 1;
    if (channelNumber < 1 || channelNumber > 512)
        return;
    const std::span<int32_t> levels = liveLevels();
    const int64_t start = numericBoxValue(testStartText).value_or(0);
    const int64_t channel = start + channelNumber - 1;
    if (channel >= 1 && channel < static_cast<int64_t>(levels.size()))
        levels[static_cast<std::size_t>(channel)] = testLevel;
}

} // namespace brillor
