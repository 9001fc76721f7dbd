/*
 * Derives the playback tables from the show at different rates. refresh rereads the class bytes
 * and ends in refreshFixtures, which can also run alone when the class bytes still stand. There
 * the colour cells and fine-channel candidates are rebuilt only when their patch stamps are stale,
 * while the hold flag and the fine pairs are made anew on every call. fixtureDimmers stands apart,
 * with a stamp of its own, and is filled when asked for.
 */
#include "engine/playback/ChannelClasses.h"

#include <algorithm>

namespace brillor {

void ChannelClasses::refresh(const ShowState& show)
{
    const auto n = static_cast<std::size_t>(show.channelCount) + 1;
    // A new size counts as a change by itself, so the generation moves even if every byte comes
    // out 0.
    bool changed = classes_.size() != n;
    if (changed)
        classes_.assign(n, 0);
    invalid_ = false;
    patch_.read(show);
    // The role and flag tables may be shorter than the channel count; classOf indexes all three,
    // so it runs only below the shortest.
    const std::size_t limit = std::min({n, show.channelFunction.size(), show.fadeChannel.size(),
                                        show.fadeOutChannel.size()});
    Flag* classes = classes_.data();
    unsigned differs = 0;
    for (std::size_t c = 1; c < limit; ++c) {
        const Flag k = classOf(show, c);
        // XOR leaves a bit wherever old and new bytes differ, so one test after the loop tells
        // whether anything changed, with no branch per channel.
        differs |= static_cast<unsigned>(classes[c] ^ k);
        classes[c] = k;
    }
    // Channels past the shortest table get class 0, which is not open for writing. Clearing a byte
    // that was set also counts as a difference.
    for (std::size_t c = std::max<std::size_t>(limit, 1); c < n; ++c) {
        differs |= classes[c];
        classes[c] = 0;
    }
    if (changed || differs != 0)
        ++generation_;
    refreshFixtures(show);
}

namespace {

// Whether any of channels 1..count holds a byte other than 0 (one pass without an early
// exit, which the compiler vectorises).
bool anySet(const std::vector<Flag>& table, std::size_t count)
{
    // Index 0 is no channel, so the scan starts at 1; a table of one entry or none has nothing to
    // report.
    const std::size_t n = std::min(count + 1, table.size());
    if (n <= 1)
        return false;
    const Flag* bytes = table.data() + 1;
    const std::size_t length = n - 1;
    unsigned any = 0;
    for (std::size_t i = 0; i < length; ++i)
        any |= bytes[i];
    return any != 0;
}

} // namespace

void ChannelClasses::readHolds(const ShowState& show)
{
    const auto count = static_cast<std::size_t>(std::max(show.channelCount, 0));
    holdsInShow_ = anySet(show.spotlightChannel, count) || anySet(show.chaserRecordMarks, count);
}

const std::vector<int32_t>& ChannelClasses::fixtureDimmers(const ShowState& show)
{
    if (!fixtureDimmersStamp_.stale(show))
        return fixtureDimmers_;
    // The inner minimum is -1 for an empty fixture table; the outer maximum lifts it to 0, leaving
    // just the unused entry 0.
    const int32_t count = std::max(0, std::min<int32_t>(show.fixtureCount, static_cast<int32_t>(show.fixtures.size()) - 1));
    const std::size_t typeCount = show.fixtureTypes.size();
    fixtureDimmers_.assign(static_cast<std::size_t>(count) + 1, 0);
    for (int32_t f = 1; f <= count; ++f) {
        const PlacedFixture& fx = show.fixtures[static_cast<std::size_t>(f)];
        const bool typed = fx.fixtureType >= 1 && static_cast<std::size_t>(fx.fixtureType) < typeCount;
        // A typed fixture gets the marker even when its dimmer channel is valid, because the
        // caller has to look for a colour mixer before using that channel.
        fixtureDimmers_[static_cast<std::size_t>(f)] =
            typed ? kTypedFixture : show.validChannel(fx.fixtureDimmerChannel) ? fx.fixtureDimmerChannel : 0;
    }
    fixtureDimmersStamp_.read(show);
    return fixtureDimmers_;
}

void ChannelClasses::refreshFixtures(const ShowState& show)
{
    readHolds(show);
    // The colour cells and the fixtures' fine channels come from the patch alone: the fixture
    // table is read again only when it changed. A hold on a fine pan channel comes and goes
    // without a repatch, so the pairs are picked from the fixtures' candidates every time.
    patchColourCells(show);
    if (fineCandidatesStamp_.stale(show)) {
        fineCandidates_.clear();
        const int32_t count = std::min<int32_t>(show.fixtureCount, static_cast<int32_t>(show.fixtures.size()) - 1);
        for (int32_t f = 1; f <= count; ++f) {
            const PlacedFixture& fx = show.fixtures[static_cast<std::size_t>(f)];
            // Both fine channels must be set even to get one pair. The fine pan channel must also
            // lie in the show, since its hold decides for the whole fixture.
            if (fx.fixturePanFineChannel == 0 || fx.fixtureTiltFineChannel == 0 ||
                !show.validChannel(fx.fixturePanFineChannel))
                continue;
            // Coarse 0 marks a missing pair. Each pair is filled only when both its channels lie
            // in the show, so a fixture may contribute pan, tilt or both.
            FineCandidate c{fx.fixturePanFineChannel, {0, 0}, {0, 0}, false};
            if (show.validChannel(fx.fixturePanChannel))
                c.pan = {fx.fixturePanChannel, fx.fixturePanFineChannel};
            if (show.validChannel(fx.fixtureTiltChannel) && show.validChannel(fx.fixtureTiltFineChannel))
                c.tilt = {fx.fixtureTiltChannel, fx.fixtureTiltFineChannel};
            if (c.pan.coarse != 0 || c.tilt.coarse != 0)
                fineCandidates_.push_back(c);
        }
        std::vector<int32_t> fines;
        for (const FineCandidate& c : fineCandidates_) {
            if (c.pan.coarse != 0)
                fines.push_back(c.pan.fine);
            if (c.tilt.coarse != 0)
                fines.push_back(c.tilt.fine);
        }
        // binary_search needs the list sorted. If one fixture pairs 5 with fine 6 and another has
        // 6 as its coarse channel, the second is flagged. All fine channels must be gathered
        // before any flag is set, as the match may come from a later fixture.
        std::sort(fines.begin(), fines.end());
        auto isFine = [&](int32_t coarse) {
            return coarse != 0 && std::binary_search(fines.begin(), fines.end(), coarse);
        };
        for (FineCandidate& c : fineCandidates_)
            c.coarseIsFine = isFine(c.pan.coarse) || isFine(c.tilt.coarse);
        fineCandidatesStamp_.read(show);
        ++fineCandidatesVersion_;
    }
    finePairs_.clear();
    fineCandidateOn_.assign(fineCandidates_.size(), 0);
    const std::size_t spotlights = show.spotlightChannel.size();
    for (std::size_t k = 0; k < fineCandidates_.size(); ++k) {
        const FineCandidate& c = fineCandidates_[k];
        const auto panFine = static_cast<std::size_t>(c.panFine);
        // One hold on the fine pan channel skips the tilt pair too, and the candidate's flag stays
        // 0.
        if (panFine >= spotlights || show.spotlightChannel[panFine] != 0)
            continue;
        fineCandidateOn_[k] = 1;
        if (c.pan.coarse != 0)
            finePairs_.push_back(c.pan);
        if (c.tilt.coarse != 0)
            finePairs_.push_back(c.tilt);
    }
}

} // namespace brillor
