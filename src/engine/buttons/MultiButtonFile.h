#pragma once
// The multi button (.MUL) and auto-pilot (.ATO) files: a plain run of 768-byte records, one
// per member or step, in order, little-endian, no header. Texts are Windows-1252, blank
// padded and cut after encoding; flags are 16-bit, -1 true and 0 false. Only the name, the
// page, the five step fields, the type and the release flag are written; every other byte
// is zero. A length that is not a whole number of records reads the whole records and
// reports the rest.

#include "engine/buttons/clsSequence.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace brillor {

class BinaryReader;
class BinaryWriter;

struct MultiButtonRecord {
    static constexpr std::size_t kSize = 768;
    static constexpr std::size_t kNameWidth = 512;
    static constexpr std::size_t kPageWidth = 128;
    static constexpr int32_t kHiddenMember = 99;

    std::string name; // the member's or step's button name
    std::string page; // the page folder of that button; blank for a hidden member
    bool beatBool = false;
    bool timeBool = false;
    float theBeat = 0;
    float theTime = 0; // minutes
    int32_t type = 0;  // 99: a hidden member
    bool releaseActive = false;

    void write(BinaryWriter& out) const;
    static MultiButtonRecord read(BinaryReader& in);
    // The member or step it stands for; names and pages keep their padding.
    clsSequence descriptor(bool withType) const;
};

class MultiButtonFile {
public:
    struct Contents {
        std::vector<clsSequence> members;
        std::size_t leftoverBytes = 0; // bytes after the last whole record
    };

    // hidden: every record is a hidden member (type 99); else the type stays 0.
    static std::string encode(const std::vector<clsSequence>& members, bool hidden);
    // withType: a multi's members keep their type; an auto-pilot's steps never read it.
    static Contents decode(std::string_view bytes, bool withType);
    // Throws FormatError when the file cannot be read.
    static Contents load(const std::filesystem::path& file, bool withType);
    // Replaces the file whole (the old file stays on failure); answers an error text.
    static std::string save(const std::filesystem::path& file, const std::vector<clsSequence>& members, bool hidden);
};

} // namespace brillor
