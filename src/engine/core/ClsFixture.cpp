/*
 * Holds a fixture's channel words and value ranges, and derives from the words which channel
 * serves which function. Storing a word through setChannel_prop runs findColorGoboDimmerChannels
 * over all channels, which fills the channel fields and the colour flags. The texts and the two
 * numbers of a range lie in three parallel arrays under the same slot. Channels and ranges are
 * numbered from 1, and the accessors throw on a number outside the limits.
 */
#include "engine/core/ClsFixture.h"

#include <stdexcept>
#include <string_view>

namespace brillor {

namespace {
// Each dimension has one place more than its maximum because numbering starts at 1.
constexpr std::size_t kRangeSlots = (ClsFixture::maxChannels + 1) * (ClsFixture::maxRanges + 1);

// The number n of a word "<prefix>n" with n in 1..11, else 0.
int numberedWord(std::string_view word, std::string_view prefix)
{
    // A bare prefix is no match: "red" has no number and is left to the exact comparison. The
    // answer 0 can double as "no match" because numbers start at 1.
    if (word.size() <= prefix.size() || word.substr(0, prefix.size()) != prefix)
        return 0;
    std::string_view digits = word.substr(prefix.size());
    // Refuses "red0" and "red01", and keeps the number to two digits so that it cannot overflow
    // below.
    if (digits.size() > 2 || digits[0] == '0')
        return 0;
    int n = 0;
    for (char ch : digits) {
        if (ch < '0' || ch > '9')
            return 0;
        n = n * 10 + (ch - '0');
    }
    // "red11" gives 11 but "red12" gives 0, so a result can index the arrays of maxSegments + 1
    // cells directly.
    return n <= ClsFixture::maxSegments ? n : 0;
}
} // namespace

// All slots exist from the start, so a range never set reads as an empty text and zeros.
ClsFixture::ClsFixture()
    : rangeText_(kRangeSlots), rangeFrom_(kRangeSlots, 0), rangeToo_(kRangeSlots, 0)
{
}

void ClsFixture::checkChannel(int c)
{
    // Must come before the cast to std::size_t, which would turn a negative number into a huge
    // index.
    if (c < 1 || c > maxChannels)
        throw std::out_of_range("Subscript out of range");
}

// Takes the range first and the channel second, the order used by all range accessors.
void ClsFixture::checkRange(int i, int c)
{
    checkChannel(c);
    if (i < 1 || i > maxRanges)
        throw std::out_of_range("Subscript out of range");
}

// The reference is to the stored word itself, so a later setChannel_prop for the same channel
// changes what it shows.
const std::string& ClsFixture::Channel_prop(int c) const
{
    checkChannel(c);
    return channelProp_[static_cast<std::size_t>(c)];
}

void ClsFixture::setChannel_prop(int c, std::string word)
{
    checkChannel(c);
    channelProp_[static_cast<std::size_t>(c)] = std::move(word);
    // Keeps the derived fields in step with the words, at the price of a full scan for each word
    // stored.
    findColorGoboDimmerChannels();
}

const std::string& ClsFixture::properties(int i, int c) const
{
    checkRange(i, c);
    return rangeText_[rangeSlot(i, c)];
}

void ClsFixture::setProperties(int i, int c, std::string text)
{
    checkRange(i, c);
    rangeText_[rangeSlot(i, c)] = std::move(text);
}

int16_t ClsFixture::from(int i, int c) const
{
    checkRange(i, c);
    return rangeFrom_[rangeSlot(i, c)];
}

void ClsFixture::setFrom(int i, int c, int16_t value)
{
    checkRange(i, c);
    rangeFrom_[rangeSlot(i, c)] = value;
}

int16_t ClsFixture::too(int i, int c) const
{
    checkRange(i, c);
    return rangeToo_[rangeSlot(i, c)];
}

void ClsFixture::setToo(int i, int c, int16_t value)
{
    checkRange(i, c);
    rangeToo_[rangeSlot(i, c)] = value;
}

// Tries the words with side effects first and looks the rest up in a table. Comparison is exact,
// so "Red" matches nothing. Channels are taken in ascending order: when two carry the same word,
// the higher number stays in the field.
void ClsFixture::findColorGoboDimmerChannels()
{
    struct Plain {
        std::string_view word;
        // A pointer to member, so one loop can write whichever field the matching word names.
        int32_t ClsFixture::*channel;
    };
    // Words that set one channel and nothing else, after the colour words.
    static const Plain plainWords[] = {
        {"color", &ClsFixture::colorChannel},
        {"color1", &ClsFixture::colorChannel1},
        {"color2", &ClsFixture::colorChannel2},
        {"strobe rate", &ClsFixture::shutterChannel},
        {"strobe intensity", &ClsFixture::dimmmerChannel},
        {"gobo", &ClsFixture::goboChannel},
        {"gobo1", &ClsFixture::goboChannel1},
        {"gobo2", &ClsFixture::goboChannel2},
        {"intensity", &ClsFixture::dimmmerChannel},
        {"iris", &ClsFixture::irisChannel},
        {"rotating gobo", &ClsFixture::goboRotationChannel},
        {"gobo rotation", &ClsFixture::goboRotationChannel},
        {"rotgobo", &ClsFixture::goboRotationChannel},
        {"prism", &ClsFixture::prismChannel},
        {"effects wheel", &ClsFixture::prismChannel},
        {"focus", &ClsFixture::focusChannel},
        {"frost", &ClsFixture::frostChannel},
        {"control", &ClsFixture::controlChannel},
        {"zoom", &ClsFixture::zoomChannel},
        {"shutter", &ClsFixture::shutterChannel},
        {"pan", &ClsFixture::panChannel},
        {"tilt", &ClsFixture::tiltChannel},
        {"panfine", &ClsFixture::panFineChannel},
        {"color function", &ClsFixture::theColorFunctionChannel},
        {"color function 1", &ClsFixture::colorFunction1},
        {"color function 2", &ClsFixture::colorFunction2},
        {"gobo function", &ClsFixture::goboFunctionChannel},
        {"function", &ClsFixture::functionChannel},
        {"m speed", &ClsFixture::speedChannel},
        {"speed", &ClsFixture::speed1Channel},
        {"effect rotate", &ClsFixture::effectRotationChannel},
        {"prism rotation", &ClsFixture::prismRotationChannel},
        {"prism rotate", &ClsFixture::prismRotationChannel},
        {"gobo1 rotation", &ClsFixture::gobo1RotationChannel},
        {"gobo2 rotation", &ClsFixture::gobo2RotationChannel},
    };

    for (int c = 1; c <= maxChannels; ++c) {
        const std::string& w = channelProp_[static_cast<std::size_t>(c)];
        if (w.empty())
            continue;
        if (w == "red") { redChannel = c; rgbFixture = true; continue; }
        if (w == "blue") { blueChannel = c; rgbFixture = true; continue; }
        if (w == "green") { greenChannel = c; rgbFixture = true; continue; }
        if (w == "cyan") { cyanChannel = c; cmyFixture = true; continue; }
        if (w == "magenta") { magentaChannel = c; cmyFixture = true; continue; }
        if (w == "yellow") { YellowChannel = c; cmyFixture = true; continue; }
        if (w == "white") { whiteChannel = c; rgbFixture = hasWhiteOrAmber = true; continue; }
        // A zero result falls through to the next test. "white3" on channel 7 stores 7 in
        // whiteNChannel[3] and sets the same flags as plain "white".
        if (int n = numberedWord(w, "white")) {
            whiteNChannel[static_cast<std::size_t>(n)] = c;
            rgbFixture = hasWhiteOrAmber = true;
            continue;
        }
        if (w == "amber") { amberChannel = c; rgbFixture = hasWhiteOrAmber = true; continue; }
        if (int n = numberedWord(w, "amber")) {
            amberNChannel[static_cast<std::size_t>(n)] = c;
            rgbFixture = hasWhiteOrAmber = true;
            continue;
        }
        int seg = 0;
        // Points at the array of the colour that matched and stays null when none did. For
        // "green2" the red and blue attempts give 0, then green gives 2 and its array is chosen.
        std::array<int32_t, maxSegments + 1>* cells = nullptr;
        if ((seg = numberedWord(w, "red"))) cells = &redChannelN;
        else if ((seg = numberedWord(w, "blue"))) cells = &blueChannelN;
        else if ((seg = numberedWord(w, "green"))) cells = &greenChannelN;
        if (cells) {
            (*cells)[static_cast<std::size_t>(seg)] = c;
            // Numbered red, green and blue mark the fixture as rgbMulti and leave rgbFixture
            // alone, unlike numbered white and amber.
            rgbMulti = true;
            colorSegmentCount = seg;
            continue;
        }
        if (w == "dimmer") {
            dimmmerChannel = c;
            // For these two types the one channel serves as both dimmer and colour. fixtureType is
            // read during the scan, so it must be set before the scan that is to count.
            if (fixtureType == "Par 36" || fixtureType == "Par 64")
                colorChannel = c;
            continue;
        }
        // Kept out of the table because it sets a flag as well.
        if (w == "tiltfine") { tiltFineChannel = c; is16BitFixture = true; continue; }
        // A word found nowhere is no error; its channel just gets no function. Several words may
        // share a field: "shutter" and "strobe rate" both write shutterChannel, so the later
        // channel wins there too.
        for (const Plain& p : plainWords) {
            if (w == p.word) {
                this->*(p.channel) = c;
                break;
            }
        }
    }
}

} // namespace brillor
