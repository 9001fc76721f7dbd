/*
 * Connects a PatchNeighbourPort to functions a test supplies. An override hands its arguments
 * through runIfSet to the member of the same name with a trailing underscore, so a test assigns
 * the members it cares about and passes the object as the port. No call is logged or counted here;
 * a test that checks order or number does so with state its own functions capture, and that state
 * must outlive the last call.
 */
#pragma once
// What the patch windows ask of the program, as a test or a benchmark sets it: each call
// runs the function set for it, and one left unset does nothing.

#include "engine/patch/StagePatchWindows.h"
#include "support/RunIfSet.h"

#include <functional>

namespace brillor::test {

struct FakePatchNeighbours final : PatchNeighbourPort {
    std::function<void()> refreshCurrentLayer_;
    std::function<void()> makePalleteDirectories_, addPropertiesToCollection_, createPaletteFiles_;
    std::function<void(int32_t)> fixPresetsForFixtureRemove_;
    std::function<void()> updateWebInterface_;
    std::function<void()> closeVisualizer_, openVisualizer_;
    // Three independent hooks: no pending save is modelled. With only saveConfiguration_ set,
    // saveConfigurationSoon() followed by finishPendingSave() runs nothing, so a test about
    // delayed saving must set those two itself.
    std::function<void()> saveConfiguration_, saveConfigurationSoon_, finishPendingSave_;
    std::function<void(const std::string&)> showMatrixAddressing_;
    std::function<void()> programmingMode_, refreshPaletteButtons_, openColourTab_;
    // Gets the group first and the caption second, as the port passes them.
    std::function<void(int32_t, const std::string&)> loadGroupMenuItem_;

    void refreshCurrentLayer() override { runIfSet(refreshCurrentLayer_); }
    void makePalleteDirectories() override { runIfSet(makePalleteDirectories_); }
    void addPropertiesToCollection() override { runIfSet(addPropertiesToCollection_); }
    void createPaletteFiles() override { runIfSet(createPaletteFiles_); }
    void fixPresetsForFixtureRemove(int32_t fixture) override { runIfSet(fixPresetsForFixtureRemove_, fixture); }
    void updateWebInterface() override { runIfSet(updateWebInterface_); }
    void closeVisualizer() override { runIfSet(closeVisualizer_); }
    void openVisualizer() override { runIfSet(openVisualizer_); }
    void saveConfiguration() override { runIfSet(saveConfiguration_); }
    void saveConfigurationSoon() override { runIfSet(saveConfigurationSoon_); }
    void finishPendingSave() override { runIfSet(finishPendingSave_); }
    void showMatrixAddressing(const std::string& matrixName) override { runIfSet(showMatrixAddressing_, matrixName); }
    void programmingMode() override { runIfSet(programmingMode_); }
    void refreshPaletteButtons() override { runIfSet(refreshPaletteButtons_); }
    void openColourTab() override { runIfSet(openColourTab_); }
    void loadGroupMenuItem(int32_t group, const std::string& caption) override
    {
        runIfSet(loadGroupMenuItem_, group, caption);
    }
};

} // namespace brillor::test
