#pragma once
// A profile editor over a fresh program folder with one universe: the model as the window
// drives it, the scripted operator, and a few ways to fill the working profile.

#include "engine/Context.h"
#include "engine/editor/LightEditorModel.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

#include <filesystem>
#include <string>

namespace brillor::test {

struct EditorBench {
    EditorBench()
    {
        ctx.show.channelCount = 512;
        ctx.show.redimForMoreUniverses(512);
        model.windowLoaded();
    }

    ClsFixture& profile() { return ctx.editorProfile.profile(); }
    RangeEditor& ranges() { return model.ranges(); }

    // Channel index c's ranges 1..n: "R<i>" over (i-1)*10 .. (i-1)*10+9.
    void fillRanges(int c, int n = RangeEditor::kRanges)
    {
        for (int i = 1; i <= n; ++i) {
            profile().setProperties(i, c, "R" + std::to_string(i));
            profile().setFrom(i, c, static_cast<int16_t>((i - 1) * 10 % 256));
            profile().setToo(i, c, static_cast<int16_t>(((i - 1) * 10 + 9) % 256));
        }
    }

    // A file of the images folder (folders made as needed).
    std::filesystem::path picture(const std::string& relative, const std::string& bytes = "BM")
    {
        const auto p = home.path() / relative;
        writeFileBytes(p, bytes);
        return p;
    }

    TempDir home;
    ScriptedPrompter prompter;
    Context ctx{home.path(), prompter};
    LightEditorModel model{ctx};
};

} // namespace brillor::test
