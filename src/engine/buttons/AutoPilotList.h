#pragma once
// The auto-pilot panel's step list (lstSequences): one line per step, and the selected
// line (from 0; -1 when none). The multi save lists the running buttons in it too.

#include <cstdint>
#include <string>
#include <vector>

namespace brillor {

struct AutoPilotList {
    std::vector<std::string> lines;
    int32_t selected = -1;

    void clear()
    {
        lines.clear();
        selected = -1;
    }
    int32_t count() const { return static_cast<int32_t>(lines.size()); }
};

} // namespace brillor
