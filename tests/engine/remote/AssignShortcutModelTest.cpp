// The assignment dialog's engine: keys are staged until Save, overwriting asks, notes on
// low channels wait, others save at once, the wing refuses what it cannot hold.
#include "engine/remote/AssignShortcutModel.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace brillor::test {
namespace {

// The fixture is itself the dialog's port, so autoAssignPosition() lands in assigned.
struct AssignShortcutModelTest : ::testing::Test, AssignShortcutPort {
    // Opens the dialog on what is stored now. An empty name means the shortcut of the page itself
    // rather than of a button, and the mode decides whether the trigger is looked up among the
    // notes or the keys.
    AssignShortcutModel dialog(const std::string& name, const std::string& mode, bool wing = false)
    {
        const std::string current = name.empty() ? files.getPageShortcut("Page 1")
                                                 : files.getMyKeyboardShortcut(name, "Page 1");
        const std::string latch = mode == "midi" ? files.notes().trigger(current, name) : files.keys().trigger(current, name);
        return AssignShortcutModel(files, {name, "Page 1", current, mode, latch, ""}, wing, *this);
    }
    void buttonsChanged() override {}
    void pagesChanged() override {}
    void autoAssignPosition(const std::string& name) override { assigned = name; }

    // Must stay above files, which takes its path during construction.
    TempDir show;
    ShortcutFiles files{show.path()};
    // Passed to each recieveMidi() call, which can change it, so it carries the shift state from
    // one message to the next.
    bool shift = false;
    std::string assigned; // the button moved into its wing control's column
};

TEST_F(AssignShortcutModelTest, AKeyIsWrittenOnlyOnSave)
{
    // The last argument is the latch flag: false here makes the dialog open with bump set.
    files.keys().assignButton("A", "Red", "Page 1", false);
    {
        auto d = dialog("Red", "keyboard");
        EXPECT_EQ(d.keyText, "A");
        EXPECT_TRUE(d.bump);
        EXPECT_EQ(d.keyDown('C'), AssignShortcutModel::KeyAnswer::Shown);
        // A second key replaces the first; only the last one is staged.
        EXPECT_EQ(d.keyDown('D'), AssignShortcutModel::KeyAnswer::Shown);
        EXPECT_EQ(d.keyText, "D");
    } // closed without saving
    EXPECT_EQ(files.keys().buttonFor("A", "Page 1"), "Red") << "the old key stays until Save";

    auto d = dialog("Red", "keyboard");
    d.keyDown('D');
    d.setLatch(true);
    EXPECT_TRUE(d.save());
    // Saving moves the button: its old key is freed as the new one is written.
    EXPECT_EQ(files.keys().buttonFor("A", "Page 1"), "");
    EXPECT_EQ(files.keys().buttonFor("D", "Page 1"), "Red");
    EXPECT_EQ(files.keys().trigger("D", "Red"), "1");
}

TEST_F(AssignShortcutModelTest, KeysThatWouldBreakTheFileAreRefused)
{
    auto d = dialog("Red", "keyboard");
    for (int32_t code : {13, 9, 27, 16, 17, 18, 91, 93})
        EXPECT_EQ(d.keyDown(code), AssignShortcutModel::KeyAnswer::Refused) << code;
    // Refused keys stage nothing, so save() returns false and no key file is created.
    EXPECT_FALSE(d.save()) << "nothing to save";
    EXPECT_FALSE(std::filesystem::exists(files.keys().file()));
}

TEST_F(AssignShortcutModelTest, OverwritingAnotherButtonsKeyAsksFirst)
{
    files.keys().assignButton("B", "Blue", "Page 1", true);
    {
        auto d = dialog("Red", "keyboard");
        ASSERT_EQ(d.keyDown('B'), AssignShortcutModel::KeyAnswer::AskOverwrite);
        EXPECT_EQ(d.overwriteQuestion(), " Would you like to overwrite, B is assigned to Blue");
        // Declining drops the staged key, which leaves nothing to save.
        d.answerOverwrite(false);
        EXPECT_EQ(d.keyText, "");
        EXPECT_FALSE(d.save());
        EXPECT_EQ(files.keys().buttonFor("B", "Page 1"), "Blue");
    }
    auto d = dialog("Red", "keyboard");
    d.keyDown('B');
    d.answerOverwrite(true);
    EXPECT_TRUE(d.save());
    EXPECT_EQ(files.keys().buttonFor("B", "Page 1"), "Red");
    // A key serves one button on a page, so Blue loses its shortcut when Red takes it.
    EXPECT_EQ(files.keys().shortcutOf("Blue", "Page 1"), "");
}

TEST_F(AssignShortcutModelTest, MidiChannelsOneAndTwoWaitOthersSaveAtOnce)
{
    auto d = dialog("Red", "midi");
    EXPECT_TRUE(d.bump) << "no stored trigger opens as bump in MIDI mode";
    EXPECT_FALSE(d.save()) << "no message yet: nothing to write";
    EXPECT_FALSE(std::filesystem::exists(files.notes().file()));

    // A variable rather than a literal, because recieveMidi() may rewrite the channel for its
    // caller.
    std::string channel = "1";
    EXPECT_EQ(d.recieveMidi("60", channel, "127", shift), AssignShortcutModel::MidiAnswer::Waiting);
    EXPECT_EQ(d.keyText, "60,1");
    EXPECT_FALSE(std::filesystem::exists(files.notes().file()));
    EXPECT_TRUE(d.save());
    EXPECT_EQ(files.notes().buttonFor("60,1", "Page 1"), "Red");

    auto e = dialog("Blue", "midi");
    channel = "3";
    EXPECT_EQ(e.recieveMidi("61", channel, "127", shift), AssignShortcutModel::MidiAnswer::Saved);
    // Already stored although save() was not called.
    EXPECT_EQ(files.notes().buttonFor("61,3", "Page 1"), "Blue");
    EXPECT_EQ(files.notes().channel("61,3"), "3");
}

TEST_F(AssignShortcutModelTest, TheWingRefusesItsOtherKeysAndShiftMakesChannelTwo)
{
    auto d = dialog("Red", "midi", true);
    EXPECT_EQ(d.saveCaption, "Save Assignment");
    std::string channel = "1";
    EXPECT_EQ(d.recieveMidi("52", channel, "127", shift), AssignShortcutModel::MidiAnswer::Refused);
    EXPECT_EQ(d.instructions, "Cannot Assign to Wing, please try assignable buttons or faders");
    EXPECT_FALSE(std::filesystem::exists(files.notes().file()));

    channel = "1";
    // On the wing, note 47 acts as shift: it raises the flag and is not itself assigned. The next
    // note, 3 on channel 1, is then stored as "3,2", and the flag drops again.
    d.recieveMidi("47", channel, "127", shift);
    EXPECT_TRUE(shift);
    channel = "1";
    EXPECT_EQ(d.recieveMidi("3", channel, "127", shift), AssignShortcutModel::MidiAnswer::Saved);
    EXPECT_EQ(channel, "2") << "the rest of the chain sees channel 2 too";
    EXPECT_FALSE(shift);
    EXPECT_EQ(files.notes().buttonFor("3,2", "Page 1"), "Red");
    // Reported through the port once the wing assignment is saved.
    EXPECT_EQ(assigned, "Red");
}

TEST_F(AssignShortcutModelTest, DeleteRemovesThePagesNote)
{
    // With no shortcut name the note is bound to the page itself, stored under note and channel as
    // "98,1".
    files.midiAssign({.currentShortcut = "", .shortcutName = "", .channel = "1", .note = "98"}, "Page 1", false);
    auto d = dialog("", "midi");
    EXPECT_EQ(d.note, "98");
    EXPECT_EQ(d.targetCaption, "Page 1");
    // Takes effect without save(), and clears the lookup both from note to page and from page to
    // note.
    d.remove();
    EXPECT_EQ(files.notes().pageFor("98,1"), "");
    EXPECT_EQ(files.getPageShortcut("Page 1"), "");
}

} // namespace
} // namespace brillor::test
