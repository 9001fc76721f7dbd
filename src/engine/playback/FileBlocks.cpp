/*
 * Serves byte ranges of a file from one reused buffer, reading again only when a range is not
 * wholly inside the block held. Ranges beyond the size taken at opening, and short reads, throw.
 */
#include "engine/playback/FileBlocks.h"

#include "engine/core/BinaryIo.h"

#include <algorithm>

namespace brillor {

FileBlocks::FileBlocks(const std::filesystem::path& file, std::size_t blockBytes)
    : path_(file), in_(file, std::ios::binary), blockBytes_(blockBytes)
{
    std::error_code ec;
    size_ = std::filesystem::file_size(file, ec);
    if (ec || !in_)
        throw FormatError("cannot read " + file.string());
}

std::string_view FileBlocks::at(std::uintmax_t offset, std::size_t count)
{
    // With 65536 bytes held from offset 0, 100 bytes at 65500 cross the end, so a new block is
    // read starting at 65500.
    if (offset >= first_ && offset + count <= first_ + held_)
        return {buffer_.data() + (offset - first_), count};
    if (offset + count > size_)
        throw FormatError("cannot read " + path_.string());
    // A block from offset on, at least the bytes asked for.
    const auto want = static_cast<std::size_t>(std::min<std::uintmax_t>(std::max(blockBytes_, count), size_ - offset));
    if (buffer_.size() < want)
        buffer_.resize(want);
    // A failed earlier read would otherwise make the seek fail too.
    in_.clear();
    in_.seekg(static_cast<std::streamoff>(offset));
    in_.read(buffer_.data(), static_cast<std::streamsize>(want));
    first_ = offset;
    held_ = in_ ? want : static_cast<std::size_t>(std::max<std::streamsize>(in_.gcount(), 0));
    if (held_ < count)
        throw FormatError("cannot read " + path_.string());
    return {buffer_.data(), count};
}

} // namespace brillor
