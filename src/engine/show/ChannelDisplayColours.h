#pragma once
// The display colour of each colour-mixing cell (R + 256 G + 65536 B), kept as decimal text
// in channelValueText, where the stage simulation, the matrix preview and the 3D view read
// it. The playback engine refreshes the colours on every fade tick: the digits are written
// into the existing text, which holds them without a new allocation.

#include "engine/show/ShowState.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>

namespace brillor {

class ChannelDisplayColours {
public:
    static constexpr int32_t none = -1;

    // Stores a colour's decimal text at a channel index (1..channelCount); an index outside
    // is ignored.
    void setColour(ShowState& show, int32_t index, int32_t colour) const { setColour(show, &index, 1, colour); }
    // The same at several indexes, in their order (the text is formed once).
    void setColour(ShowState& show, const int32_t* indexes, std::size_t count, int32_t colour) const
    {
        char digits[12];
        const auto end = std::to_chars(digits, digits + sizeof digits, colour).ptr;
        for (std::size_t i = 0; i < count; ++i)
            if (inside(show, indexes[i]))
                show.channelValueText[static_cast<std::size_t>(indexes[i])].assign(digits, end);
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
    static bool inside(const ShowState& show, int32_t index)
    {
        return index >= 1 && index <= show.channelCount &&
               static_cast<std::size_t>(index) < show.channelValueText.size();
    }
};

} // namespace brillor
