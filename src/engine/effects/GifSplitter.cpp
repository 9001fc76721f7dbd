/*
 * Cuts the bytes of an animated GIF into pieces that each start with a copy of the file's header,
 * decodes every piece to a picture and stretches pictures into matrix frames. splitAnimatedGif
 * reads the file, passes it through splitGifBytes and stores the decoded results;
 * gifFramesToMatrix works on such pictures without needing the file.
 */
#include "engine/effects/GifSplitter.h"

#include "engine/effects/PictureDecoder.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace brillor {

namespace {

// The length is given because the first byte is zero; without it the view would end there and be
// empty.
constexpr std::string_view kMarker("\x00\x21\xF9", 3);

} // namespace

std::vector<std::string> splitGifBytes(std::string_view file)
{
    std::vector<std::string> frames;
    const auto L = static_cast<int64_t>(file.size());
    const std::size_t first = file.find(kMarker);
    const int64_t m = first == std::string_view::npos ? -1 : static_cast<int64_t>(first);
    // Offsets 0 .. m + 1; with no marker the first byte alone.
    const std::string header(file.substr(0, static_cast<std::size_t>(m < 0 ? std::min<int64_t>(L, 1) : m + 2)));
    // c is the offset just after a marker's F9. With markers at 10 and 50 in 100 bytes, the header
    // is 0..11, the first piece 12..51 and the last 52..97. Without a marker c is 2, so the piece
    // starts at offset 1.
    int64_t c = m + 3;
    for (;;) {
        if (c > L)
            break;
        const std::size_t q = file.find(kMarker, static_cast<std::size_t>(c));
        if (q == std::string_view::npos)
            break;
        // From the F9 before c up to the 21 of the next marker.
        frames.push_back(header + std::string(file.substr(static_cast<std::size_t>(c - 1), q + 2 - (c - 1))));
        c = static_cast<int64_t>(q) + 3;
    }
    if (c + 1 < L) {
        const int64_t from = c - 1; // the last F9, or offset 1 when there is no marker
        const int64_t to = L - 3;   // the file's last two bytes are left off
        frames.push_back(header + (to >= from ? std::string(file.substr(static_cast<std::size_t>(from),
                                                                        static_cast<std::size_t>(to - from + 1)))
                                              : std::string()));
    }
    return frames;
}

std::string GifFrames::splitAnimatedGif(const std::filesystem::path& file, PictureDecoder& decoder)
{
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec))
        return kGifFileNotFound;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return kGifFileNotFound;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return kGifFileNotFound;
    const std::vector<std::string> pieces = splitGifBytes(bytes);
    if (pieces.empty())
        return kGifFileNotFound;
    // Cleared only once there are pieces, so the earlier failures keep the old frames.
    frames_.clear();
    for (const std::string& piece : pieces) {
        std::optional<DibBuffer> picture = decoder.decode(piece);
        if (!picture)
            return kGifFileNotFound;
        frames_.push_back(std::move(*picture));
    }
    return {};
}

SharedMatrix gifFramesToMatrix(const std::vector<DibBuffer>& frames, int32_t background, int32_t width,
                               int32_t height)
{
    auto store = std::make_shared<ClsMatrix>();
    store->setWidth(static_cast<int16_t>(width));
    store->setHeight(static_cast<int16_t>(height));
    // An empty size still yields a matrix with its dimensions set, but no frames.
    if (width <= 0 || height <= 0)
        return store;
    for (const DibBuffer& held : frames) {
        const DibBuffer picture = flattened(held, background);
        // A fresh surface per frame keeps earlier frames from showing through.
        DibBuffer surface(width, height, background);
        stretchRegion(picture, 0, 0, picture.width, picture.height, surface, 0, 0, width, height);
        store->append(matrixFrame(surface));
    }
    return store;
}

} // namespace brillor
