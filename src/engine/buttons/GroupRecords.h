#pragma once
// The group sections of a page's pageSetting.ini as the layout edits change them: a
// group's rectangle, its colour and name, and the removal of one group, after which the
// following groups move down a number.

#include "engine/buttons/ButtonGroup.h"
#include "engine/core/IniBatch.h"

#include <cstdint>

namespace brillor {

class GroupRecords {
public:
    // "top", "left", "width" and "height" of section g; colour and name stay.
    static void saveRectangle(IniBatch& ini, int32_t group, const ButtonGroup& rectangle);
    static void setColour(IniBatch& ini, int32_t group, int32_t colour);
    static void setName(IniBatch& ini, int32_t group, const std::string& name);
    // Moves the rectangle, colour and name of every group after n down one number and
    // removes the last group's section whole. A moved group without a name is named "none".
    // The fader keys of the sections that stay keep their numbers.
    static void removeGroupSettings(IniBatch& ini, int32_t n);
};

} // namespace brillor
