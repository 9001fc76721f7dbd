#pragma once
// What the button pages ask of the group submaster window: a column per group of the page
// shown, the group's current sequence, and the column width the automatic group placement
// reads. The stand-in keeps the columns' count and texts and shows nothing, until that
// window exists.

#include <cstdint>
#include <map>
#include <string>

namespace brillor {

class GroupSubmasterPanel {
public:
    virtual ~GroupSubmasterPanel() = default;
    virtual void loadNewSubmaster(int32_t group, int32_t colour, const std::string& name) = 0;
    virtual void unloadNewSubmaster(int32_t group) = 0;
    virtual void showAllSubmasters() = 0;
    virtual void setPageSubmasterCount(int32_t count) = 0;
    virtual void setGroupsCurrrentSequence(int32_t group, const std::string& text) = 0;
    // Twips.
    virtual int32_t returnFaderWidth() const = 0;
};

class GroupSubmasterPanelStandIn : public GroupSubmasterPanel {
public:
    void loadNewSubmaster(int32_t group, int32_t, const std::string& name) override { columns[group] = name; }
    void unloadNewSubmaster(int32_t group) override { columns.erase(group); }
    void showAllSubmasters() override {}
    void setPageSubmasterCount(int32_t count) override { pageSubmasterCount = count; }
    void setGroupsCurrrentSequence(int32_t group, const std::string& text) override { currentSequence[group] = text; }
    int32_t returnFaderWidth() const override { return 2400; }

    std::map<int32_t, std::string> columns; // group -> name
    std::map<int32_t, std::string> currentSequence;
    int32_t pageSubmasterCount = 0;
};

} // namespace brillor
