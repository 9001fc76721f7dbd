#include "engine/Context.h"
#include "engine/show/FileDrop.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace brillor;
using namespace brillor::test;
namespace fs = std::filesystem;

namespace {

TEST(FileDrop, ActionByExtensionInUpperCase)
{
    const std::pair<const char*, DropAction> cases[] = {
        {"/s/Intro.ASQ", DropAction::PlaySequence}, {"/s/intro.asq", DropAction::PlaySequence},
        {"/f/Spot.FIX", DropAction::OpenProfile},   {"/c/club.acf", DropAction::NotSupported},
        {"/c/scene.APR", DropAction::NotSupported}, {"/x/readme.txt", DropAction::Nothing},
        {"/x/noextension", DropAction::Nothing},
    };
    for (const auto& [file, action] : cases)
        EXPECT_EQ(fileDropAction({file}), action) << file;
    EXPECT_EQ(fileDropAction({}), DropAction::Nothing);
    EXPECT_EQ(fileDropAction({"a.ASQ", "b.ASQ"}), DropAction::Nothing) << "two files do nothing";
}

struct Targets : FileDropTargets {
    std::vector<std::string> calls;
    bool fail = false;
    void loadAndPlaySequence(int playback, const fs::path& file) override
    {
        if (fail)
            throw std::runtime_error("file in use");
        calls.push_back(std::to_string(playback) + " " + file.filename().string());
    }
    void openProfileEditor(const fs::path& file) override { calls.push_back("editor " + file.filename().string()); }
};

TEST(FileDrop, DropIsCarriedOutOrReported)
{
    TempDir dir;
    ScriptedPrompter prompter;
    Context ctx(dir.path(), prompter);
    Targets targets;
    ctx.show.currentPlayback = 4;

    handleFileDrop(ctx, {"/s/Intro.ASQ"}, targets);
    handleFileDrop(ctx, {"/f/Spot.fix"}, targets);
    EXPECT_EQ(targets.calls, (std::vector<std::string>{"4 Intro.ASQ", "editor Spot.fix"}));

    handleFileDrop(ctx, {"/c/club.acf"}, targets);
    targets.fail = true;
    handleFileDrop(ctx, {"/s/Intro.ASQ"}, targets);
    EXPECT_EQ(prompter.messages(), (std::vector<std::string>{" Not Suported Yet", "Error Occured: file in use"}));
}

} // namespace
