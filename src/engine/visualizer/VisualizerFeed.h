#pragma once
// The live feed of the 3D view: on each tick of the window's feed timer, the live levels
// of every patched fixture go to the control (pan and tilt with their fine channels,
// intensity scaled by the fog density, shutter, colour from the mixers, the colour wheel
// or a single-colour type, gobo and gobo rotation), each only when its channel changed
// since the tick before. The fixtures' channels and their types' value ranges are read
// into compact tables once (again whenever the patch changes, or a type's roles or ranges
// are edited in place, as the profile editor does with a patched type), so a tick walks
// only each fixture's own channels and then copies the levels in one block.

#include "engine/show/ChannelDisplayColours.h"
#include "engine/show/PatchWatch.h"
#include "engine/show/ShowState.h"
#include "engine/visualizer/OrvixVisualizer.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace brillor {

inline constexpr const char* kFeedErrorPrefix = "Error in 3D visualizer:";
inline constexpr const char* kFeedErrorSuffix = " ,try Restarting Application to resolve";
inline constexpr int32_t kGreyColour = 0x808080;
// No level can have it: every channel counts as changed.
inline constexpr int32_t kNoLevel = 1000;

class VisualizerFeed {
public:
    VisualizerFeed(ShowState& show, OrvixVisualizer& control, ChannelDisplayColours& colours);

    // The window's load: the previous levels sized to the channels (kept), the colour
    // values set to 255, the gobo pictures matched to the loaded textures.
    void load(const std::vector<std::filesystem::path>& textures, const std::filesystem::path& programFolder);

    // One tick. Empty, or the description of what failed (the window stops the feed).
    // `intervals` > 1 when the window let ticks pass unfed (no frame could show them): what
    // turns by itself (gobos, the camera) turns as far as those ticks would have turned it.
    std::string tick(int32_t intervals = 1);
    // Every channel counts as changed at the next tick; every gobo back to the open beam.
    void resetBeams();
    // Every dimmer above 0 is sent again at the next tick (after a fog density change).
    void forceDimmerResend();
    // resetView, then the three turns in order.
    void setCameraView(float aboutX, float aboutY, float aboutZ);

    float fogDensityFactor = 0.45f;
    bool autoRotationOn = false;
    float autoRotationAngle = 0;
    bool dimmerlessIntensitySent = false;
    std::vector<int32_t> previousLevels;      // 1..channelCount
    std::vector<int32_t> previousColorValues; // 1..channelCount

private:
    struct Range {
        bool empty = true;
        int16_t from = 0, too = 0;
        bool hasValue = false; // colour: the text is a number; gobo: a loaded texture matches
        int32_t value = 0;
    };
    // What a colour-wheel level does: the first answering range decides it.
    enum class WheelAction : uint8_t { None, Grey, Colour, MarkOnly };
    static constexpr uint8_t kNoRange = 50;
    struct TypeTables {
        int32_t colorChannel = 0, goboChannel = 0;
        Range single; // the first range of channel 1
        std::vector<int32_t> mixerOffsets; // k of the colour-role channels
        // The range loop worked out for every level once: the range (0-based) that answers
        // a colour-wheel level and what it sends, the first empty colour range, the gobo
        // range that answers a gobo level with its texture, and the first empty gobo
        // range at or after each range (where the loop ends once the colours have ended).
        std::array<uint8_t, 256> wheelRange{}, goboRange{};
        std::array<WheelAction, 256> wheelAction{};
        std::array<int32_t, 256> wheelValue{}, goboTexture{};
        uint8_t firstEmptyWheel = kNoRange;
        std::array<uint8_t, kNoRange + 1> nextEmptyGobo{};
    };
    struct FixtureFeed {
        int32_t number = 0;
        int32_t pan = 0, panFine = 0, tilt = 0, tiltFine = 0;
        int32_t dimmer = 0; // -1: a channel outside the show, skipped
        int32_t shutter = 0, goboRotation = 0;
        int32_t wheel = 0, gobo = 0; // absolute channels, 0 none
        uint32_t mixerBegin = 0, mixerEnd = 0;
        const TypeTables* type = nullptr;
        bool last = false; // the show's last fixture
    };

    void prepare();
    bool stale() const;
    void fitLevels();
    int32_t channelOrZero(int32_t c) const { return show_.validChannel(c) ? c : 0; }
    void axis(int32_t fixture, int32_t coarse, int32_t fine, bool pan);
    void colourAndGobo(const FixtureFeed& f);
    int32_t scaledIntensity(int32_t level);
    static void tabulate(TypeTables& t, const std::array<Range, 50>& wheel, const std::array<Range, 50>& gobo);

    ShowState& show_;
    OrvixVisualizer& control_;
    ChannelDisplayColours& colours_;
    std::vector<std::filesystem::path> textures_;
    std::filesystem::path images_;
    std::vector<TypeTables> types_; // by type slot
    std::vector<FixtureFeed> fixtures_;
    std::vector<int32_t> mixerChannels_;
    int32_t preparedFixtureCount_ = -1;
    int32_t preparedChannelCount_ = -1;
    std::size_t preparedTypes_ = 0;
    mutable PatchWatch preparedPatch_;
    // What each type slot's tables were worked out from, as it read then: the profile
    // object, its role words and every value range the tables use. A tick compares it with
    // the profiles, which the profile editor changes in place.
    struct TypeSource {
        const ClsFixture* profile = nullptr;
        int32_t colorChannel = 0, goboChannel = 0;
        std::vector<std::string> roles;
        std::vector<std::string> texts;
        std::vector<int16_t> bounds;
    };
    static void readSource(const ClsFixture& p, TypeSource& out);
    static bool sameSource(const ClsFixture& p, const TypeSource& source);
    std::vector<TypeSource> preparedSources_;
    // The intensity of each level at the fog factor they were worked out for.
    std::array<int32_t, 256> intensities_{};
    float intensitiesFactor_ = -1;
    // Fixtures that get values on ticks without a change: no dimmer or colour mixers (fed
    // whole), or only a gobo rotation channel (turned while its level is above 0). Kept
    // apart from fixtures_ so a tick without a change reads a short array, not every feed.
    struct AlwaysFed {
        uint32_t fixture = 0; // index into fixtures_
        int32_t goboRotation = 0;
        bool whole = false;
    };
    std::vector<AlwaysFed> alwaysFed_;
};

} // namespace brillor
