/*
 * Maps a pad to pan and tilt in both directions. Levels become icon places in
 * loadAllSelectedFixturePositions, and pointer positions become levels in applyJoystickPosition;
 * both axes run backwards, with level 0 at the right or bottom edge. A press starts in mouseDown,
 * which may grab one fixture, goes on through mouseMove and ends in mouseUp or releaseLost, which
 * clear the grab. Button 1 moves fixtures, and button 2 moves the centre of a running shape.
 * icons_ and sources_ run in parallel, with entry 0 kept unused so that index 0 can mean no icon.
 */
#include "engine/palettes/JoystickPad.h"

#include "engine/core/VbNumbers.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/palettes/MovementButtons.h"
#include "engine/palettes/ShapeControls.h"
#include "engine/palettes/ShapeGeneratorService.h"
#include "engine/patch/PropertyLookup.h"
#include "engine/show/ShowState.h"

#include <algorithm>
#include <cmath>

namespace brillor {

JoystickPad::JoystickPad(JoystickServices& services, ShapeControls& shapes, const MovementButtons& buttons)
    : s_(services), shapes_(shapes), buttons_(buttons)
{
    centerMarkerToMiddle();
}

JoystickLayout JoystickPad::layoutTab(int32_t formWidth, int32_t formHeight, int32_t screenWidth)
{
    JoystickLayout l;
    const int32_t side = formWidth - formWidth % 256;
    int32_t h = side - 2 * kSliderThickness;
    if (formHeight - 2048 < h)
        h = formHeight - 2048 - 2 * kSliderThickness;
    // Whole pixels, an even count across the span: the pad's middle falls on a pixel.
    h = std::max(h, kIconRoom + 30);
    // Trims the span the icons can travel to a multiple of 30: a span of 5015 loses 5 and becomes
    // 5010. The minimum set just above leaves a span of at least 30, so for a pad of this size the
    // divisions by the span never meet zero.
    h -= (h - kIconRoom) % 30;
    l.pad = {roundHalfEven(formWidth / 2.0 - h / 2.0), roundHalfEven(formHeight / 2.0 - h / 2.0), h, h};
    const TwipRect& j = l.pad;
    l.sizeX = {j.left, j.top + j.height, j.width, kSliderThickness};
    l.sizeY = {j.left + j.width, j.top, kSliderThickness, j.height};
    const int32_t labelTop = j.top + j.height + kSliderThickness;
    l.lblPan = {j.left - kLabelWidth / 2, labelTop, kLabelWidth, kLabelHeight};
    l.lblTilt = {j.left + j.width - kLabelWidth / 2, labelTop, kLabelWidth, kLabelHeight};
    l.cLockPan = {l.lblPan.left - 100, labelTop + kLabelHeight, kLabelWidth + 200, kLockHeight};
    l.cLockTilt = {l.lblTilt.left - 100, labelTop + kLabelHeight, kLabelWidth + 200, kLockHeight};
    // In the read-out row: right under the pad it would lie over the size slider.
    l.lblFixtureName = {screenWidth / 4 - kFixtureNameWidth / 2, labelTop, kFixtureNameWidth, kLabelHeight};
    const int32_t shapeLeft = j.left + j.width + kSliderThickness;
    // The shape frame gets what is left to the right of the pad and its slider; on a narrow form
    // that is width 0, not a negative one.
    l.frmShapeGenrator = {shapeLeft, j.top, std::max(0, formWidth - shapeLeft - 300), j.height};
    l.frmMove = {j.left - kMoveWidth, j.top + j.height / 2 - kMoveHeight / 2, kMoveWidth, kMoveHeight};
    return l;
}

void JoystickPad::setSize(int32_t width, int32_t height)
{
    width_ = width;
    height_ = height;
}

// Turns a place along one side into a level with a fraction, counted backwards: place 0 gives 256,
// the middle of the span 128 and its end 0. With a span of 5120, place 20 gives 255. Past the end
// the absolute value makes the result rise again, so callers have to limit the place first, as
// mouseMove does.
float JoystickPad::positionValue(float p, int32_t side)
{
    const float span = static_cast<float>(side - kIconRoom);
    return std::abs(p * 65536.0f / span - 65536.0f) / 256.0f;
}

bool JoystickPad::running() const { return s_.playbacks.getChaserFlag(s_.show.currentPlayback); }

void JoystickPad::open(int32_t lastSelectedFixture)
{
    loadAllSelectedFixturePositions(true);
    // The middle is the fallback and has to be set first: showShapeCenter returns without touching
    // the marker when the fixture number is out of range or the current playback has no registry
    // entry.
    centerMarkerToMiddle();
    s_.shapes.setCenter(127, 127);
    showShapeCenter(lastSelectedFixture);
}

void JoystickPad::loadIcons()
{
    const ShowState& show = s_.show;
    // Drops the old icons but keeps entry 0, or creates it on the first call, so the real icons
    // start at 1.
    icons_.resize(1);
    sources_.resize(1);
    const int32_t first = grabbedFixture_ == 0 ? 1 : grabbedFixture_;
    const int32_t last = grabbedFixture_ == 0 ? show.fixtureCount : grabbedFixture_;
    for (int32_t f = first; f <= last; ++f) {
        if (!s_.selected(f))
            continue;
        const ClsFixture* type = fixtureTypeOf(show, f);
        if (!type || type->panChannel < 1)
            continue;
        const int32_t start = show.fixtures[static_cast<std::size_t>(f)].fixtureStartChannel;
        const auto channel = [&](int32_t role) {
            // Roles count from 1 within the fixture: start 101 and role 3 give channel 103. A
            // missing role or an invalid channel becomes 0, which the placing code reads as no
            // tilt.
            const int32_t c = role > 0 ? start + role - 1 : 0;
            return show.validChannel(c) ? c : 0;
        };
        icons_.push_back(PadIcon{f});
        sources_.push_back(IconSource{channel(type->panChannel), channel(type->tiltChannel)});
    }
}

bool JoystickPad::loadAllSelectedFixturePositions(bool loadTheIcons)
{
    const ShowState& show = s_.show;
    bool changed = false;
    if (loadTheIcons) {
        // Taken before the reload: dropping icons that were on the pad is a change even when no
        // new ones replace them.
        changed = icons_.size() > 1;
        loadIcons();
        placeWhole_ = true;
    }
    // Places by level, worked out once per pad size.
    if (placesFor_ != std::pair{width_, height_}) {
        placesFor_ = {width_, height_};
        for (int32_t level = 0; level <= 255; ++level) {
            // The reverse of positionValue, so that an icon lands where the pointer would have set
            // its level. With a span of 5120, level 0 lies at 5120, level 128 at 2560 and level
            // 255 at 20.
            leftOf_[static_cast<std::size_t>(level)] = roundHalfEven(std::abs(level - 256) * ((width_ - kIconRoom) / 256.0));
            topOf_[static_cast<std::size_t>(level)] = roundHalfEven(std::abs(level - 256) * ((height_ - kIconRoom) / 256.0));
        }
        // The levels seen last are still the same after a change of size, so the level-by-level
        // comparison below would leave the icons at their old places.
        placeWhole_ = true;
    }
    // A type without tilt has no height in the pad: its icon runs along the middle.
    const int32_t middle = roundHalfEven((height_ - kIconRoom) / 2.0);
    const int32_t* levels = show.dmxLevels.data();
    const Flag* held = show.spotlightChannel.data();
    const Flag* marks = show.chaserRecordMarks.data();
    const int32_t* leftOf = leftOf_.data();
    const int32_t* topOf = topOf_.data();
    // Levels lie within 0..255 but for a stray write: the edge of the pad holds those.
    const auto placeOf = [](const int32_t* places, int32_t level) {
        // The cast turns a negative level into a very large number, so one comparison catches both
        // sides: -3 takes the place of level 0, and 300 that of level 255.
        return static_cast<uint32_t>(level) <= 255 ? places[level] : places[level < 0 ? 0 : 255];
    };
    const auto leftFor = [placeOf, leftOf](int32_t level) { return placeOf(leftOf, level); };
    const auto topFor = [placeOf, topOf, middle](const IconSource& source, int32_t level) {
        return source.tiltChannel == 0 ? middle : placeOf(topOf, level);
    };
    // While a fixture is picked only its icon follows.
    std::size_t from = 1, to = icons_.size();
    if (grabbedIcon_ >= 1) {
        from = static_cast<std::size_t>(grabbedIcon_);
        to = std::min(from + 1, icons_.size());
    }
    IconSource* sources = sources_.data();
    PadIcon* icons = icons_.data();
    const auto placeWhole = [leftFor, topFor](IconSource& source, PadIcon& icon, int32_t pan, int32_t tilt, Flag hold,
                                              Flag mark) {
        source.seenPan = pan;
        source.seenTilt = tilt;
        source.seenHold = hold;
        source.seenMark = mark;
        const int32_t left = leftFor(pan);
        const int32_t top = topFor(source, tilt);
        // The hold wins over the record mark when a channel has both.
        const PadPicture picture = hold != 0 ? PadPicture::Held : mark != 0 ? PadPicture::Marked : PadPicture::Plain;
        const bool moved = (icon.left != left) | (icon.top != top) | (icon.picture != picture);
        icon.left = left;
        icon.top = top;
        icon.picture = picture;
        return moved;
    };
    // Without tilt the channel is 0, the unused first entry of the levels.
    if (placeWhole_) {
        for (std::size_t i = from; i < to; ++i) {
            IconSource& source = sources[i];
            const auto c = static_cast<std::size_t>(source.panChannel);
            changed |= placeWhole(source, icons[i], levels[c], levels[static_cast<std::size_t>(source.tiltChannel)],
                                  held[c], marks[c]);
        }
        // Icons left out while one is picked are placed whole once it is let go.
        placeWhole_ = from > 1 || to < icons_.size();
        return changed;
    }
    for (std::size_t i = from; i < to; ++i) {
        IconSource& source = sources[i];
        PadIcon& icon = icons[i];
        const auto c = static_cast<std::size_t>(source.panChannel);
        const int32_t pan = levels[c];
        const int32_t tilt = levels[static_cast<std::size_t>(source.tiltChannel)];
        const Flag hold = held[c];
        const Flag mark = marks[c];
        // What the icon shows depends on these four only; each part of it is worked out
        // again only when what it depends on moved. A new hold or mark places it whole.
        if (hold != source.seenHold || mark != source.seenMark) {
            changed |= placeWhole(source, icon, pan, tilt, hold, mark);
            continue;
        }
        if (pan != source.seenPan) {
            source.seenPan = pan;
            const int32_t left = leftFor(pan);
            // A new level counts as a change only if the icon really moves: going from 255 to 300
            // keeps the same place, so nothing is reported.
            changed |= icon.left != left;
            icon.left = left;
        }
        if (tilt != source.seenTilt) {
            source.seenTilt = tilt;
            const int32_t top = topFor(source, tilt);
            changed |= icon.top != top;
            icon.top = top;
        }
    }
    return changed;
}

void JoystickPad::writeAxis(int32_t channel, int32_t fineChannel, float v, bool isRunning)
{
    ShowState& show = s_.show;
    // A channel the current playback owns already passes the gate and switches nothing.
    const bool owned = show.validChannel(channel) && show.channelOwner[static_cast<std::size_t>(channel)] == show.currentPlayback;
    // The verdict on the main channel decides for both: when it is refused, the fine channel is
    // not written either.
    if (!owned && !checkPriorities(show, s_.priorities, channel, false))
        return;
    // The fraction of the level in 256ths, for the fine channel. For v = 127.75 the product is
    // 32704, which leaves 192 here, while the main channel below gets 127.25 rounded, so 127.
    const int32_t fine = roundHalfEven(v * 256.0f) % 256;
    const int32_t playback = show.currentPlayback;
    auto write = [&](int32_t c, int32_t level) {
        if (!show.validChannel(c))
            return;
        const auto ch = static_cast<std::size_t>(c);
        show.dmxLevels[ch] = level;
        show.channelOwner[ch] = static_cast<int16_t>(playback);
        s_.playbacks.adjustPlayBackValuesInRealTime(playback, c, level);
        if (isRunning)
            show.chaserRecordMarks[ch] = 1;
    };
    write(channel, roundHalfEven(v - 0.5f));
    if (fineChannel > 0)
        write(fineChannel, fine);
}

void JoystickPad::applyJoystickPosition(float x, float y)
{
    ShowState& show = s_.show;
    const bool isRunning = running();
    const int32_t first = grabbedFixture_ == 0 ? 1 : grabbedFixture_;
    const int32_t last = grabbedFixture_ == 0 ? show.fixtureCount : grabbedFixture_;
    const float vPan = positionValue(x, width_);
    const float vTilt = positionValue(y, height_);
    // An axis is written only when it is unlocked and its value lies below 256. Exactly 256, the
    // value at place 0, would round to level 256, one above the highest level.
    const bool panFree = !buttons_.panLocked() && vPan >= 0 && vPan < 256;
    const bool tiltFree = !buttons_.tiltLocked() && vTilt >= 0 && vTilt < 256;
    bool panWritten = false, tiltWritten = false;
    for (int32_t f = first; f <= last; ++f) {
        if (!s_.selected(f))
            continue;
        const ClsFixture* type = fixtureTypeOf(show, f);
        // Unlike the icons, which need only a pan channel, a move from the pad needs both pan and
        // tilt in the fixture's type.
        if (!type || type->panChannel <= 0 || type->tiltChannel <= 0)
            continue;
        const int32_t start = show.fixtures[static_cast<std::size_t>(f)].fixtureStartChannel;
        if (panFree) {
            writeAxis(start + type->panChannel - 1, type->panFineChannel > 0 ? start + type->panFineChannel - 1 : 0,
                      vPan, isRunning);
            panWritten = true;
        }
        if (tiltFree) {
            writeAxis(start + type->tiltChannel - 1,
                      type->tiltFineChannel > 0 ? start + type->tiltFineChannel - 1 : 0, vTilt, isRunning);
            tiltWritten = true;
        }
    }
    // The read-outs follow the pointer even where the priority refused the write.
    if (panWritten)
        lblPan_ = std::to_string(roundHalfEven(vPan - 0.5f)) + " :PAN: " + std::to_string(roundHalfEven(vPan * 256.0f));
    // The first number is the level, the second the combined value in 256ths: 127.75 reads "127
    // :TILT: 32704".
    if (tiltWritten)
        lblTilt_ =
            std::to_string(roundHalfEven(vTilt - 0.5f)) + " :TILT: " + std::to_string(roundHalfEven(vTilt * 256.0f));
    // The position comes from the pad now, not from a preset of this step.
    shapes_.removePositionEvents(true);
}

int32_t JoystickPad::hitIcon(float x, float y) const
{
    // Where icons overlap, the one with the lowest index is hit. The borders count as inside, and
    // 0 is returned when no icon lies there.
    for (std::size_t i = 1; i < icons_.size(); ++i) {
        const PadIcon& icon = icons_[i];
        if (icon.left <= x && x <= icon.left + kIconHit && icon.top <= y && y <= icon.top + kIconHit)
            return static_cast<int32_t>(i);
    }
    return 0;
}

void JoystickPad::mouseDown(int32_t button, int32_t shift, float x, float y)
{
    ShowState& show = s_.show;
    if (button == 1) {
        int32_t playback = show.currentPlayback;
        s_.playbacks.registry().setPlaybackAlias("JoyStick", playback, "Joystick");
        // The playback number held after the alias call becomes the current one before any level
        // is written, because writeAxis records the current playback as the channel's owner.
        show.currentPlayback = static_cast<int16_t>(playback);
        // The grab has to come before the move below, so that the press itself already moves only
        // the grabbed fixture. Without a hit all selected fixtures move together.
        if (const int32_t i = hitIcon(x, y); i > 0) {
            grabbedFixture_ = icons_[static_cast<std::size_t>(i)].fixture;
            grabbedIcon_ = i;
            lblFixtureName_ = "   " + show.fixtures[static_cast<std::size_t>(grabbedFixture_)].fixtureNames;
        }
        // The press counts as the first move, so a click without a drag also sends the fixtures to
        // that point.
        mouseMove(button, shift, x, y);
        // The pointer stays where it was pressed: moved away, the move it causes would be
        // read back as a drag and shift the fixtures from the point the operator chose.
        s_.port.hideMouse();
        pointerHidden_ = true;
    } else if (button == 2) {
        s_.shapes.movingCenter = true;
    }
    // Remembered for the whole drag: the button 2 branch of mouseMove passes this step on with
    // each new centre.
    shapes_.shapeEditStep = s_.playbacks.returnCurrentStep(show.currentPlayback);
}

void JoystickPad::mouseMove(int32_t button, int32_t, float x, float y)
{
    ShowState& show = s_.show;
    if (button == 1) {
        const float limitX = static_cast<float>(width_ - kIconRoom);
        const float limitY = static_cast<float>(height_ - kIconRoom);
        // At or before the edge the place becomes 20 instead of 0, because 0 gives the value 256,
        // which applyJoystickPosition refuses. The far limit gives 0, a valid level, and needs no
        // such margin.
        const float px = x <= 0 ? 20.0f : std::min(x, limitX);
        const float py = y <= 0 ? 20.0f : std::min(y, limitY);
        applyJoystickPosition(px, py);
    } else if (button == 2 && running()) {
        sizingPointer_ = true;
        centerLeft_ = roundHalfEven(x - kCenterImageSize / 2.0);
        centerTop_ = roundHalfEven(y - kCenterImageSize / 2.0);
        // Beyond the pad the position value would grow past 255 or fold back from 0.
        const auto centre = [](float p, int32_t side) {
            // The level belongs to the marker's upper left corner, half an image before the
            // pointer, just as an icon's level belongs to its left and top. A corner at 0 gives
            // 256, held to 255; a corner at half the span gives 128.
            const float span = static_cast<float>(side - kIconRoom);
            const float v = (65536.0f - (p - kCenterImageSize / 2.0f) * 65536.0f / span) / 256.0f;
            return std::clamp(roundHalfEven(v), 0, 255);
        };
        shapes_.shapeCenterPan = centre(x, width_);
        shapes_.shapeCenterTilt = centre(y, height_);
        // The centre is stored here and in the shape controls before the shape is applied again,
        // since the next two calls take no arguments and cannot be handed the new centre directly.
        s_.shapes.setCenter(shapes_.shapeCenterPan, shapes_.shapeCenterTilt);
        shapes_.applyPrecalculatedShape();
        shapes_.lstApplyOffset_Click();
        s_.playbacks.fadeFromCurrentOverride(show.currentPlayback, shapes_.shapeEditStep, 0);
    }
    // From here on it is about the name and highlight of the icon under the pointer, which are
    // left alone while a centre is being moved or the playback runs.
    if (s_.shapes.movingCenter || running())
        return;
    const int32_t i = hitIcon(x, y);
    if (i == 0) {
        // Leaving the icons drops the highlight, but not while button 1 is held, so a drag that
        // outruns its icon keeps it.
        if (icons_.size() > 1 && button != 1)
            s_.port.releaseAllHighlight(0);
        return;
    }
    const int32_t f = icons_[static_cast<std::size_t>(i)].fixture;
    lblFixtureName_ = " " + show.fixtures[static_cast<std::size_t>(f)].fixtureNames;
    // During a grab the highlight stays as it is, whichever icons the pointer crosses.
    if (grabbedFixture_ != 0)
        return;
    // The highlight of the other fixtures is released first, so moving straight from one icon to
    // the next does not leave two lit.
    s_.port.releaseAllHighlight(f);
    s_.port.highlightFixture(f);
}

void JoystickPad::mouseUp(int32_t button, int32_t, float, float)
{
    if (button == 1) {
        // Back over the icon that was dragged, or the first one.
        std::size_t target = 0;
        if (grabbedFixture_ != 0) {
            for (std::size_t i = 1; i < icons_.size(); ++i)
                if (icons_[i].fixture == grabbedFixture_) {
                    target = i;
                    break;
                }
        } else if (icons_.size() > 1) {
            // After a drag of the whole selection no single icon was held, so the pointer goes to
            // the first. With no icons at all the target stays 0, and the unused entry supplies
            // the place.
            target = 1;
        }
        s_.port.movePointer(static_cast<float>(icons_[target].left + 150), static_cast<float>(icons_[target].top + 150));
        pointerShown();
        s_.port.autoRecord();
    } else if (button == 2) {
        pointerShown();
        sizingPointer_ = false;
        s_.shapes.movingCenter = false;
    }
    pointerShown();
    // Cleared last and for every button, because the search for the dragged icon above still needs
    // the fixture. With grabbedIcon_ at 0 the next follow covers all icons again.
    grabbedFixture_ = 0;
    grabbedIcon_ = 0;
}

// Ends a press without a mouseUp: the pointer, the centre drag and the grab are reset the same
// way, but the pointer is not moved and autoRecord is not called.
void JoystickPad::releaseLost()
{
    pointerShown();
    sizingPointer_ = false;
    s_.shapes.movingCenter = false;
    grabbedFixture_ = 0;
    grabbedIcon_ = 0;
}

void JoystickPad::pointerShown()
{
    s_.port.showMouse();
    pointerHidden_ = false;
}

void JoystickPad::showShapeCenter(int32_t fixture)
{
    const ShowState& show = s_.show;
    if (fixture < 1 || fixture > show.fixtureCount || show.currentPlayback <= 0 ||
        !s_.playbacks.registry().first(show.currentPlayback))
        return;
    int32_t cx = 0, cy = 0;
    s_.playbacks.returnXYCenter(show.currentPlayback, fixture, cx, cy);
    // The same reversed scale as the icon places: with a span of 5120, a centre of 128 puts the
    // marker at 2560, and a centre of 0 at the far edge.
    centerLeft_ = roundHalfEven(std::abs((width_ - kIconRoom) * (cx - 256) / 256.0));
    centerTop_ = roundHalfEven(std::abs((height_ - kIconRoom) * (cy - 256) / 256.0));
}

void JoystickPad::centerMarkerToMiddle()
{
    // Half the image is taken off so that the marker's middle, not its corner, lies in the middle
    // of the pad.
    centerLeft_ = roundHalfEven(width_ / 2.0 - kCenterImageSize / 2.0);
    centerTop_ = roundHalfEven(height_ / 2.0 - kCenterImageSize / 2.0);
}

} // namespace brillor
