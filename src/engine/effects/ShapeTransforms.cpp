/*
 * Rewrites the stored steps of the selected fixtures in place, all through one shared EffectSteps.
 * The two shifts lay a channel's steps into a longer buffer, take one offset per fixture from a
 * RunningStepOffset and copy back what shiftReadPosition points at; the rotation and the resizing
 * work on each step by itself. The shifts and the rotation compute a fixture's whole result before
 * storing it, so an exception while computing leaves that fixture as it was, while fixtures before
 * it keep their new steps.
 */
#include "ShapeTransforms.h"

#include "engine/core/RotatePoint.h"
#include "engine/core/VbNumbers.h"
#include "engine/show/ShowState.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace brillor {

namespace {

std::string trimmed(const std::string& text)
{
    const auto a = text.find_first_not_of(' ');
    if (a == std::string::npos)
        return {};
    return text.substr(a, text.find_last_not_of(' ') - a + 1);
}

// A channel's steps 1..M laid from positions 1, 1 + L, ... up to M + 1, L = E - S + 1;
// later copies overwrite earlier ones. Position 0 stays 0.
std::vector<int32_t> layBuffer(EffectSteps& steps, int32_t channel, int32_t m, int32_t s, int32_t e)
{
    // L must be at least 1 or the loops below would not move forward, so callers come here only
    // when S <= E. With M = 4, S = 1 and E = 2 the copies start at 1, 3 and 5, and positions 1 to
    // 8 hold steps 1 2 1 2 1 2 3 4.
    const int32_t l = e - s + 1;
    std::vector<int32_t> values(static_cast<std::size_t>(m) + 1, 0);
    for (int32_t k = 1; k <= m; ++k)
        values[static_cast<std::size_t>(k)] = steps.read(channel, k);
    int32_t lastStart = 1;
    while (lastStart + l <= m + 1)
        lastStart += l;
    // Room for the last copy and for position 2E, the furthest that an offset within 1..E can
    // read.
    std::vector<int32_t> buffer(static_cast<std::size_t>(std::max(lastStart + m, 2 * e + 2)), 0);
    for (int32_t start = 1; start <= m + 1; start += l)
        for (int32_t k = 1; k <= m; ++k)
            buffer[static_cast<std::size_t>(start + k - 1)] = values[static_cast<std::size_t>(k)];
    return buffer;
}

// A large negative step offset can lead past the buffer; throwing ends the command with a message
// from its catch.
int32_t bufferAt(const std::vector<int32_t>& buffer, int32_t position)
{
    if (position < 0 || static_cast<std::size_t>(position) >= buffer.size())
        throw std::out_of_range("step offset reads outside the laid steps (position " + std::to_string(position) +
                                ")");
    return buffer[static_cast<std::size_t>(position)];
}

} // namespace

// Call it once before advance() for each fixture that counts, because advance() compares this
// count with N. An offset that has grown past E restarts at 1 and is not wrapped: with E = 4, a 6
// becomes 1.
int32_t RunningStepOffset::next()
{
    if (offset_ > e_)
        offset_ = 1;
    ++counter_;
    return offset_;
}

// With N = 2, D = 1 and E = 4, successive fixtures get 1 1 2 2 3 3 4 4 and then 1 again.
bool RunningStepOffset::advance()
{
    if (!(n_ < counter_))
        return false;
    const double o = offset_;
    // From E upwards E is taken off, so 4 becomes 1 + 4 - 4 = 1. Zero and negatives down to -E
    // have E added: with D = -1 and E = 4, offset 0 becomes 3.
    if (o > 0 && o < e_)
        offset_ = roundHalfEven(d_ + o);
    else if (o >= e_)
        offset_ = roundHalfEven(d_ + o - e_);
    else if (o < -e_)
        offset_ = roundHalfEven(d_ + o);
    else
        offset_ = roundHalfEven(d_ + e_ + o);
    counter_ = 1;
    return true;
}

// With four steps, S = 1, E = 4 and offset 1, step 1 reads position 6, which is step 2 in the
// second copy, and step 4 reads 1 + 4 - 4 = 1, back at the start.
int32_t shiftReadPosition(int32_t offset, int32_t step, int32_t stepEnd)
{
    return std::abs(offset + step) <= stepEnd ? std::abs(offset + stepEnd + step) : std::abs(offset + step - stepEnd);
}

// The range is inclusive: start 10 with 5 channels gives 10 to 14. The upper end is cut to the
// channelFunction table so that callers can index it; the lower end is not, so they begin at
// max(first, 1).
void ShapeTransforms::fixtureChannels(int32_t fixture, int32_t& first, int32_t& last) const
{
    ShowState& show = steps_.show();
    const PlacedFixture& p = show.fixtures.at(static_cast<std::size_t>(fixture));
    first = p.fixtureStartChannel;
    last = std::min<int32_t>(first + show.fixtureTypeSlot(p.fixtureType).ChannelsUsed - 1,
                             static_cast<int32_t>(show.channelFunction.size()) - 1);
}

void ShapeTransforms::newShiftShape(const std::string& function, bool random, const TransformParams& p)
{
    ShowState& show = steps_.show();
    try {
        const int32_t s = p.stepStart, e = p.stepEnd;
        RunningStepOffset offset(strictNumber(p.fixtureOffset), strictNumber(p.stepOffset), e);
        if (s > e)
            return;
        const std::string name = trimmed(function);
        // Indexed by fixture number; 0 marks a fixture that is unselected or has no channel with
        // this role.
        std::vector<int32_t> channelOf(static_cast<std::size_t>(show.fixtureCount) + 1, 0);
        for (int32_t f = 1; f <= show.fixtureCount; ++f) {
            if (!steps_.isSelected(f))
                continue;
            int32_t first = 0, last = 0;
            fixtureChannels(f, first, last);
            for (int32_t c = std::max(first, 1); c <= last; ++c)
                if (trimmed(show.channelFunction[static_cast<std::size_t>(c)]) == name) {
                    channelOf[static_cast<std::size_t>(f)] = c;
                    break;
                }
        }
        std::vector<int32_t> buffer(static_cast<std::size_t>(2 * e + 2), 0);
        const int32_t m = steps_.stepCount();
        // Each hit replaces the buffer, so the last one stands. It is laid before the first store,
        // so no write can change the pattern that later fixtures read.
        for (int32_t f = 1; f <= show.fixtureCount; ++f)
            if (channelOf[static_cast<std::size_t>(f)] > 0)
                buffer = layBuffer(steps_, channelOf[static_cast<std::size_t>(f)], m, s, e);
        // The bool parameter hides the member of the same name, hence this->. Without a generator
        // the ordinary block offsets apply.
        if (random && reseed && this->random)
            this->random->seed(reseed());
        for (int32_t f = 1; f <= show.fixtureCount; ++f) {
            if (!steps_.isSelected(f))
                continue;
            // Taken even when the fixture lacks the channel, so it still fills a place in its
            // block.
            const int32_t o = offset.next();
            if (const int32_t c = channelOf[static_cast<std::size_t>(f)]; c > 0) {
                // Every read checked before the fixture is written.
                std::vector<int32_t> values;
                for (int32_t step = s; step <= e; ++step)
                    values.push_back(bufferAt(buffer, shiftReadPosition(o, step, e)));
                for (int32_t step = s; step <= e; ++step)
                    steps_.store(c, step, values[static_cast<std::size_t>(step - s)]);
            }
            offset.advance();
            // Replaces whatever advance() left, so N and D do not shape a random run. With E = 4,
            // r = 0.6 gives floor(3.4) = 3.
            if (random && this->random) {
                const double r = std::generate_canonical<double, 32>(*this->random);
                offset.set(static_cast<int32_t>(std::floor(r * e + 1)));
            }
        }
    } catch (const std::exception& error) {
        steps_.tell(std::string("General error") + error.what());
    }
}

void ShapeTransforms::shiftMovementShape(bool pan, bool tilt, bool both, const TransformParams& p)
{
    ShowState& show = steps_.show();
    try {
        const int32_t m = steps_.stepCount();
        if (m == 0)
            return;
        const int32_t s = p.stepStart, e = p.stepEnd;
        RunningStepOffset offset(strictNumber(p.fixtureOffset), strictNumber(p.stepOffset), e);
        if (s <= e) {
            for (int32_t f = 1; f <= show.fixtureCount; ++f) {
                const PlacedFixture& fx = show.fixtures.at(static_cast<std::size_t>(f));
                // Skipped ahead of next(), so here a fixture lacking either channel takes no place
                // in a block.
                if (!steps_.isSelected(f) || fx.fixturePanChannel <= 0 || fx.fixtureTiltChannel <= 0)
                    continue;
                const std::vector<int32_t> panBuffer = layBuffer(steps_, fx.fixturePanChannel, m, s, e);
                const std::vector<int32_t> tiltBuffer = layBuffer(steps_, fx.fixtureTiltChannel, m, s, e);
                const int32_t o = offset.next();
                std::vector<std::pair<int32_t, int32_t>> values;
                for (int32_t step = s; step <= e; ++step) {
                    // One position serves both buffers, which keeps each pan with the tilt of the
                    // same step.
                    const int32_t at = shiftReadPosition(o, step, e);
                    values.emplace_back(bufferAt(panBuffer, at), bufferAt(tiltBuffer, at));
                }
                for (int32_t step = s; step <= e; ++step) {
                    const auto& v = values[static_cast<std::size_t>(step - s)];
                    if (pan || both)
                        steps_.store(fx.fixturePanChannel, step, v.first);
                    if (tilt || both)
                        steps_.store(fx.fixtureTiltChannel, step, v.second);
                }
                offset.advance();
            }
        }
        // Also reached when S > E, but not when there are no steps or after an exception.
        steps_.deskFadeTimesIntoEverySteps();
    } catch (const std::exception& error) {
        steps_.tell(std::string("Not all fixtures have pan and tilt channels ") + error.what());
    }
}

void ShapeTransforms::rotateMovementShape(const TransformParams& p)
{
    ShowState& show = steps_.show();
    try {
        const double n = strictNumber(p.fixtureOffset);
        const double rotatePan = leadingNumberOrZero(p.rotatePan);
        const double rotateTilt = leadingNumberOrZero(p.rotateTilt);
        const int32_t m = steps_.stepCount();
        int32_t counter = 0;
        float panAngle = 0, tiltAngle = 0;
        for (int32_t f = 1; f <= show.fixtureCount; ++f) {
            if (!steps_.isSelected(f))
                continue;
            // The first N selected fixtures stay at angle 0. After that each block takes its angle
            // from the number of its first fixture: 45 degrees at fixture 3 gives about 2.356
            // radians, or 135 degrees. N = 0 matches only at the first selected fixture, whose
            // angle then serves all; a fractional N never matches.
            if (n == counter) {
                panAngle = static_cast<float>(rotatePan / 180 * 3.14159 * f);
                tiltAngle = static_cast<float>(rotateTilt / 180 * 3.14159 * f);
                counter = 0;
            }
            ++counter;
            const PlacedFixture& fx = show.fixtures.at(static_cast<std::size_t>(f));
            if (fx.fixturePanChannel <= 0 || fx.fixtureTiltChannel <= 0)
                continue;
            std::vector<std::pair<int32_t, int32_t>> turned;
            turned.reserve(static_cast<std::size_t>(m));
            for (int32_t step = 1; step <= m; ++step) {
                const auto x = static_cast<int16_t>(steps_.read(fx.fixturePanChannel, step));
                const auto y = static_cast<int16_t>(steps_.read(fx.fixtureTiltChannel, step));
                // Both results come from the unturned pair, and pan and tilt may use different
                // angles.
                turned.emplace_back(std::clamp<int32_t>(rotatePointX(x, y, 128, panAngle), 0, 255),
                                    std::clamp<int32_t>(rotatePointY(x, y, 128, tiltAngle), 0, 255));
            }
            for (int32_t step = 1; step <= m; ++step) {
                steps_.store(fx.fixturePanChannel, step, turned[static_cast<std::size_t>(step - 1)].first);
                steps_.store(fx.fixtureTiltChannel, step, turned[static_cast<std::size_t>(step - 1)].second);
            }
        }
    } catch (const std::exception& error) {
        steps_.tell(std::string("Rotation not applied: ") + error.what());
    }
}

// Covers all steps, not just S to E, and every channel whose role matches exactly, without
// trimming.
void ShapeTransforms::resizeMovementShape(bool pan, bool tilt, const TransformParams& p)
{
    ShowState& show = steps_.show();
    const double factor = p.sizePercent / 100.0;
    const int32_t m = steps_.stepCount();
    for (int32_t step = 1; step <= m; ++step)
        for (int32_t f = 1; f <= show.fixtureCount; ++f) {
            if (!steps_.isSelected(f))
                continue;
            int32_t first = 0, last = 0;
            fixtureChannels(f, first, last);
            for (int32_t c = std::max(first, 1); c <= last; ++c) {
                const std::string& function = show.channelFunction[static_cast<std::size_t>(c)];
                if (!((function == "pan" && pan) || (function == "tilt" && tilt)))
                    continue;
                const int32_t v = steps_.read(c, step);
                // At 150 percent, 177 becomes 1.5 * 50 + 127 = 202, while 227 would reach 277 and
                // is held at 255. Shrinking later does not bring back what the clamp cut off.
                steps_.store(c, step, std::clamp(roundHalfEven(factor * (v - 127) + 127), 0, 255));
            }
        }
}

} // namespace brillor
