#pragma once
// What the button pages ask of the group submaster panel, answered by the panel of the
// running program. The pages are made before the panel and outlive it: each call looks the
// panel up; while it is not made (or once it has begun to go) the calls do nothing and the
// panel's column answers its default width.

#include "engine/buttons/GroupSubmasterPanel.h"

#include <memory>

namespace brillor {

class MasterPanels;

class MasterPanelsHooks final : public GroupSubmasterPanel {
public:
    explicit MasterPanelsHooks(const std::unique_ptr<MasterPanels>& panels) : panels_(panels) {}

    void loadNewSubmaster(int32_t group, int32_t colour, const std::string& name) override;
    void unloadNewSubmaster(int32_t group) override;
    void showAllSubmasters() override;
    void setPageSubmasterCount(int32_t count) override;
    void setGroupsCurrrentSequence(int32_t group, const std::string& text) override;
    void updateNextSequence(int32_t group, const std::string& text) override;
    void showGroupFader(int32_t group, int32_t value) override;
    int32_t returnFaderWidth() const override;

private:
    GroupSubmasterPanel* groupPanel() const;

    const std::unique_ptr<MasterPanels>& panels_;
};

} // namespace brillor
