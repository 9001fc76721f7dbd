#pragma once
// The display colour of each colour-mixing cell (R + 256 G + 65536 B), kept as a number
// beside the channel texts of the show. The playback engine refreshes the colours on
// every fade tick; turning them into decimal text is left to whoever reads them, so the
// tick allocates nothing. A text written into channelValueText through setText takes
// the place of a stored colour.

#include "engine/show/ShowState.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brillor {

class ChannelDisplayColours {
public:
    static constexpr int32_t none = -1;

    // Stores a colour at a channel index (1..channelCount); an index outside is ignored.
    void setColour(const ShowState& show, int32_t index, int32_t colour)
    {
        if (index < 1 || index > show.channelCount)
            return;
        fit(show);
        colours_[static_cast<std::size_t>(index)] = colour;
    }
    // The colour stored at the index, `none` when the index holds a plain text.
    int32_t colour(int32_t index) const
    {
        if (index < 1 || static_cast<std::size_t>(index) >= colours_.size())
            return none;
        return colours_[static_cast<std::size_t>(index)];
    }
    // The channel's value text: the stored colour's decimal text, else channelValueText.
    std::string text(const ShowState& show, int32_t index) const
    {
        const int32_t c = colour(index);
        if (c != none)
            return std::to_string(c);
        if (index < 1 || static_cast<std::size_t>(index) >= show.channelValueText.size())
            return {};
        return show.channelValueText[static_cast<std::size_t>(index)];
    }
    // Writes a text into channelValueText; it replaces any stored colour.
    void setText(ShowState& show, int32_t index, std::string value)
    {
        if (index < 1 || index > show.channelCount)
            return;
        fit(show);
        colours_[static_cast<std::size_t>(index)] = none;
        show.channelValueText[static_cast<std::size_t>(index)] = std::move(value);
    }
    // Forgets every colour (a new show).
    void clear() { colours_.clear(); }

private:
    void fit(const ShowState& show)
    {
        const auto n = static_cast<std::size_t>(show.channelCount) + 1;
        if (colours_.size() != n)
            colours_.resize(n, none);
    }

    std::vector<int32_t> colours_;
};

} // namespace brillor
