// A page's buttons are numbered by kind, then name, whatever the extension's case; a page
// shows 300 of them; a show gets its first page, and no show gets no tabs.
#include "engine/buttons/PageLoader.h"

#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace brillor::test {
namespace {

std::vector<std::string> names(const PageListing& l)
{
    std::vector<std::string> out;
    for (const auto& b : l.buttons)
        out.push_back(b.name);
    return out;
}

TEST(PageLoaderTest, NumbersSequencesAutoPilotsMultisTimelinesEachByName)
{
    struct Case {
        std::vector<std::string> files;
        std::vector<std::string> order;
        std::vector<ButtonKind> kinds;
    };
    using K = ButtonKind;
    const Case cases[] = {
        {{"b.ASQ", "a.ASQ", "z.MUL", "c.ATO"}, {"a", "b", "c", "z"}, {K::Sequence, K::Sequence, K::AutoPilot, K::Multi}},
        // Any case of the extension; other files and companions are no buttons.
        {{"x.Asq", "m.Mul", "t.asc", "x.bmp", "x.UQF", "pageSetting.ini"}, {"x", "m", "t"},
         {K::Sequence, K::Multi, K::Timeline}},
        // A name with a dot keeps it; names sort without regard to case.
        {{"Intro.take.ASQ", "beta.ASQ", "Alpha.ASQ"}, {"Alpha", "beta", "Intro.take"}, {K::Sequence, K::Sequence, K::Sequence}},
        {{}, {}, {}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        for (const auto& f : c.files)
            writeFileBytes(dir / f, "x");
        const PageListing l = PageLoader::listButtons(dir.path());
        EXPECT_EQ(names(l), c.order);
        ASSERT_EQ(l.buttons.size(), c.kinds.size());
        for (std::size_t i = 0; i < c.kinds.size(); ++i)
            EXPECT_EQ(l.buttons[i].kind, c.kinds[i]) << c.order[i];
        EXPECT_EQ(l.leftOut, 0u);
    }
}

TEST(PageLoaderTest, APageShowsThreeHundredButtonsAndCountsTheRest)
{
    TempDir dir;
    for (int i = 1; i <= 301; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "s%03d.ASQ", i);
        writeFileBytes(dir / name, "x");
    }
    const PageListing l = PageLoader::listButtons(dir.path());
    ASSERT_EQ(l.buttons.size(), kMaxPageButtons);
    EXPECT_EQ(l.buttons.back().name, "s300");
    EXPECT_EQ(l.leftOut, 1u);
}

TEST(PageLoaderTest, TabsComeFromPageFoldersAndAShowWithoutPagesGetsPageOne)
{
    TempDir dir;
    ScriptedPrompter prompter;
    const auto sequences = dir / "Sequences";
    // No show: no tabs, nothing made.
    EXPECT_TRUE(PageLoader::buildTabs(sequences, "", prompter).empty());
    EXPECT_FALSE(std::filesystem::exists(sequences / "Page 1"));

    std::filesystem::create_directories(sequences / "Demo" / "page b");
    std::filesystem::create_directories(sequences / "Demo" / "Page A");
    writeFileBytes(sequences / "Demo" / "loose.ASQ", "x");
    EXPECT_EQ(PageLoader::buildTabs(sequences, "Demo", prompter), (std::vector<std::string>{"Page A", "page b"}));
    EXPECT_FALSE(std::filesystem::exists(sequences / "Demo" / "Page 1"));

    std::filesystem::create_directories(sequences / "Empty");
    writeFileBytes(sequences / "Empty" / "loose.ASQ", "x");
    EXPECT_EQ(PageLoader::buildTabs(sequences, "Empty", prompter), (std::vector<std::string>{"Page 1"}));
    EXPECT_EQ(readFileBytes(sequences / "Empty" / "Page 1" / "loose.ASQ"), "x");
    EXPECT_TRUE(std::filesystem::exists(sequences / "Empty" / "loose.ASQ"));
}

} // namespace
} // namespace brillor::test
