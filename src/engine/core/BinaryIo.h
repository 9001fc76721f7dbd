#pragma once
// Little-endian fixed-record reading and writing for the program's binary formats. Texts are
// UTF-8 in memory and Windows-1252 on disk; the conversion happens here and nowhere else.
// The formats' writers save through writeFileAtomically (FileHelpers.h).

#include "engine/core/FileHelpers.h"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace brillor {

// A damaged or foreign file: reading ran past its end or met an impossible value.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class BinaryWriter {
public:
    BinaryWriter() = default;
    // Appends to bytes already written (take() hands them all back).
    explicit BinaryWriter(std::string start) : bytes_(std::move(start)) {}

    void u8(uint8_t v) { bytes_.push_back(static_cast<char>(v)); }
    void i16(int16_t v);
    void i32(int32_t v);
    void f32(float v);
    // A 16-bit flag: true is -1, false 0.
    void boolean(bool v) { i16(v ? -1 : 0); }
    // A fixed-width text: converted to Windows-1252, cut to width, padded with blanks.
    void fixedText(std::string_view utf8, std::size_t width);
    // A variable-length text: 16-bit byte count, then the Windows-1252 bytes.
    void varText(std::string_view utf8);
    void raw(std::string_view bytes) { bytes_.append(bytes); }
    void zeros(std::size_t count) { bytes_.append(count, '\0'); }

    const std::string& bytes() const { return bytes_; }
    std::string take() { return std::move(bytes_); }
    std::size_t size() const { return bytes_.size(); }

private:
    std::string bytes_;
};

class BinaryReader {
public:
    explicit BinaryReader(std::string_view bytes) : bytes_(bytes) {}

    uint8_t u8();
    int16_t i16();
    int32_t i32();
    float f32();
    bool boolean() { return i16() != 0; }
    // A fixed-width text as UTF-8, untrimmed (blank padding kept; see trimBlanks).
    std::string fixedText(std::size_t width);
    std::string varText();
    std::string_view raw(std::size_t count);
    void skip(std::size_t count) { (void)raw(count); }

    std::size_t position() const { return pos_; }
    void seek(std::size_t pos);
    std::size_t remaining() const { return bytes_.size() - pos_; }
    bool atEnd() const { return pos_ >= bytes_.size(); }

private:
    void need(std::size_t count) const;
    template <typename T>
    T number();
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

// Text without leading and trailing blanks (spaces only, as fixed fields are padded).
std::string trimBlanks(std::string_view text);
// Text without trailing blanks.
std::string trimTrailingBlanks(std::string_view text);

// Reads a whole file. Throws FormatError with a readable text when it cannot be read.
std::string readWholeFile(const std::filesystem::path& path);

} // namespace brillor
