/*
 * Reads a whole WAV file into memory and plays it back against the caller's clock. load walks the
 * RIFF chunks and keeps the samples in either pcm_ or floats_, with isFloat_ telling which. open
 * rewinds and sets up the assembler, so it needs a successful load before it. Each takeBlock then
 * works out how many frames should have sounded by now, pushes those not yet pushed and asks the
 * assembler for a block.
 */
#include "io/triggers/WavBlockSource.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace brillor {

namespace {
// The top byte is widened to unsigned before the shift, because a value of 128 or more would not
// fit a signed int after moving 24 bits.
uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
constexpr uint16_t kPcm = 1;
constexpr uint16_t kFloat = 3;
constexpr uint16_t kExtensible = 0xFFFE;
} // namespace

bool WavBlockSource::load(const std::filesystem::path& file)
{
    name_ = file.filename().string();
    pcm_.clear();
    floats_.clear();
    frames_ = 0;
    next_ = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error_ = "cannot open " + file.string();
        return false;
    }
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error_ = "not a RIFF WAVE file";
        return false;
    }
    uint16_t format = 0;
    uint16_t bits = 0;
    bool haveFormat = false;
    size_t at = 12;
    // Each chunk has an 8-byte header, a four-letter name and a size, so fewer than 8 remaining
    // bytes end the walk.
    while (at + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + at;
        const size_t size = le32(chunk + 4);
        const size_t body = at + 8;
        // body never exceeds the file size here, so the subtraction cannot wrap, whereas adding a
        // huge size to body might.
        if (size > bytes.size() - body) {
            error_ = "chunk runs past the end of the file";
            return false;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            format = le16(bytes.data() + body);
            channels_ = le16(bytes.data() + body + 2);
            rate_ = static_cast<int32_t>(le32(bytes.data() + body + 4));
            bits = le16(bytes.data() + body + 14);
            if (format == kExtensible && size >= 26)
                format = le16(bytes.data() + body + 24); // the sub-format's first two bytes
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The samples cannot be interpreted without the channel count, rate and width from the
            // format chunk.
            if (!haveFormat) {
                error_ = "data before format";
                return false;
            }
            if (channels_ < 1 || rate_ < 1000) {
                error_ = "unusable channel count or rate";
                return false;
            }
            if (format == kPcm && bits == 16) {
                isFloat_ = false;
                // Division drops incomplete tails: 10 bytes of 16-bit stereo give 5 samples but
                // only 2 frames, and playback counts in frames.
                pcm_.resize(size / 2);
                std::memcpy(pcm_.data(), bytes.data() + body, pcm_.size() * 2);
                frames_ = pcm_.size() / static_cast<size_t>(channels_);
            } else if (format == kFloat && bits == 32) {
                isFloat_ = true;
                floats_.resize(size / 4);
                std::memcpy(floats_.data(), bytes.data() + body, floats_.size() * 4);
                frames_ = floats_.size() / static_cast<size_t>(channels_);
            } else {
                error_ = "only 16-bit PCM and 32-bit float samples are read";
                return false;
            }
            error_.clear();
            return true;
        }
        // RIFF chunks are padded to an even length: a 5-byte body starting at 20 puts the next
        // header at 26.
        at = body + size + (size & 1);
    }
    error_ = "no data chunk";
    return false;
}

bool WavBlockSource::open(int32_t)
{
    // A data chunk without one full frame loads successfully but is refused here.
    if (frames_ == 0)
        return false;
    open_ = true;
    started_ = false;
    next_ = 0;
    assembler_.setFormat(rate_, channels_);
    return true;
}

std::optional<AudioBlock> WavBlockSource::takeBlock(int64_t nowMs)
{
    if (!open_)
        return std::nullopt;
    if (!started_) {
        started_ = true;
        startMs_ = nowMs;
    }
    // The count is taken from the start time rather than added up per tick, so rounding does not
    // build up: at 11,025 Hz, 25 ms gives 275 frames and 50 ms gives 551, not 550.
    const auto due = static_cast<size_t>((nowMs - startMs_) * rate_ / 1000);
    const size_t until = std::min(due, frames_);
    if (until > next_) {
        // next_ counts frames while the vectors hold interleaved samples, hence the factor of the
        // channel count.
        const auto n = static_cast<size_t>(channels_);
        if (isFloat_)
            assembler_.pushFloat(floats_.data() + next_ * n, until - next_);
        else
            assembler_.push(pcm_.data() + next_ * n, until - next_);
        next_ = until;
    }
    return assembler_.take();
}

} // namespace brillor
