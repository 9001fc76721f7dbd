/*
 * Writes and reads little-endian records in memory, and loads whole files for the reader.
 * BinaryWriter appends to one string; BinaryReader moves a position through bytes it does not own,
 * which must outlive it. Reads check the remaining length before they touch the data and throw
 * FormatError when it is too short.
 */
#include "engine/core/BinaryIo.h"

#include "engine/core/Ansi.h"

#include <array>
#include <bit>
#include <cstring>
#include <fstream>
#include <iterator>

namespace brillor {

// Numbers are copied in the processor's own byte order, so a big-endian build would write them
// reversed.
static_assert(std::endian::native == std::endian::little, "the formats are little-endian");

namespace {
template <typename T>
void appendLittleEndian(std::string& out, T v)
{
    char b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    out.append(b, sizeof(T));
}
} // namespace

void BinaryWriter::i16(int16_t v) { appendLittleEndian(bytes_, v); }
void BinaryWriter::i32(int32_t v) { appendLittleEndian(bytes_, v); }
void BinaryWriter::f32(float v) { appendLittleEndian(bytes_, v); }

void BinaryWriter::fixedText(std::string_view utf8, std::size_t width)
{
    std::string ansi = utf8ToAnsi(utf8);
    // Cuts or pads in one step. It follows the conversion, when each character is one byte, so
    // width counts bytes and no character is split.
    ansi.resize(width, ' ');
    bytes_.append(ansi);
}

void BinaryWriter::varText(std::string_view utf8)
{
    std::string ansi = utf8ToAnsi(utf8);
    // The count is a signed 16-bit number: a longer text would store a negative length, which the
    // reader refuses.
    if (ansi.size() > 0x7FFF)
        ansi.resize(0x7FFF);
    i16(static_cast<int16_t>(ansi.size()));
    bytes_.append(ansi);
}

void BinaryReader::need(std::size_t count) const
{
    // Compared with what remains rather than by adding to the position, so a huge count cannot
    // overflow the sum.
    if (count > remaining())
        throw FormatError("the file ends too early");
}

uint8_t BinaryReader::u8()
{
    need(1);
    return static_cast<uint8_t>(bytes_[pos_++]);
}

template <typename T>
T BinaryReader::number()
{
    need(sizeof(T));
    T v;
    // Copied rather than cast, as a field may start at an address not aligned for its type.
    std::memcpy(&v, bytes_.data() + pos_, sizeof(T));
    pos_ += sizeof(T);
    return v;
}

int16_t BinaryReader::i16() { return number<int16_t>(); }
int32_t BinaryReader::i32() { return number<int32_t>(); }
float BinaryReader::f32() { return number<float>(); }

std::string BinaryReader::fixedText(std::size_t width)
{
    return ansiToUtf8(raw(width));
}

std::string BinaryReader::varText()
{
    const int16_t len = i16();
    if (len < 0)
        throw FormatError("a text length is negative");
    return ansiToUtf8(raw(static_cast<std::size_t>(len)));
}

// The view points into the reader's bytes and is valid only as long as they are.
std::string_view BinaryReader::raw(std::size_t count)
{
    need(count);
    std::string_view v = bytes_.substr(pos_, count);
    pos_ += count;
    return v;
}

void BinaryReader::seek(std::size_t pos)
{
    // A position equal to the size is allowed and means the end.
    if (pos > bytes_.size())
        throw FormatError("the file ends too early");
    pos_ = pos;
}

std::string trimBlanks(std::string_view text)
{
    // Fixed-width fields are mostly trailing padding: it is passed eight blanks at a time.
    std::size_t first = 0;
    while (first < text.size() && text[first] == ' ')
        ++first;
    static constexpr char kEightBlanks[] = "        ";
    std::size_t end = text.size();
    // "AB" with ten blanks goes from 12 to 4 here, then to 2 in the loop below. A text of blanks
    // alone has first at its end already, so neither loop runs.
    while (end - first >= 8 && std::memcmp(text.data() + end - 8, kEightBlanks, 8) == 0)
        end -= 8;
    while (end > first && text[end - 1] == ' ')
        --end;
    return std::string(text.substr(first, end - first));
}

std::string trimTrailingBlanks(std::string_view text)
{
    const auto last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string{} : std::string(text.substr(0, last + 1));
}

std::string readWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw FormatError("cannot open " + path.string());
    // In blocks, not byte by byte: preset and sequence files run to megabytes.
    std::string bytes;
    // The size only spares reallocations; failing to get it does not stop the read.
    std::error_code unknown;
    if (const auto size = std::filesystem::file_size(path, unknown); !unknown)
        bytes.reserve(static_cast<std::size_t>(size));
    std::array<char, 65536> block;
    // The last, partial block makes read fail though it delivered bytes, so gcount is tested as
    // well: 70000 bytes arrive as 65536 and then 4464.
    while (in.read(block.data(), block.size()) || in.gcount() > 0)
        bytes.append(block.data(), static_cast<std::size_t>(in.gcount()));
    if (in.bad())
        throw FormatError("cannot read " + path.string());
    return bytes;
}

} // namespace brillor
