#pragma once
// What the button pages ask of the group submaster window: a column per group of the page
// shown, the group's current and next sequence, the group fader shown on the panel, and
// the column width the automatic group placement reads.

#include <cstdint>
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
    virtual void updateNextSequence(int32_t group, const std::string& text) = 0;
    // The page's group fader moved or was restored: the panel's fader shows the same value
    // (showing it applies nothing a second time).
    virtual void showGroupFader(int32_t group, int32_t value) = 0;
    // Twips.
    virtual int32_t returnFaderWidth() const = 0;
};

} // namespace brillor
