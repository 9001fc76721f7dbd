#pragma once
// One fixture type (a profile such as a particular moving head), not a placed fixture.
// Channel and range indices are 1-based as in every file that stores them; an index
// outside its bounds throws std::out_of_range ("Subscript out of range").

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace brillor {

// The column of the range tables that holds the value ranges of channel c.
constexpr int rangeColumnOf(int c) { return c + 1; }

class ClsFixture {
public:
    static constexpr int maxChannels = 37;
    static constexpr int maxRanges = 50;
    static constexpr int maxSegments = 11;

    ClsFixture();

    // Public fields.
    bool taken = false;
    std::string Name;
    int16_t ChannelsUsed = 0;
    std::string iconpath;

    // Type data.
    std::string fixtureType;
    int16_t beamAngle = 0;
    int16_t panRange = 0;
    int16_t tiltRange = 0;

    // Role channels: channel number within the type, 1-based; 0 = the type has no such role.
    int32_t panChannel = 0, tiltChannel = 0, panFineChannel = 0, tiltFineChannel = 0;
    int32_t dimmmerChannel = 0, shutterChannel = 0;
    int32_t colorChannel = 0, colorChannel1 = 0, colorChannel2 = 0;
    int32_t goboChannel = 0, goboChannel1 = 0, goboChannel2 = 0;
    int32_t goboRotationChannel = 0, gobo1RotationChannel = 0, gobo2RotationChannel = 0;
    int32_t prismChannel = 0, prismRotationChannel = 0;
    int32_t focusChannel = 0, irisChannel = 0, frostChannel = 0, controlChannel = 0, zoomChannel = 0;
    int32_t redChannel = 0, greenChannel = 0, blueChannel = 0;
    int32_t cyanChannel = 0, magentaChannel = 0, YellowChannel = 0;
    int32_t whiteChannel = 0, amberChannel = 0;
    int32_t theColorFunctionChannel = 0, colorFunction1 = 0, colorFunction2 = 0;
    int32_t goboFunctionChannel = 0, functionChannel = 0;
    int32_t speedChannel = 0, speed1Channel = 0, speed2Channel = 0, speed3Channel = 0;
    int32_t effectRotationChannel = 0, miscRotationChannel = 0;
    // Numbered cells: redChannelN[n] is the red of colour segment n (redChannel1 .. redChannel11),
    // white/amber the same for white1Channel .. white11Channel and amber1Channel .. amber11Channel.
    // Index 0 is unused.
    std::array<int32_t, maxSegments + 1> redChannelN{};
    std::array<int32_t, maxSegments + 1> greenChannelN{};
    std::array<int32_t, maxSegments + 1> blueChannelN{};
    std::array<int32_t, maxSegments + 1> whiteNChannel{};
    std::array<int32_t, maxSegments + 1> amberNChannel{};
    int32_t colorSegmentCount = 0;

    // Flags.
    bool rgbFixture = false;
    bool cmyFixture = false;
    bool rgbMulti = false;
    bool hasWhiteOrAmber = false;
    bool is16BitFixture = false;

    // Channel tables. The role word of channel c is Channel_prop(c); its value ranges lie one
    // column up, in properties/from/too(i, rangeColumnOf(c)), as every profile source stores them.
    const std::string& Channel_prop(int c) const;
    // Stores the role word and re-derives the role channels.
    void setChannel_prop(int c, std::string word);
    const std::string& properties(int i, int c) const;
    void setProperties(int i, int c, std::string text);
    int16_t from(int i, int c) const;
    void setFrom(int i, int c, int16_t value);
    int16_t too(int i, int c) const;
    void setToo(int i, int c, int16_t value);

    // Derives the role channels and flags from the role words of channels 1..37.
    // Nothing is cleared first: a role whose word has gone keeps its number.
    void findColorGoboDimmerChannels();

private:
    static void checkChannel(int c);
    static void checkRange(int i, int c);
    static std::size_t rangeSlot(int i, int c) { return static_cast<std::size_t>(c) * (maxRanges + 1) + i; }

    std::array<std::string, maxChannels + 1> channelProp_;
    std::vector<std::string> rangeText_;
    std::vector<int16_t> rangeFrom_;
    std::vector<int16_t> rangeToo_;
};

} // namespace brillor
