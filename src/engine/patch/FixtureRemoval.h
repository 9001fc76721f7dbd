#pragma once
// Removing placed fixtures (the selection, or every pixel of a matrix), and the fixture
// popup's patch commands: moving the selection to another view, whether the fixture is
// held by the solo mode, the view items. Every other fixture keeps its channels; only the
// numbering after a removed fixture moves down by one, in the fixture rows and in every
// group. Each removal run ends with one refresh, which rebuilds the icons and analyses,
// frees a fixture type nothing uses any more and saves the show.

#include "engine/patch/PatchWindows.h"
#include "engine/patch/StageView.h"
#include "engine/show/ShowContext.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brillor {

inline constexpr const char* kRemoveQuestion = "ARE YOU SURE YOU WANT TO REMOVE CURRENTLY SELECTED FIXTURE(s): ";
inline constexpr const char* kRemoveMatrixQuestion = "ARE YOU SURE YOU WANT TO REMOVE CURRENT MATRIX: ";
inline constexpr const char* kMatrixViewRefused = "Cannot Place on Matrix View";
// The type slot that removals never free.
inline constexpr int32_t kKeptTypeSlot = 25;

class FixtureRemoval {
public:
    FixtureRemoval(ShowContext& ctx, StageView& stage, PatchWindows& windows)
        : ctx_(ctx), stage_(stage), windows_(windows)
    {
    }

    // Removes the first fixture bearing exactly this name; false when none does. Leaves the
    // patch to the refresh.
    bool removeAFixture(const std::string& name);
    void refreshAfterRemoveAFixture();

    // "Remove Currently Selected Fixture(s)": asks, removes the selection, refreshes. With
    // nothing selected nothing happens; the show is never cleared.
    void removefixture_Click();
    // "Remove This MATRIX": every pixel of MainState::matrixToDelete.
    void ClkDeleteMatrix_Click();

    // The popup's "Change Fixture View/Layer" items ("View 1" first) and whether an item
    // carries the check mark.
    std::vector<std::string> layerItems() const;
    bool layerChecked(const std::string& caption) const;
    // Moves the selected fixtures to the view; refused (with the message) for a matrix's
    // view, keeping the fixtures moved before.
    void clkLayerList(const std::string& caption);
    bool isMatrixViewName(const std::string& caption) const;
    // Every channel of the selected fixture is held by the solo mode.
    bool soloTicked() const;

private:
    void releaseIdleFixtureType();
    std::vector<std::string> selectedNames() const;
    void removeNames(const std::vector<std::string>& names);

    ShowContext& ctx_;
    StageView& stage_;
    PatchWindows& windows_;
};

// A group's member list ("3,4,7,") without fixture f, the members above f lowered by one.
std::string membersWithoutFixture(const std::string& members, int32_t f);

} // namespace brillor
