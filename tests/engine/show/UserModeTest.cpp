/*
 * Pins down the rules of the three user modes: how their texts are read and written, what each
 * mode allows, and which controls are switched off under the lock. The control list is checked
 * against the same userModeAllows as the behaviour table, so the two cannot drift apart. Adding a
 * control to the list fails the count here until it is updated.
 */
#include "engine/show/UserMode.h"

#include <gtest/gtest.h>

using namespace brillor;

namespace {

constexpr auto P = UserMode::ProgrammerUser;
constexpr auto U = UserMode::UserOnly;
constexpr auto B = UserMode::PlaybackOnly;

// The match is exact: another case or a trailing blank makes a text unknown, and unknown text
// gives Programmer/User, the mode that allows every command in the table below.
TEST(UserMode, TextsMapToModesAndUnknownIsTheDefault)
{
    EXPECT_EQ(userModeFromText("Programmer/User"), P);
    EXPECT_EQ(userModeFromText("User Only"), U);
    EXPECT_EQ(userModeFromText("Playback Only"), B);
    for (const char* unknown : {"", "user only", "Playback only ", "Admin"})
        EXPECT_EQ(userModeFromText(unknown), P) << '"' << unknown << '"';
    for (UserMode m : {P, U, B})
        EXPECT_EQ(userModeFromText(userModeText(m)), m);
}

// The mode table: which behaviours each mode allows (Programmer/User, User Only,
// Playback Only).
TEST(UserMode, BehaviourTable)
{
    struct Row {
        UserCommand command;
        bool programmer, userOnly, playbackOnly;
    };
    // The modes are no simple ranking: Playback Only allows dragging fixture icons, which User
    // Only does not.
    const Row rows[] = {
        {UserCommand::ProgrammingModeButton, true, true, false},
        {UserCommand::SaveQuestionsAtQuit, true, false, false},
        {UserCommand::DragFixtureIcons, true, false, true},
        {UserCommand::EditButtonPagesByMouse, true, false, false},
        {UserCommand::ButtonGroupMenu, true, true, false},
        {UserCommand::Edit3dLayout, true, false, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.command));
        EXPECT_EQ(userModeAllows(P, r.command), r.programmer);
        EXPECT_EQ(userModeAllows(U, r.command), r.userOnly);
        EXPECT_EQ(userModeAllows(B, r.command), r.playbackOnly);
    }
}

TEST(UserMode, SaveMenuCommandsFollowTheLock)
{
    EXPECT_TRUE(saveMenuEnabled(P));
    EXPECT_FALSE(saveMenuEnabled(U));
    EXPECT_FALSE(saveMenuEnabled(B));
    const auto& controls = saveMenuControls();
    EXPECT_EQ(controls.size(), 23u);
    for (const auto& c : controls) {
        SCOPED_TRACE(c.control);
        EXPECT_TRUE(userModeAllows(P, c.command));
        EXPECT_FALSE(userModeAllows(U, c.command));
        EXPECT_FALSE(userModeAllows(B, c.command));
    }
}

TEST(UserMode, CloseSettingsAndHelpAreNeverSwitched)
{
    for (const auto& c : saveMenuControls()) {
        // Made a string so that the text is compared; two character pointers would be compared by
        // address.
        const std::string caption = c.caption;
        EXPECT_NE(caption, "Settings");
        EXPECT_NE(std::string(c.control), "cmdTop(0)");
        EXPECT_NE(std::string(c.control), "cmdTop(6)");
        EXPECT_NE(std::string(c.control), "cmdTop(8)");
        EXPECT_NE(std::string(c.control), "cmdTop(9)");
    }
}

} // namespace
