/*
 * Sends the control what the DMX levels mean for each fixture: pan, tilt, intensity, shutter,
 * colour, gobo and gobo rotation. prepare works the show's patch and fixture types out into lookup
 * tables and a flat list of fixtures, and tick rebuilds these when stale finds that their source
 * has changed. Each tick compares the current levels with previousLevels, sends what differs and
 * finally copies the levels over as the base for the next comparison. The two resend methods work
 * by altering previousLevels, so that the next tick sees a change. load has to come first for gobo
 * texts to find their pictures.
 */
#include "engine/visualizer/VisualizerFeed.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/StoredPath.h"
#include "engine/core/VbNumbers.h"

#include <algorithm>

namespace brillor {

namespace {

bool isColourRole(const std::string& role)
{
    // Blanks around the word are ignored but case is not: " red " counts, "Red" does not.
    const std::string r = trimBlanks(role);
    return r == "red" || r == "green" || r == "blue" || r == "cyan" || r == "magenta" || r == "yellow";
}

// The range's text as a colour number, when it is one.
bool colourNumber(const std::string& text, int32_t& value)
{
    try {
        value = wholeNumberText(text);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

VisualizerFeed::VisualizerFeed(ShowState& show, OrvixVisualizer& control, ChannelDisplayColours& colours)
    : show_(show), control_(control), colours_(colours)
{
}

void VisualizerFeed::fitLevels()
{
    // Channels count from 1, so the arrays have one more element than there are channels and
    // element 0 stays unused. A negative count is taken as 0.
    const auto n = static_cast<std::size_t>(std::max(show_.channelCount, 0)) + 1;
    if (previousLevels.size() != n)
        previousLevels.resize(n, 0);
    // Resizing keeps the marks of the channels that remain; added channels start at 255 here and
    // at level 0 above.
    if (previousColorValues.size() != n)
        previousColorValues.resize(n, 255);
}

void VisualizerFeed::load(const std::vector<std::filesystem::path>& textures, const std::filesystem::path& programFolder)
{
    textures_ = textures;
    images_ = resolveStoredPath(programFolder, "images");
    fitLevels();
    std::fill(previousColorValues.begin(), previousColorValues.end(), 255);
    // Runs after textures_ and images_ are set, because the gobo texts are matched against them
    // here.
    prepare();
}

bool VisualizerFeed::stale() const
{
    if (preparedPatch_.stale(show_) || preparedFixtureCount_ != show_.fixtureCount ||
        preparedChannelCount_ != show_.channelCount || preparedTypes_ != show_.fixtureTypes.size())
        return true;
    // The size check above has already returned when the tables differ in length, so
    // preparedSources_ can be indexed by the same slot. The address shows a replaced profile,
    // while the comparison of contents catches one edited in place.
    for (std::size_t slot = 1; slot < show_.fixtureTypes.size(); ++slot) {
        const ClsFixture* profile = show_.fixtureTypes[slot].get();
        const TypeSource& source = preparedSources_[slot];
        if (profile != source.profile || (profile && !sameSource(*profile, source)))
            return true;
    }
    return false;
}

namespace {
// Every role word and value range the tables are worked out from, in one order: f(text,
// from, too) for each range, roles(word) for each role word.
template <typename Range, typename Role>
void visitSource(const ClsFixture& p, Range&& range, Role&& role)
{
    // The same limits as in prepare. If prepare starts to use another word or range of the
    // profile, it must be visited here too, or an edit to it will not make the tables stale.
    const int32_t channels = std::clamp<int32_t>(p.ChannelsUsed, 0, ClsFixture::maxChannels - 1);
    for (int32_t k = 0; k < channels; ++k)
        role(p.Channel_prop(k + 1));
    auto channel = [&](int32_t c) {
        if (c >= 1 && c < ClsFixture::maxChannels - 1)
            for (int32_t r = 1; r <= ClsFixture::maxRanges; ++r)
                range(p.properties(r, rangeColumnOf(c)), p.from(r, rangeColumnOf(c)), p.too(r, rangeColumnOf(c)));
    };
    channel(p.colorChannel);
    channel(p.goboChannel);
    // The first range of channel 1 is visited whatever the colour and gobo channels are, as
    // prepare keeps it as the type's single range.
    range(p.properties(1, rangeColumnOf(1)), p.from(1, rangeColumnOf(1)), p.too(1, rangeColumnOf(1)));
}
} // namespace

void VisualizerFeed::readSource(const ClsFixture& p, TypeSource& out)
{
    // Texts, bounds and roles are stored in the order of the visit, with two bounds to each text:
    // text n has its from at 2n and its too at 2n + 1. sameSource relies on this layout.
    out = TypeSource{&p, p.colorChannel, p.goboChannel, {}, {}, {}};
    visitSource(
        p,
        [&out](const std::string& text, int16_t from, int16_t too) {
            out.texts.push_back(text);
            out.bounds.push_back(from);
            out.bounds.push_back(too);
        },
        [&out](const std::string& word) { out.roles.push_back(word); });
}

bool VisualizerFeed::sameSource(const ClsFixture& p, const TypeSource& source)
{
    if (p.colorChannel != source.colorChannel || p.goboChannel != source.goboChannel)
        return false;
    std::size_t range = 0, role = 0;
    bool same = true;
    visitSource(
        p,
        [&](const std::string& text, int16_t from, int16_t too) {
            // Once same is false the rest is skipped, and the size test stands before the
            // indexing, so a profile that has grown does not read past the stored lists.
            same = same && range < source.texts.size() && source.texts[range] == text &&
                   source.bounds[2 * range] == from && source.bounds[2 * range + 1] == too;
            ++range;
        },
        [&](const std::string& word) {
            same = same && role < source.roles.size() && source.roles[role] == word;
            ++role;
        });
    // The counts catch a profile that has shrunk: all it still has may match while stored entries
    // are left over.
    return same && range == source.texts.size() && role == source.roles.size();
}

void VisualizerFeed::prepare()
{
    preparedPatch_.read(show_);
    preparedFixtureCount_ = show_.fixtureCount;
    preparedChannelCount_ = show_.channelCount;
    preparedTypes_ = show_.fixtureTypes.size();
    fitLevels();

    // Each type's ranges, parsed once; gobo texts matched to the first loaded picture of
    // the same file.
    types_.assign(show_.fixtureTypes.size(), TypeTables{});
    // Sized with types_, so that stale can compare slot by slot. Empty slots keep the source they
    // are given here.
    preparedSources_.assign(show_.fixtureTypes.size(), TypeSource{});
    for (std::size_t slot = 1; slot < show_.fixtureTypes.size(); ++slot) {
        TypeTables& t = types_[slot];
        const auto& profile = show_.fixtureTypes[slot];
        if (!profile) {
            tabulate(t, {}, {}); // an empty slot: an empty profile
            continue;
        }
        const ClsFixture& p = *profile;
        readSource(p, preparedSources_[slot]);
        const int32_t channels = std::clamp<int32_t>(p.ChannelsUsed, 0, ClsFixture::maxChannels - 1);
        // Offsets count from 0 and are added straight to a fixture's start channel, unlike
        // colorChannel and goboChannel, which count from 1.
        for (int32_t k = 0; k < channels; ++k)
            if (isColourRole(p.Channel_prop(k + 1)))
                t.mixerOffsets.push_back(k);
        auto readRange = [&](int32_t r, int32_t c, Range& out, bool gobo) {
            const std::string& text = p.properties(r, rangeColumnOf(c));
            out.empty = trimBlanks(text).empty();
            out.from = p.from(r, rangeColumnOf(c));
            out.too = p.too(r, rangeColumnOf(c));
            if (out.empty)
                return;
            if (!gobo) {
                // A text that is no number leaves hasValue as it was; tabulate turns such a range
                // into MarkOnly, which takes the level as seen without sending a colour.
                out.hasValue = colourNumber(text, out.value);
                return;
            }
            const std::filesystem::path picture = resolveStoredPath(images_, text);
            for (std::size_t j = 0; j < textures_.size() && !picture.empty(); ++j)
                if (textures_[j] == picture) {
                    out.hasValue = true;
                    // Texture numbers count from 1, so a match with the third picture gives 3. A
                    // text without a matching picture gets no value, and tabulate passes over its
                    // range.
                    out.value = static_cast<int32_t>(j + 1);
                    break;
                }
        };
        std::array<Range, 50> wheel{}, gobo{};
        if (p.colorChannel >= 1 && p.colorChannel < ClsFixture::maxChannels - 1) {
            t.colorChannel = p.colorChannel;
            for (int32_t r = 1; r <= ClsFixture::maxRanges; ++r)
                readRange(r, p.colorChannel, wheel[static_cast<std::size_t>(r - 1)], false);
        }
        if (p.goboChannel >= 1 && p.goboChannel < ClsFixture::maxChannels - 1) {
            t.goboChannel = p.goboChannel;
            for (int32_t r = 1; r <= ClsFixture::maxRanges; ++r)
                readRange(r, p.goboChannel, gobo[static_cast<std::size_t>(r - 1)], true);
        }
        tabulate(t, wheel, gobo);
        readRange(1, 1, t.single, false);
    }

    // The fixtures are rebuilt together with types_, because each one holds a pointer into that
    // vector. Resizing types_ without this step would leave the pointers dangling.
    fixtures_.clear();
    alwaysFed_.clear();
    mixerChannels_.clear();
    // Fixtures count from 1 with element 0 unused, hence the size less one; the smaller number
    // wins when the count and the vector disagree.
    const int32_t count = std::min<int32_t>(show_.fixtureCount, static_cast<int32_t>(show_.fixtures.size()) - 1);
    for (int32_t i = 1; i <= count; ++i) {
        const PlacedFixture& p = show_.fixtures[static_cast<std::size_t>(i)];
        if (p.fixtureMatrixFlag == "YesMatrix")
            continue;
        // A type outside the table (a damaged show) has no 3D fixture to feed.
        if (p.fixtureType < 1 || static_cast<std::size_t>(p.fixtureType) >= types_.size())
            continue;
        FixtureFeed f;
        f.number = i;
        f.last = i == show_.fixtureCount;
        f.type = &types_[static_cast<std::size_t>(p.fixtureType)];
        f.pan = channelOrZero(p.fixturePanChannel);
        f.tilt = channelOrZero(p.fixtureTiltChannel);
        f.panFine = channelOrZero(p.fixturePanFineChannel);
        f.tiltFine = channelOrZero(p.fixtureTiltFineChannel);
        // Three cases: 0 is a fixture without a dimmer, which tick lights at full; a valid channel
        // is followed; -1 marks a channel outside the show, for which tick sends no intensity.
        // Folding -1 into 0 would light such a fixture.
        f.dimmer = p.fixtureDimmerChannel == 0 ? 0 : (show_.validChannel(p.fixtureDimmerChannel) ? p.fixtureDimmerChannel : -1);
        f.shutter = p.fixtureShutterChannel > 0 ? channelOrZero(p.fixtureShutterChannel) : 0;
        f.goboRotation = p.fixtureGoboRotationChannel > 0 ? channelOrZero(p.fixtureGoboRotationChannel) : 0;
        const int32_t s = p.fixtureStartChannel;
        // Both numbers count from 1, hence the - 1: start channel 11 with the colour on channel 3
        // gives 13.
        if (f.type->colorChannel >= 1)
            f.wheel = channelOrZero(s + f.type->colorChannel - 1);
        if (f.type->goboChannel >= 1)
            f.gobo = channelOrZero(s + f.type->goboChannel - 1);
        // Each fixture owns the half-open stretch mixerBegin to mixerEnd of the shared
        // mixerChannels_; an empty stretch means no colour mixer.
        f.mixerBegin = static_cast<uint32_t>(mixerChannels_.size());
        if (p.fixtureHasColorMixer)
            for (int32_t k : f.type->mixerOffsets)
                if (show_.validChannel(s + k))
                    mixerChannels_.push_back(s + k);
        f.mixerEnd = static_cast<uint32_t>(mixerChannels_.size());
        const bool whole = f.dimmer == 0 || f.mixerEnd > f.mixerBegin;
        // These fixtures have something to send even when no level moves. The index is taken
        // before the push_back below, so it is the place this fixture is about to get.
        if (whole || f.goboRotation > 0)
            alwaysFed_.push_back({static_cast<uint32_t>(fixtures_.size()), f.goboRotation, whole});
        fixtures_.push_back(f);
    }
}

void VisualizerFeed::tabulate(TypeTables& t, const std::array<Range, 50>& wheel, const std::array<Range, 50>& gobo)
{
    // Kept apart from the level tables because an empty colour range matters to colourAndGobo even
    // when a later range answers the level.
    t.firstEmptyWheel = kNoRange;
    for (uint8_t r = 0; r < kNoRange; ++r)
        if (wheel[r].empty) {
            t.firstEmptyWheel = r;
            break;
        }
    for (int32_t level = 0; level < 256; ++level) {
        const auto l = static_cast<std::size_t>(level);
        t.wheelRange[l] = kNoRange;
        t.wheelAction[l] = WheelAction::None;
        // The first filled range that reaches up to the level decides. With ranges 0 to 9 and 20
        // to 29, level 5 takes the first one's colour, level 15 falls in the gap and gives Grey at
        // the second, and level 200 lies above both and stays None.
        for (uint8_t r = 0; r < kNoRange; ++r) {
            const Range& w = wheel[r];
            if (w.empty)
                continue;
            if (level < w.from) {
                t.wheelRange[l] = r;
                t.wheelAction[l] = WheelAction::Grey;
                break;
            }
            if (level <= w.too) {
                t.wheelRange[l] = r;
                t.wheelAction[l] = w.hasValue ? WheelAction::Colour : WheelAction::MarkOnly;
                t.wheelValue[l] = w.value;
                break;
            }
        }
        t.goboRange[l] = kNoRange;
        for (uint8_t r = 0; r < kNoRange; ++r) {
            const Range& g = gobo[r];
            // Unlike the colour wheel, a gap gives nothing here, and a range without a known
            // picture lets a later one that also covers the level answer.
            if (!g.empty && g.from <= level && level <= g.too && g.hasValue) {
                t.goboRange[l] = r;
                t.goboTexture[l] = g.value;
                break;
            }
        }
    }
    // Filled from the back, each entry naming the first empty gobo range at or after it. With
    // empty ranges at 3 and 7, entries 0 to 3 hold 3, entries 4 to 7 hold 7 and the later ones
    // hold kNoRange. The entry at kNoRange itself ends the chain and serves lookups without a
    // start.
    t.nextEmptyGobo[kNoRange] = kNoRange;
    for (int r = kNoRange - 1; r >= 0; --r)
        t.nextEmptyGobo[static_cast<std::size_t>(r)] =
            gobo[static_cast<std::size_t>(r)].empty ? static_cast<uint8_t>(r) : t.nextEmptyGobo[static_cast<std::size_t>(r + 1)];
}

int32_t VisualizerFeed::scaledIntensity(int32_t level)
{
    // The table is refilled when the factor differs from the one it was made with, so a changed
    // fogDensityFactor needs no call of its own. Values already sent stay as they are until a
    // dimmer moves or forceDimmerResend is called.
    if (intensitiesFactor_ != fogDensityFactor) {
        // The factor is single precision: 255 x 0.45f is 114.75, sent as 115.
        for (int32_t l = 0; l < 256; ++l)
            intensities_[static_cast<std::size_t>(l)] =
                roundHalfEven(static_cast<double>(static_cast<float>(l) * fogDensityFactor));
        intensitiesFactor_ = fogDensityFactor;
    }
    if (level >= 0 && level < 256)
        return intensities_[static_cast<std::size_t>(level)];
    return roundHalfEven(static_cast<double>(static_cast<float>(level) * fogDensityFactor));
}

void VisualizerFeed::axis(int32_t fixture, int32_t c, int32_t fine, bool pan)
{
    const int32_t* level = show_.dmxLevels.data();
    int32_t* prev = previousLevels.data();
    int32_t value = 0;
    if (show_.invertChannel[static_cast<std::size_t>(c)]) {
        if (level[c] == prev[c])
            return;
        // An inverted channel leaves the fine channel out, both in the value and in the test for a
        // change: level 55 gives 200 x 255 = 51000.
        value = (255 - level[c]) * 255;
        prev[c] = level[c];
    } else {
        const bool fineChanged = fine >= 1 && level[fine] != prev[fine];
        if (level[c] == prev[c] && !fineChanged)
            return;
        // Coarse 100 with fine 20 gives 100 x 255 + 20 = 25520; the highest value is 255 x 255 +
        // 255 = 65280. A move of either channel sends the whole sum.
        value = level[c] * 255;
        prev[c] = level[c];
        if (fine >= 1) {
            value += level[fine];
            prev[fine] = level[fine];
        }
    }
    if (pan)
        control_.setFixturePan(fixture, value);
    else
        control_.setFixtureTilt(fixture, value);
}

std::string VisualizerFeed::tick(int32_t intervals)
{
    // The number of timer steps this call stands for, at least one. The rotations advance by that
    // many steps, while the levels are sent once.
    intervals = std::max(intervals, 1);
    try {
        // Comes before the pointers are taken, since prepare may resize previousLevels and so move
        // its storage.
        if (stale())
            prepare();
        const int32_t* level = show_.dmxLevels.data();
        int32_t* prev = previousLevels.data();
        const auto count = static_cast<std::size_t>(show_.channelCount);
        // With no level changed only the values sent regardless go out, and the copy
        // has nothing to do.
        const bool unchanged = std::equal(level + 1, level + 1 + count, prev + 1);
        auto rotate = [&](const FixtureFeed& f) {
            if (f.goboRotation > 0 && level[f.goboRotation] > 0) {
                float& angle = show_.fixtures[static_cast<std::size_t>(f.number)].fixtureVizRotation;
                for (int32_t k = 0; k < intervals; ++k)
                    if (angle < 360)
                        angle = static_cast<float>(angle + level[f.goboRotation] * 0.05);
                    else
                        angle = 0;
                control_.setFixtureGoboRotation(f.number, angle);
            }
        };
        auto feedFixture = [&](const FixtureFeed& f) {
            const int32_t i = f.number;
            // Movement needs both axes; a fixture with just one of them gets neither.
            if (f.pan != 0 && f.tilt != 0) {
                axis(i, f.pan, f.panFine, true);
                axis(i, f.tilt, f.tiltFine, false);
            }
            if (f.dimmer > 0) {
                const int32_t d = f.dimmer;
                if (level[d] != prev[d]) {
                    control_.setFixtureIntensity(i, scaledIntensity(level[d]));
                    const Range& single = f.type->single;
                    // The type's single range is tested against the dimmer's level, so its colour
                    // goes out with a dimmer change that lands inside the range.
                    if (!single.empty && single.hasValue && single.from <= level[d] && level[d] <= single.too)
                        control_.setFixtureColor(i, single.value);
                    prev[d] = level[d];
                }
            } else if (f.dimmer == 0) {
                if (!dimmerlessIntensitySent)
                    control_.setFixtureIntensity(i, scaledIntensity(255));
                // Raised at the show's last fixture, so the dimmerless ones before it in this pass
                // still get their intensity. When that fixture has a dimmer the flag stays down
                // and the intensity is sent again on each tick.
                if (f.last)
                    dimmerlessIntensitySent = true;
            }
            if (f.shutter > 0 && level[f.shutter] != prev[f.shutter]) {
                control_.setFixtureShutter(i, level[f.shutter]);
                prev[f.shutter] = level[f.shutter];
            }
            colourAndGobo(f);
            rotate(f);
        };
        if (unchanged) {
            // Nothing changed: only the values sent regardless (dimmerless intensity,
            // mixer colours, gobo rotation).
            for (const AlwaysFed& a : alwaysFed_) {
                // A whole fixture goes through all the steps, but with equal levels the
                // comparisons hold back what depends on a change. Mixer colours come from colours_
                // and are compared with their own marks, so they can still go out.
                if (a.whole)
                    feedFixture(fixtures_[a.fixture]);
                else if (level[a.goboRotation] > 0)
                    rotate(fixtures_[a.fixture]);
            }
        } else {
            for (const FixtureFeed& f : fixtures_)
                feedFixture(f);
        }
        if (autoRotationOn) {
            // Counts up to 361 and then returns to 1, one degree a step.
            for (int32_t k = 0; k < intervals; ++k)
                autoRotationAngle = autoRotationAngle > 360 ? 1 : autoRotationAngle + 1;
            setCameraView(10, autoRotationAngle, 0);
        }
        // After the feeding, as the fixtures compare against the old values. It also takes in
        // changes nobody marked, such as a wheel level that no range answers, which would
        // otherwise count as new on the next tick. An exception skips it, leaving the unmarked
        // changes to be found again.
        if (!unchanged)
            std::copy(level + 1, level + 1 + count, prev + 1);
        return {};
    } catch (const std::exception& e) {
        return e.what();
    }
}

void VisualizerFeed::colourAndGobo(const FixtureFeed& f)
{
    const int32_t i = f.number;
    // At most one mixer colour goes out per call: the first channel whose colour differs from its
    // mark is sent and marked. The channels after it keep their marks and are looked at again on
    // later ticks.
    for (uint32_t m = f.mixerBegin; m < f.mixerEnd; ++m) {
        const int32_t ch = mixerChannels_[m];
        // The mixers keep the mixed colour as text; a text that is no number reads 0.
        int32_t v = colours_.colour(show_, ch);
        if (v == ChannelDisplayColours::none)
            v = 0;
        if (v != previousColorValues[static_cast<std::size_t>(ch)]) {
            control_.setFixtureColor(i, v);
            previousColorValues[static_cast<std::size_t>(ch)] = v;
            break;
        }
    }

    const int32_t* level = show_.dmxLevels.data();
    int32_t* prev = previousLevels.data();
    const int32_t a = f.wheel, b = f.gobo;
    const TypeTables& t = *f.type;
    // The range loop, by its tables: the colour's first answering range, and where the
    // loop would have ended because the colour ranges ran out before it answered. The two
    // values go out in the order of their ranges, as the loop sends them.
    uint8_t coloursEnded = kNoRange;
    const bool colourChanged = a != 0 && level[a] != prev[a] && level[a] >= 0 && level[a] < 256;
    const bool goboChanged = b != 0 && level[b] != prev[b] && level[b] >= 0 && level[b] < 256;
    if (colourChanged) {
        const auto at = static_cast<std::size_t>(level[a]);
        // An empty colour range before the answering one stops the shared loop from going on for
        // the colour's sake; from there on, the next empty gobo range ends it.
        if (t.firstEmptyWheel < t.wheelRange[at])
            coloursEnded = t.firstEmptyWheel;
    }
    // The gobo answers before the loop ends, or the loop ends at that empty gobo range
    // (and no later colour range is looked at).
    uint8_t goboAt = kNoRange, loopEnd = kNoRange;
    int32_t goboSent = 0;
    if (goboChanged) {
        const auto at = static_cast<std::size_t>(level[b]);
        // Example: colour range 2 is empty and range 5 answers, and gobo range 4 is empty, so end
        // is 4. A gobo answering at 3 is sent, and the colour at 5 follows. A gobo that would
        // answer at 6 comes too late: loopEnd becomes 4 and the colour at 5 is dropped as well.
        const uint8_t end = t.nextEmptyGobo[coloursEnded];
        if (t.goboRange[at] < end) {
            goboAt = t.goboRange[at];
            goboSent = t.goboTexture[at];
            prev[b] = level[b];
        } else {
            loopEnd = end;
        }
    }
    uint8_t colourAt = kNoRange;
    int32_t colourSent = 0;
    bool sendColour = false;
    if (colourChanged) {
        const auto at = static_cast<std::size_t>(level[a]);
        // Equality is allowed because within one range the colour is looked at before the gobo.
        if (t.wheelAction[at] != WheelAction::None && t.wheelRange[at] <= loopEnd) {
            colourAt = t.wheelRange[at];
            prev[a] = level[a];
            // MarkOnly has set the mark and its place in the order above, but sends nothing.
            sendColour = t.wheelAction[at] == WheelAction::Grey || t.wheelAction[at] == WheelAction::Colour;
            colourSent = t.wheelAction[at] == WheelAction::Grey ? kGreyColour : t.wheelValue[at];
        }
    }
    // Without a colour answer colourAt is kNoRange, so a gobo found goes out here. Clearing goboAt
    // keeps it from being sent a second time below.
    if (goboAt < colourAt) {
        control_.setFixtureGobo(i, goboSent);
        goboAt = kNoRange;
    }
    if (sendColour)
        control_.setFixtureColor(i, colourSent);
    if (goboAt != kNoRange)
        control_.setFixtureGobo(i, goboSent);
}

void VisualizerFeed::resetBeams()
{
    fitLevels();
    // Puts kNoLevel in place of the remembered levels, so a channel whose level is any other
    // number counts as changed on the next tick. Element 0 belongs to no channel and is left out.
    std::fill(previousLevels.begin() + 1, previousLevels.end(), kNoLevel);
    for (int32_t i = 1; i <= show_.fixtureCount; ++i)
        control_.setFixtureGobo(i, 1);
}

void VisualizerFeed::forceDimmerResend()
{
    fitLevels();
    for (int32_t i = 1; i <= show_.fixtureCount && static_cast<std::size_t>(i) < show_.fixtures.size(); ++i) {
        const int32_t d = show_.fixtures[static_cast<std::size_t>(i)].fixtureDimmerChannel;
        // A dimmer above 0 now differs from its mark and is sent again with the current factor.
        // One standing at 0 is not, and needs no resend, since 0 scales to 0.
        if (d > 0 && show_.validChannel(d))
            previousLevels[static_cast<std::size_t>(d)] = 0;
    }
}

void VisualizerFeed::setCameraView(float aboutX, float aboutY, float aboutZ)
{
    // The reset makes the three angles absolute; without it each call would turn the view on from
    // where the last one left it.
    control_.resetView();
    control_.rotateViewX(aboutX);
    control_.rotateViewY(aboutY);
    control_.rotateViewZ(aboutZ);
}

} // namespace brillor
