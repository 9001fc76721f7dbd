#pragma once
// Import of DDL text fixture descriptions into the profile editor. A DDL file is read line
// by line: "device" names the fixture, "trait <role>" followed by "channel <n>" names a
// channel's role, "index <name>,<value>" lines and "union" blocks with "trait"/"min"/"max"
// give a channel's value ranges, "size 16bit" after a pan or tilt channel makes the next
// channel its fine channel, and ";[PanRange]=", ";[TiltRange]=", ";[BeamAngle]=" comment
// lines carry the type-wide values. There is no DDL writer.
//
// Ranges of channel c go under channel index c + 1 of the profile, the role word under c.
// Lines the profile cannot hold (a channel number outside 1..36, ranges before the first
// channel, a number beyond 16 bits) are skipped and counted instead of written.

#include "engine/core/ClsFixture.h"
#include "engine/core/ProfileEditorFields.h"

#include "engine/core/ProfileWorkspace.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace brillor {


class DdlImport {
public:
    static constexpr int maxChannel = ClsFixture::maxChannels - 1; // ranges need index c + 1

    // Fills profile and fields (which the caller has cleared). imagesFolder is where gobo
    // pictures are looked up.
    DdlImport(ClsFixture& profile, ProfileEditorFields& fields, std::filesystem::path imagesFolder);

    // Imports a whole text (lines end with CR, LF or CR LF), then finishes.
    void importText(std::string_view text);
    void readLine(std::string_view line);
    // Shows the profile's channel count, name and role words in the boxes and the grid.
    void finish();

    // A channel needed more than 50 value ranges (range 50 took the rest).
    bool overflow() const { return overflow_; }
    // Lines left out because the profile cannot hold what they say.
    int skippedLines() const { return skippedLines_; }
    // True when the import lost something; the operator is told.
    bool incomplete() const { return overflow_ || skippedLines_ > 0; }

private:
    void commentLine(std::string_view t, std::string_view line);
    void channelLine(std::string_view t);
    void indexEntry(std::string_view t, std::string_view line);
    void unionBound(std::string_view t, std::size_t keywordLength, bool lower);
    void fineChannel(std::string_view t);
    void endUnion();
    void createRange();
    bool haveChannel() const { return currentChannel_ > 0; }
    int rangeChannelIndex() const { return currentChannel_ + 1; }
    // The 16-bit number of a text; false when it is beyond 16 bits.
    static bool number16(std::string_view text, int16_t& value);
    void skip() { ++skippedLines_; }

    ClsFixture& profile_;
    ProfileEditorFields& fields_;
    std::filesystem::path imagesFolder_;

    int currentChannel_ = 0;
    int rangeCounter_ = 0;
    std::array<int, 101> rangeCounts_{};
    std::string pendingTrait_;
    bool traitPending_ = false;
    bool inUnion_ = false;
    bool sixteenBitPending_ = false;
    int highestChannel_ = 0;
    bool rangeLinesSeen_ = false;
    bool overflow_ = false;
    int skippedLines_ = 0;
};

// The text stored for a range name of a channel with the given role: colour names become
// colour numbers (0x00BBGGRR as decimal text) on colour channels, gobo names the file name
// of a matching picture in imagesFolder on gobo channels, anything else the name trimmed.
std::string colorGoboRangeText(std::string_view rangeName, std::string_view role,
                               const std::filesystem::path& imagesFolder);

// The text shown when an import lost something.
std::string ddlIncompleteMessage(int skippedLines);

// The editor's "Import DDL Profile" command: asks for a .DDL file, clears the editor and
// imports the file into a fresh working profile. Questions go through the context's
// prompter. Returns true when a file was imported.
bool importDDLClick_Click(const ProfileWorkspace& context);

} // namespace brillor
