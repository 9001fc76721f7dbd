#pragma once
// What the patch windows ask of the program, as a test or a benchmark sets it: each call
// runs the function set for it, and one left unset does nothing.

#include "engine/patch/StagePatchWindows.h"

#include <functional>

namespace brillor::test {

struct FakePatchNeighbours final : PatchNeighbourPort {
    std::function<void()> refreshCurrentLayer_;
    std::function<void()> makePalleteDirectories_, addPropertiesToCollection_, createPaletteFiles_;
    std::function<void(int32_t)> fixPresetsForFixtureRemove_;
    std::function<void()> updateWebInterface_;
    std::function<void()> closeVisualizer_, openVisualizer_;
    std::function<void()> saveConfiguration_;

    void refreshCurrentLayer() override { run(refreshCurrentLayer_); }
    void makePalleteDirectories() override { run(makePalleteDirectories_); }
    void addPropertiesToCollection() override { run(addPropertiesToCollection_); }
    void createPaletteFiles() override { run(createPaletteFiles_); }
    void fixPresetsForFixtureRemove(int32_t fixture) override { run(fixPresetsForFixtureRemove_, fixture); }
    void updateWebInterface() override { run(updateWebInterface_); }
    void closeVisualizer() override { run(closeVisualizer_); }
    void openVisualizer() override { run(openVisualizer_); }
    void saveConfiguration() override { run(saveConfiguration_); }

private:
    template <class F, class... A>
    static void run(const F& f, A&&... args)
    {
        if (f)
            f(std::forward<A>(args)...);
    }
};

} // namespace brillor::test
