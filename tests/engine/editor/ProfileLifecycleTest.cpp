// The editor bound to a patched fixture type: what the binding fills and shows, edits that
// reach the type at once and those that wait for the update, the update through the patch
// dialog, the unload's question, and the binding released by clearing, the unload and a
// file read.
#include "EditorBench.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace brillor;
using brillor::test::EditorBench;

namespace {

// Stands in for the patch dialog and logs its calls in order. The count is read from the fields at
// the moment of the call, so the log also shows what the dialog would have found there. ctx has to
// be set before the first update, since it is dereferenced without a check.
struct RecordingPort : PatchDialogPort {
    void updatePresentProfile() override { calls.push_back("update:" + ctx->editorProfile.fields.channelCount); }
    void refreshIcons() override { calls.push_back("icons"); }
    ShowContext* ctx = nullptr;
    std::vector<std::string> calls;
};

// An editor bench plus a six-channel type that sits in the show's slot 2. The type is shared by
// the show and the bench, so it outlives the editor's hold on it and can be inspected after a
// release. The lifecycle gets a pointer to the port member, which therefore has to stay where it
// is for as long as the model may call it.
struct LifecycleBench : EditorBench {
    LifecycleBench()
    {
        type = std::make_shared<ClsFixture>();
        // The spaces around the name, roles and kind are deliberate input: the binding shows the
        // name as it is but trims the roles and the kind.
        type->Name = "Spot 6  ";
        type->ChannelsUsed = 6;
        for (int k = 1; k <= 6; ++k)
            type->setChannel_prop(k, " role" + std::to_string(k) + " ");
        type->beamAngle = 15;
        type->fixtureType = " Moving Head ";
        // Range 1 of channel 3, whose ranges are under index 3 + 1 = 4; row 2 of the grid shows
        // it.
        type->setProperties(1, 4, "open");
        type->setFrom(1, 4, 20);
        type->setToo(1, 4, 40);
        ctx.show.fixtureTypes.resize(3);
        ctx.show.fixtureTypes[2] = type;
        port.ctx = &ctx;
        lifecycle().port = &port;
    }
    ProfileLifecycle& lifecycle() { return model.lifecycle(); }
    void bind() { lifecycle().loadClass25IntoMe(type); }

    std::shared_ptr<ClsFixture> type;
    RecordingPort port;
};

} // namespace

TEST(ProfileLifecycle, BindingAJustOpenedWindow)
{
    LifecycleBench b;
    b.bind();
    EXPECT_TRUE(b.lifecycle().bound());
    EXPECT_EQ(&b.ctx.editorProfile.profile(), b.type.get()) << "the type itself, no copy";
    // Binding a window in which nothing was being edited fills the first six rows but keeps all 32
    // and leaves the boxes locked. After Create New, the next test gets six rows and open boxes
    // from the same type.
    EXPECT_EQ(b.model.rowCount(), 32);
    EXPECT_EQ(b.model.channelCountText(), "6");
    EXPECT_EQ(b.model.nameText(), "Spot 6  ");
    EXPECT_TRUE(b.model.boxesLocked);
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(b.model.role(r), "role" + std::to_string(r + 1));
    EXPECT_EQ(b.model.role(6), "");
    EXPECT_EQ(b.model.angleText(LightEditorModel::AngleBox::Beam), "15");
    EXPECT_EQ(b.model.fixtureTypeCaption(), "Moving Head");
    EXPECT_EQ(b.model.windowWidth, LightEditorModel::kNarrowWidth);
    const EditorMenus& m = b.lifecycle().menus();
    EXPECT_FALSE(m.file);
    EXPECT_FALSE(m.createNewProfile);
    EXPECT_FALSE(m.loadPatchNew);
    EXPECT_TRUE(m.saveToFile);
}

TEST(ProfileLifecycle, BindingAfterCreateNewRebuildsTheGrid)
{
    LifecycleBench b;
    b.model.clkCreateNewFixtureProfile_Click();
    b.bind();
    EXPECT_EQ(b.model.rowCount(), 6);
    EXPECT_EQ(b.model.role(5), "role6");
    EXPECT_FALSE(b.model.boxesLocked);
}

TEST(ProfileLifecycle, RangeEditsLandAtOnceRolesOnlyByUpdate)
{
    LifecycleBench b;
    b.bind();
    b.model.openRow(2); // channel 3: its ranges under channel index 4
    EXPECT_EQ(b.ranges().boxes.text, "open");
    // 33 lies below the stored upper bound of 40, so it is written at once; a lower bound above
    // the upper one would be held back.
    b.ranges().fromChanged("33");
    b.ranges().textChanged("closed");
    EXPECT_EQ(b.type->from(1, 4), 33);
    EXPECT_EQ(b.type->properties(1, 4), "closed");

    b.model.pickRole("dimmer");
    EXPECT_EQ(b.type->Channel_prop(3), " role3 ") << "a role waits for the update";

    b.model.lifecycle().upadteprofileclick();
    // The patch is updated before the icons are refreshed, and the count of 6 is the one the
    // binding put in the fields.
    EXPECT_EQ(b.port.calls, (std::vector<std::string>{"update:6", "icons"}));
    EXPECT_TRUE(b.ctx.show.showChanged);
}

TEST(ProfileLifecycle, UpdateWithAnEmptyCountBoxOnlyTells)
{
    LifecycleBench b;
    // Opening the editor already marks the show changed, so the flag is reset first; otherwise the
    // last check could not tell whether the update had set it.
    b.ctx.show.showChanged = false;
    b.lifecycle().upadteprofileclick();
    EXPECT_EQ(b.prompter.messages(), std::vector<std::string>{ProfileLifecycle::kLoadFirst});
    EXPECT_TRUE(b.port.calls.empty());
    EXPECT_FALSE(b.ctx.show.showChanged);
}

TEST(ProfileLifecycle, ClearingReleasesAndLeavesTheTypeAlone)
{
    LifecycleBench b;
    b.bind();
    b.model.openRow(2);
    b.model.New_fixture();
    EXPECT_FALSE(b.lifecycle().bound());
    // The row is opened again because clearing left the editor without the type; the range edit
    // that follows works on the editor's own profile.
    b.model.openRow(2);
    b.ranges().fromChanged("99");
    EXPECT_EQ(b.type->from(1, 4), 20);
    EXPECT_EQ(b.type->Channel_prop(1), " role1 ");
    EXPECT_EQ(b.type->ChannelsUsed, 6);
    EXPECT_FALSE(b.lifecycle().menus().file) << "the menus stay as the binding left them";
}

TEST(ProfileLifecycle, UnloadQuestion)
{
    // One way of closing the editor: whether a type was bound, whether it was cleared again, the
    // queued answer, and the messages and port calls expected in order.
    struct Case {
        const char* what;
        bool bindFirst;
        bool clearAfter;
        MessageAnswer answer;
        std::vector<std::string> messages;
        std::vector<std::string> portCalls;
    };
    const std::string q = ProfileLifecycle::kUpdateQuestion;
    // The last case shows that clearing does not cancel the question. Answering Yes then runs the
    // update, which finds the count box empty, so the operator is told to load first and the port
    // is never called.
    const std::vector<Case> cases{
        {"never bound: nothing asked", false, false, MessageAnswer::Yes, {}, {}},
        {"bound, No", true, false, MessageAnswer::No, {q}, {}},
        {"bound, Yes updates", true, false, MessageAnswer::Yes, {q}, {"update:6", "icons"}},
        {"bound then cleared, Yes", true, true, MessageAnswer::Yes, {q, ProfileLifecycle::kLoadFirst}, {}},
    };
    for (const Case& c : cases) {
        LifecycleBench b;
        if (c.bindFirst)
            b.bind();
        if (c.clearAfter)
            b.model.clkCreateNewFixtureProfile_Click();
        // The answer is queued before the unload, which asks and acts on the reply within the one
        // call. In the first case nothing is asked and the answer stays unused.
        b.prompter.messageAnswers.push_back(c.answer);
        b.lifecycle().unload();
        EXPECT_EQ(b.prompter.messages(), c.messages) << c.what;
        EXPECT_EQ(b.port.calls, c.portCalls) << c.what;
        EXPECT_FALSE(b.lifecycle().bound()) << c.what;
    }
}

TEST(ProfileLifecycle, ReopenedWindowNoLongerEditsTheType)
{
    LifecycleBench b;
    b.bind();
    b.prompter.messageAnswers.push_back(MessageAnswer::No);
    b.lifecycle().unload();
    // The window loaded again: grid and boxes empty, a range edit goes nowhere near the type.
    LightEditorModel reopened(b.ctx);
    // The second model shares the context of the first, so anything the unload had left there
    // would show up in it.
    reopened.windowLoaded();
    reopened.openRow(2);
    reopened.ranges().fromChanged("77");
    EXPECT_EQ(b.type->from(1, 4), 20);
    // The first unload's question is still in the log and has to go, or the last check would count
    // it.
    b.prompter.asked.clear();
    reopened.lifecycle().unload();
    EXPECT_TRUE(b.prompter.messages().empty()) << "closing asks nothing";
}

TEST(ProfileLifecycle, AFileReadWhileBoundReleasesIt)
{
    LifecycleBench b;
    b.bind();
    const auto file = std::filesystem::path(BRILLOR_SHARE_DIR) / "Fixtures" / "Generic" / "Generic Dimmer.FIX";
    // The remaining checks mean something only if the file was read, so a failed load ends the
    // test here.
    ASSERT_TRUE(b.model.editfixture(file).loaded);
    EXPECT_FALSE(b.lifecycle().bound());
    EXPECT_NE(&b.ctx.editorProfile.profile(), b.type.get());
    EXPECT_EQ(b.type->Name, "Spot 6  ");
    EXPECT_EQ(b.type->Channel_prop(1), " role1 ");
    EXPECT_EQ(b.type->from(1, 4), 20);
}

TEST(ProfileLifecycle, ATypeWiderThanTheGridStopsTheBindingPartWay)
{
    LifecycleBench b;
    b.type->ChannelsUsed = 34; // a DDL import may hold more channels than the grid's 32 rows
    for (int k = 7; k <= 34; ++k)
        b.type->setChannel_prop(k, "role" + std::to_string(k));
    b.bind();
    ASSERT_EQ(b.prompter.messages().size(), 1u);
    // rfind with position 0 looks for a match only at the very start, so this checks that the
    // message begins with kBindError whatever text follows.
    EXPECT_EQ(b.prompter.messages()[0].rfind(ProfileLifecycle::kBindError, 0), 0u);
    // What was done stays done: the binding and the rows filled; the later steps are not.
    EXPECT_TRUE(b.lifecycle().bound());
    EXPECT_EQ(b.model.rowCount(), 32);
    // Rows 0 to 31 took role1 to role32. Channel 33 has no row, and the binding stops there,
    // before it narrows the window and switches off the file menu.
    EXPECT_EQ(b.model.role(31), "role32");
    EXPECT_EQ(b.model.windowWidth, LightEditorModel::kWindowWidth);
    EXPECT_TRUE(b.lifecycle().menus().file);
    // The unload still lets the type go.
    b.lifecycle().unload();
    EXPECT_FALSE(b.lifecycle().bound());
    // The shared profile is asked for only when there is one; with none, nullptr is compared,
    // which also differs from the type.
    EXPECT_NE(b.ctx.editorProfile.hasProfile() ? b.ctx.editorProfile.sharedProfile() : nullptr, b.type);
}
