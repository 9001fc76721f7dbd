#pragma once
// The group submaster window as the page tests see it: it keeps the columns' count and
// texts and the faders it was told, and shows nothing.

#include "engine/buttons/GroupSubmasterPanel.h"

#include <cstdint>
#include <map>
#include <string>

namespace brillor {

class RecordingGroupSubmasterPanel : public GroupSubmasterPanel {
public:
    void loadNewSubmaster(int32_t group, int32_t, const std::string& name) override { columns[group] = name; }
    void unloadNewSubmaster(int32_t group) override { columns.erase(group); }
    void showAllSubmasters() override {}
    void setPageSubmasterCount(int32_t count) override { pageSubmasterCount = count; }
    void setGroupsCurrrentSequence(int32_t group, const std::string& text) override { currentSequence[group] = text; }
    void updateNextSequence(int32_t group, const std::string& text) override { nextSequence[group] = text; }
    void showGroupFader(int32_t group, int32_t value) override { faders[group] = value; }
    int32_t returnFaderWidth() const override { return 2475; }

    std::map<int32_t, std::string> columns; // group -> name
    std::map<int32_t, std::string> currentSequence;
    std::map<int32_t, std::string> nextSequence;
    std::map<int32_t, int32_t> faders;
    int32_t pageSubmasterCount = 0;
};

} // namespace brillor
