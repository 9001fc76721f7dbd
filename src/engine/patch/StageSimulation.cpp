// The stage simulation tick: every tile follows the live levels. Only channels whose level
// changed since the last tick reach the tiles, except the mixed colour of colour mixers and
// the matrix cells, which follow every tick.
#include "engine/patch/StageView.h"

#include "engine/core/ProfileLoader.h"
#include "engine/core/FileHelpers.h"
#include "engine/core/BinaryIo.h"
#include "engine/core/VbNumbers.h"

#include <algorithm>
#include <string_view>

namespace brillor {

namespace {
// The colour number held as text in channelValueText; 0 when the slot is missing.
int32_t mixedColour(const ShowState& show, int64_t channel)
{
    if (channel < 0 || channel >= static_cast<int64_t>(show.channelValueText.size()))
        return 0;
    return roundHalfEven(leadingNumber(show.channelValueText[static_cast<std::size_t>(channel)]));
}

// A fixed-width text without its blank padding, as trimBlanks gives it, without a copy:
// a tick walks thousands of these.
std::string_view blanksTrimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A range text that is a whole colour number ("255"); names such as "Red" are not.
std::optional<int32_t> colourNumber(std::string_view text)
{
    const std::string_view t = blanksTrimmed(text);
    if (t.empty() || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }) || t.size() > 9)
        return std::nullopt;
    int32_t n = 0;
    for (const char c : t)
        n = n * 10 + (c - '0');
    return n;
}
} // namespace

StageView::ChannelRole StageView::roleOf(std::string_view word)
{
    const std::string_view name = blanksTrimmed(word);
    if (name == "color")
        return ChannelRole::Colour;
    if (name == "strobe intensity")
        return ChannelRole::StrobeIntensity;
    if (name == "dimmer")
        return ChannelRole::Dimmer;
    if (name == "gobo")
        return ChannelRole::Gobo;
    return ChannelRole::Other;
}

const StageView::TypeRoles& StageView::channelRoles(int32_t typeSlot, const ClsFixture& type)
{
    const auto slot = static_cast<std::size_t>(typeSlot);
    if (typeRoles_.size() <= slot)
        typeRoles_.resize(slot + 1);
    TypeRoles& r = typeRoles_[slot];
    if (r.type == &type && r.checkedAtTick == simulationTicks_)
        return r;
    bool reread = r.type != &type;
    for (int c = 1; c <= ClsFixture::maxChannels; ++c) {
        const std::string& word = type.Channel_prop(c);
        auto& kept = r.words[static_cast<std::size_t>(c - 1)];
        if (r.type != &type || kept != word) {
            kept = word;
            r.roles[static_cast<std::size_t>(c - 1)] = roleOf(word);
            reread = true;
        }
    }
    if (reread) {
        r.acting.clear();
        for (int32_t j = 0; j < ClsFixture::maxChannels; ++j)
            if (actsOnTheTile(r.roles[static_cast<std::size_t>(j)]))
                r.acting.push_back(j);
    }
    // The ranges are compared once a tick too. The last channel's ranges would lie past the
    // type's table: it reads them when it moves, as the channels past the role table do.
    for (const int32_t j : r.acting) {
        auto& kept = r.ranges[static_cast<std::size_t>(j)];
        if (j + 2 <= ClsFixture::maxChannels && (reread || !sameRanges(type, j, kept)))
            readRanges(type, j, kept);
    }
    r.type = &type;
    r.checkedAtTick = simulationTicks_;
    return r;
}

void StageView::simulationTick()
{
    ++simulationTicks_;
    const int32_t n = fixtureCount();
    if (iconCount() + 1 < n)
        return; // the stage has not laid its tiles out
    if (n > 0)
        iconShutterOpen.resize(static_cast<std::size_t>(n) + 1, true);
    show_.simulationPreviousLevels.resize(show_.dmxLevels.size());
    // Told apart by their text: a folder that names the same place in other words only
    // resolves the gobos once more.
    if (programFolder.native() != goboFolder_.native()) {
        for (int32_t f = 1; f <= iconCount(); ++f)
            icon(f).forgetGobos();
        goboFiles_.clear();
        goboFolder_ = programFolder;
    }
    for (int32_t f = 1; f <= n && f <= iconCount(); ++f) {
        const PlacedFixture& p = fixture(f);
        if (p.fixtureType <= 0 || p.fixtureStartChannel <= 0 ||
            p.fixtureType >= static_cast<int32_t>(show_.fixtureTypes.size()) ||
            !show_.fixtureTypes[static_cast<std::size_t>(p.fixtureType)]) {
            // One fixture without a type or start channel must not stop the others.
            logOnce("Stage simulation: fixture " + std::to_string(f) + " has no type or start channel; skipped");
            continue;
        }
        simulateFixture(f);
    }
    std::copy(show_.dmxLevels.begin(), show_.dmxLevels.end(), show_.simulationPreviousLevels.begin());
    if (mouseHeld)
        ++heldTicks;
}

const std::filesystem::path& StageView::goboFile(const std::string& text)
{
    auto [at, added] = goboFiles_.try_emplace(text);
    if (added && !programFolder.empty()) {
        at->second = profileIconFile(programFolder, text);
        if (!at->second.empty() && !fileExists(at->second))
            at->second.clear();
    }
    return at->second;
}

bool StageView::actsOnTheTile(ChannelRole role) { return role != ChannelRole::Other; }

void StageView::readRanges(const ClsFixture& T, int32_t j, std::vector<TypeRoles::Range>& ranges)
{
    ranges.clear();
    for (int b = 1; b <= ClsFixture::maxRanges; ++b) {
        const std::string& text = T.properties(b, j + 2);
        if (blanksTrimmed(text).empty())
            break;
        ranges.push_back({T.from(b, j + 2), T.too(b, j + 2), colourNumber(text), text});
    }
}

bool StageView::sameRanges(const ClsFixture& T, int32_t j, const std::vector<TypeRoles::Range>& kept)
{
    std::size_t i = 0;
    for (int b = 1; b <= ClsFixture::maxRanges; ++b, ++i) {
        const std::string& text = T.properties(b, j + 2);
        if (blanksTrimmed(text).empty())
            break;
        if (i >= kept.size() || kept[i].text != text || kept[i].from != T.from(b, j + 2) ||
            kept[i].too != T.too(b, j + 2))
            return false;
    }
    return i == kept.size();
}

void StageView::actOnTile(FixtureIcon& tile, int32_t j, const std::vector<TypeRoles::Range>& ranges,
                          ChannelRole role, int32_t L, bool shutterClosed)
{
    const bool intensityRole =
        role == ChannelRole::Colour || role == ChannelRole::StrobeIntensity || role == ChannelRole::Dimmer;
    if (role == ChannelRole::Dimmer)
        tile.changeDimmerValue(L);
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const TypeRoles::Range& r = ranges[i];
        if (L < r.from || L > r.too)
            continue;
        if (intensityRole) {
            if (shutterClosed)
                tile.setShutterState(false);
            else if (r.colour)
                tile.changeColor(*r.colour);
            return;
        }
        if (role == ChannelRole::Gobo) {
            // Resolved inside the images folder; a path leaving it shows no gobo. The
            // disk is asked only when the range text differs from the one last resolved.
            const int32_t range = j * (ClsFixture::maxRanges + 1) + static_cast<int32_t>(i) + 1;
            if (const auto* known = tile.rememberedGobo(range, r.text)) {
                tile.changeGobo(known->file, !known->file.empty());
            } else {
                const std::filesystem::path& file = goboFile(r.text);
                tile.rememberGobo(range, r.text, file);
                tile.changeGobo(file, !file.empty());
            }
        }
    }
}

void StageView::simulateFixture(int32_t f)
{
    const PlacedFixture& p = fixture(f);
    const ClsFixture& T = *show_.fixtureTypes[static_cast<std::size_t>(p.fixtureType)];
    const int32_t s = p.fixtureStartChannel;
    FixtureIcon& tile = icon(f);
    if (p.fixtureMatrixFlag == "YesMatrix")
        return; // matrix cells are painted by the window from the same mixed colour
    if (p.fixtureHasColorMixer) {
        if (T.rgbFixture)
            tile.changeColor(mixedColour(show_, static_cast<int64_t>(s) + T.redChannel));
        else if (T.cmyFixture)
            tile.changeColor(mixedColour(show_, static_cast<int64_t>(s) + T.cyanChannel));
    }
    const auto& levels = show_.dmxLevels;
    const auto& previous = show_.simulationPreviousLevels;
    const int32_t h = p.fixtureShutterChannel;
    if (!callchange && s < static_cast<int64_t>(levels.size())) {
        // Most ticks leave most fixtures as they were: one comparison of the fixture's
        // channels as a block spares walking them one by one.
        const auto first = static_cast<std::size_t>(s);
        const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(std::max<int32_t>(T.ChannelsUsed, 0)),
                                                        levels.size() - first);
        if (std::equal(levels.begin() + first, levels.begin() + first + count, previous.begin() + first))
            return;
    }
    if (s >= static_cast<int64_t>(levels.size()) || T.ChannelsUsed <= 0)
        return;
    // A channel moved (or a full redraw was asked): the shutter is read again, then only
    // the channels whose role shows on the tile are walked.
    const bool redraw = callchange;
    const bool open = h <= 0 || (h < static_cast<int64_t>(levels.size()) && levels[static_cast<std::size_t>(h)] > 0);
    const bool shutterClosed = h > 0 && !open;
    iconShutterOpen[static_cast<std::size_t>(f)] = open;
    tile.setShutterState(open);
    callchange = false;
    // A change asked for from the stage takes the fixture's first channel whatever its
    // level; the others go by whether they moved.
    auto moved = [&](int32_t j) {
        const auto c = static_cast<std::size_t>(s + j);
        return levels[c] != previous[c] || (redraw && j == 0);
    };
    const int64_t last = std::min<int64_t>(T.ChannelsUsed, static_cast<int64_t>(levels.size()) - s);
    const TypeRoles& roles = channelRoles(p.fixtureType, T);
    for (const int32_t j : roles.acting) {
        if (j >= last)
            break;
        if (!moved(j))
            continue;
        const ChannelRole role = roles.roles[static_cast<std::size_t>(j)];
        const int32_t L = levels[static_cast<std::size_t>(s + j)];
        if (j + 2 <= ClsFixture::maxChannels) {
            actOnTile(tile, j, roles.ranges[static_cast<std::size_t>(j)], role, L, shutterClosed);
        } else {
            readRanges(T, j, spareRanges_);
            actOnTile(tile, j, spareRanges_, role, L, shutterClosed);
        }
    }
    // Channels past the role table (a profile that claims more than it holds).
    for (int32_t j = ClsFixture::maxChannels; j < last; ++j)
        if (moved(j))
            if (const ChannelRole role = roleOf(T.Channel_prop(j + 1)); actsOnTheTile(role)) {
                readRanges(T, j, spareRanges_);
                actOnTile(tile, j, spareRanges_, role, levels[static_cast<std::size_t>(s + j)], shutterClosed);
            }
}

} // namespace brillor
