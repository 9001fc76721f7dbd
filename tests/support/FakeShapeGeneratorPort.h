#pragma once
// The shape generator's port for tests and benches: the dialog's showing runs dialogShown
// when set; a shape file goes to the ShapeApply the test gives (none: nothing applied).

#include "engine/effects/ShapeApply.h"
#include "engine/effects/ShapeGeneratorModel.h"
#include "support/RunIfSet.h"

#include <functional>

namespace brillor::test {

struct FakeShapeGeneratorPort final : ShapeGeneratorPort {
    void showDialog() override { runIfSet(dialogShown); }
    bool applyShapeFile(bool append, bool askForFile, const std::filesystem::path& fileName, int32_t sizeX,
                        int32_t sizeY, int32_t centerX, int32_t centerY, bool fromCurrentCenter) override
    {
        return files && files->ShapeGenerator(append, askForFile, fileName, sizeX, sizeY, centerX, centerY,
                                              fromCurrentCenter);
    }

    std::function<void()> dialogShown;
    ShapeApply* files = nullptr;
};

} // namespace brillor::test
