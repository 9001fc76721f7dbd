#pragma once
// The display colour of each colour-mixing cell (R + 256 G + 65536 B), kept as decimal text
// in channelValueText, where the stage simulation, the matrix preview and the 3D view read
// it. The playback engine refreshes the colours on every fade tick: the digits are written
// into the existing text, which holds them without a new allocation, and only when the
// text does not read them already.

#include "engine/show/ShowState.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace brillor {

class ChannelDisplayColours {
public:
    static constexpr int32_t none = -1;

    // Stores a colour's decimal text at a channel index (1..channelCount); an index outside
    // is ignored.
    void setColour(ShowState& show, int32_t index, int32_t colour) { setColour(show, &index, 1, colour); }
    // The same at several indexes, in their order. A text that already reads this colour is
    // left as it is, so a tick whose colours stand still formats and stores nothing.
    void setColour(ShowState& show, const int32_t* indexes, std::size_t count, int32_t colour)
    {
        fit(show);
        char digits[12];
        char* end = nullptr; // formatted on the first store that needs it
        for (std::size_t i = 0; i < count; ++i) {
            const int32_t index = indexes[i];
            if (!inside(show, index))
                continue;
            std::string& text = show.channelValueText[static_cast<std::size_t>(index)];
            Written& last = written_[static_cast<std::size_t>(index)];
            if (last.colour == colour && text.size() == last.length &&
                std::memcmp(text.data(), last.digits, last.length) == 0)
                continue;
            if (!end)
                end = std::to_chars(digits, digits + sizeof digits, colour).ptr;
            last.colour = colour;
            last.length = static_cast<uint8_t>(end - digits);
            std::memcpy(last.digits, digits, last.length);
            text.assign(last.digits, last.length);
        }
    }
    // The colour whose text stands at the index, `none` when the text is not a whole number.
    int32_t colour(const ShowState& show, int32_t index) const
    {
        if (!inside(show, index))
            return none;
        const std::string& text = show.channelValueText[static_cast<std::size_t>(index)];
        int32_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc{} || end != text.data() + text.size() || text.empty())
            return none;
        return value;
    }
    // The channel's value text.
    std::string text(const ShowState& show, int32_t index) const
    {
        if (!inside(show, index))
            return {};
        return show.channelValueText[static_cast<std::size_t>(index)];
    }
    // Writes a text into channelValueText (a colour set by another window).
    void setText(ShowState& show, int32_t index, std::string value) const
    {
        if (!inside(show, index))
            return;
        show.channelValueText[static_cast<std::size_t>(index)] = std::move(value);
    }

private:
    // The last text this object stored at an index, to tell whether it still stands there
    // (another window may have written the text since).
    struct Written {
        int32_t colour = INT32_MIN;
        uint8_t length = 0;
        char digits[11] = {};
    };
    void fit(const ShowState& show)
    {
        const auto n = static_cast<std::size_t>(std::max(show.channelCount, 0)) + 1;
        if (written_.size() != n)
            written_.assign(n, Written{});
    }
    static bool inside(const ShowState& show, int32_t index)
    {
        return index >= 1 && index <= show.channelCount &&
               static_cast<std::size_t>(index) < show.channelValueText.size();
    }

    std::vector<Written> written_;
};

} // namespace brillor
