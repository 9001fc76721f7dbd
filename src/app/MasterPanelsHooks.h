#pragma once
// What the output tick, the playback registry and the button pages ask of the master
// panels, answered by the master panels of the running program: the grand master around
// the playbacks, the playback submaster panel's strips and the group submaster panel. The
// asking objects are made before the panels and outlive them: each call looks the panels up;
// while they are not made (or once they have begun to go) the calls do nothing and the
// group panel's column answers its default width.

#include "engine/buttons/GroupSubmasterPanel.h"
#include "engine/mainwindow/SubmasterStrips.h"
#include "engine/output/OutputMaster.h"

#include <memory>

namespace brillor {

class MasterPanels;

class MasterPanelsHooks final : public OutputMaster, public SubmasterStrips, public GroupSubmasterPanel {
public:
    explicit MasterPanelsHooks(const std::unique_ptr<MasterPanels>& panels) : panels_(panels) {}

    // OutputMaster: the grand master.
    void beforePlaybacks() override;
    void afterPlaybacks() override;
    // SubmasterStrips: the playback submaster panel.
    void loadAnotherFader(int32_t playBackNumber, const std::string& chaserName,
                          const std::string& chaserNumber) override;
    // GroupSubmasterPanel: the group submaster panel.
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
