// The generated palettes after a patch in the running program on the demo show: the patch
// returns before they are written, the whole set follows between output ticks, and
// quitting or saving the show under a new name with the set still pending keeps all of it.
#include "TestApp.h"

#include "app/PaletteWindowWiring.h"
#include "app/PresetWindows.h"
#include "engine/core/BinaryIo.h"
#include "engine/core/ProfileLoader.h"
#include "engine/palettes/PaletteController.h"
#include "engine/palettes/PaletteGenerator.h"
#include "engine/patch/PatchCommit.h"
#include "engine/show/ShowManager.h"
#include "ui/palettes/frmPalettes.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <map>

namespace brillor::test {
namespace {

namespace fs = std::filesystem;
using ::testing::IsEmpty;

constexpr const char* kGeneratedTypes[] = {"Color", "Gobo", "Shutter", "Beam", "Function", "Rotation", "Speed"};

class PatchPalettesAppTest : public DemoApp {
protected:
    fs::path palettes(const std::string& show = "Demo") const { return home.path() / "Palettes" / show; }

    // Every file of the generated palette folders, by its path below the show's palettes.
    std::map<fs::path, std::string> generatedSet(const std::string& show = "Demo") const
    {
        std::map<fs::path, std::string> files;
        for (const char* type : kGeneratedTypes)
            if (fs::is_directory(palettes(show) / type))
                for (const fs::directory_entry& e : fs::directory_iterator(palettes(show) / type))
                    files[fs::relative(e.path(), palettes(show))] = readWholeFile(e.path());
        return files;
    }

    void removeGeneratedSet() const
    {
        for (const char* type : kGeneratedTypes)
            if (fs::is_directory(palettes() / type))
                for (const fs::directory_entry& e : fs::directory_iterator(palettes() / type))
                    fs::remove(e.path());
    }

    // Two moving heads from the library after the demo's fixtures, as the patch dialog's
    // OK commits them.
    void patchTwoHeads()
    {
        Context& ctx = app->context();
        ASSERT_TRUE(
            loadFixtureSub(ctx.profileWorkspace(), home.path() / "Fixtures/Generic/Generic Moving Head 16bit.FIX")
                .loaded);
        PatchRequest request;
        request.startText = "301";
        request.countText = "2";
        ASSERT_EQ(app->patchCommit().commit(request).result, PatchResult::Patched);
    }

    // The set the patched show draws, by its path below the show's palettes.
    std::map<fs::path, std::string> drawnSet()
    {
        std::vector<PaletteFileRun::File> files;
        drawPaletteFiles(app->presetWindows().preset(), app->context(), files);
        std::map<fs::path, std::string> set;
        for (PaletteFileRun::File& f : files)
            set[fs::relative(f.path, palettes())] = std::move(f.bytes);
        return set;
    }
};

TEST_F(PatchPalettesAppTest, APatchReturnsBeforeThePalettesAreWrittenAndTheWholeSetFollows)
{
    Context& ctx = app->context();
    bool ended = false;
    const Subscription heard = app->palettes().generatedFiles().ended.subscribe([&] { ended = true; });
    removeGeneratedSet();
    ASSERT_NE(app->paletteWindow().showPalettes(), nullptr);
    const PaletteController& palette = app->paletteWindow().window()->model();
    // The Color tab's buttons beyond Create New: one per preset file it read.
    const auto colourButtons = [&] { return palette.buttons().size() - 1; };

    patchTwoHeads();
    EXPECT_THAT(generatedSet(), IsEmpty()) << "the patch has returned: nothing is written yet";
    EXPECT_TRUE(app->palettes().generatedFiles().pending());
    EXPECT_EQ(colourButtons(), 0u);

    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 10000));
    const std::map<fs::path, std::string> written = generatedSet();
    EXPECT_GE(written.size(), 20u);
    const auto colours = std::count_if(written.begin(), written.end(),
                                       [](const auto& file) { return file.first.parent_path() == "Color"; });
    EXPECT_GT(colours, 0);
    EXPECT_EQ(colourButtons(), static_cast<std::size_t>(colours)) << "the Color tab reads the whole set once written";

    // The same files with the same bytes as the generation that writes them all at once.
    removeGeneratedSet();
    createPaletteFiles(app->presetWindows().preset(), ctx);
    EXPECT_EQ(generatedSet(), written);
}

TEST_F(PatchPalettesAppTest, QuittingWithThePalettesPendingWritesThemAll)
{
    removeGeneratedSet();
    patchTwoHeads();
    ASSERT_TRUE(app->palettes().generatedFiles().pending());
    const std::map<fs::path, std::string> drawn = drawnSet();
    ASSERT_GE(drawn.size(), 20u);

    app.reset();
    EXPECT_EQ(generatedSet(), drawn);
}

TEST_F(PatchPalettesAppTest, SavingTheShowUnderANewNameWithThePalettesPendingCopiesThemAll)
{
    removeGeneratedSet();
    patchTwoHeads();
    ASSERT_TRUE(app->palettes().generatedFiles().pending());
    const std::map<fs::path, std::string> drawn = drawnSet();

    prompter.fileAnswers = {(home.path() / "Configurations" / "Club.ACF").string()};
    app->showManager().saveShowAs();
    ASSERT_EQ(app->context().show.currentConfiguration(), "Club");
    EXPECT_FALSE(app->palettes().generatedFiles().pending());
    EXPECT_EQ(generatedSet("Club"), drawn);
    EXPECT_EQ(generatedSet("Demo"), drawn);
}

} // namespace
} // namespace brillor::test
