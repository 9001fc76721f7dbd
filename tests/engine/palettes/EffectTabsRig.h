#pragma once
// The palette window's model on the small preset show in a temporary program folder, for
// the library, Media and effect-press tests: files written where the tabs look for them.

#include "engine/core/FileHelpers.h"
#include "engine/palettes/PaletteController.h"
#include "support/FakePalettePeers.h"
#include "support/LivePresetRig.h"

#include <filesystem>
#include <string>

namespace brillor::test {

struct EffectTabsRig {
    EffectTabsRig() { model.load(9000, 6000); }

    // A file under the program folder (parents made).
    std::filesystem::path write(const std::filesystem::path& relative, const std::string& bytes = "x")
    {
        const std::filesystem::path file = rig.dir.path() / relative;
        std::filesystem::create_directories(file.parent_path());
        EXPECT_EQ(writeFileAtomically(file, bytes), "");
        return file;
    }
    bool exists(const std::filesystem::path& relative) const
    {
        return std::filesystem::exists(rig.dir.path() / relative);
    }
    std::filesystem::path mediaFolder() const { return rig.dir.path() / "Palettes" / "Demo" / "Misc3"; }

    LivePresetRig rig;
    FakePalettePeers peers{[this](int32_t f) { return rig.selected.count(f) > 0; }};
    PaletteServices palettes{rig.ctx, rig.desk, &rig.ops, peers.peers(), nullptr};
    PaletteController model{palettes};
};

} // namespace brillor::test
