// The MASTER Shortcuts panel's rules: captions, the layout, drops, arrangements, keypad
// presses and a missing file pressed by the operator and by a DMX-input event.
#include "engine/remote/MasterShortcutsModel.h"

#include "engine/show/ShowState.h"
#include "engine/show/ZelIni.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace brillor::test {
namespace {

// A sequence file whose first record names the playback it was saved for.
void writeSequence(const std::filesystem::path& file, const std::string& playback)
{
    // The playback text sits at offset 578 of a blank record. Replacing exactly as many characters
    // as the text has keeps the record at 608 bytes for one digit or two.
    std::string record(608, ' ');
    record.replace(578, playback.size(), playback);
    writeFileBytes(file, record);
}

// Hosts the model over a temporary folder and serves as its port. The calls that tests compare go
// to calls, and loaded files are remembered in running, so a loaded button later shows as running
// without a playback engine.
struct PanelRig : MasterShortcutsPort {
    TempDir dir;
    ZelIni settings{dir / "zel.ini"};
    ShowState show;
    ScriptedPrompter prompter;
    std::vector<std::string> calls;
    std::set<std::string> running;
    std::unique_ptr<MasterShortcutsModel> model;

    PanelRig()
    {
        // Button b is stored at index b + 1, so buttons 1 to 511 use 2 to 512 and the list needs
        // 513 entries. It is filled before the model is made from it.
        show.masterShortcutFiles.assign(513, "");
        std::filesystem::create_directories(dir / "Sequences");
        model = std::make_unique<MasterShortcutsModel>(show, dir.path(), settings, prompter, *this);
    }
    bool schedulerRelativeTime() const override { return false; }
    void stopScheduler() override {}
    void log(const std::string& t) override { calls.push_back("log " + t); }
    void removepath(int32_t b) override
    {
        calls.push_back("removepath " + std::to_string(b));
        // The slot is emptied first, so that the model resets a button that is already unbound.
        show.masterShortcutFiles[static_cast<std::size_t>(b + 1)].clear();
        model->resetMasterButton(b);
    }
    int32_t loadSequence(const std::string& tip) override
    {
        calls.push_back("load " + tip);
        running.insert(tip);
        return 1;
    }
    bool isRunning(const std::string& tip) const override { return running.count(tip) > 0; }
    void checkForActivePlaybacks(int32_t, const std::string&) override {}
    void setPresetDataFile(const std::string& tip) override { calls.push_back("preset " + tip); }
    void keyShortcuts(int32_t key, int32_t) override { calls.push_back("key " + std::to_string(key)); }
    // Writes the slot without telling the model; tests that then look at captions or faces call
    // load() first.
    void bind(int32_t button, const std::string& entry) { show.masterShortcutFiles[static_cast<std::size_t>(button + 1)] = entry; }
};

TEST(MasterShortcutsModelTest, CaptionsFollowTheBindingAndTheNumbersSwitch)
{
    PanelRig rig;
    rig.bind(7, "Show A\\Chase.ASQ");
    rig.bind(12, "  Fade.ASQ  ");
    rig.show.masterShortcutFiles[1] = "Hidden.ASQ"; // slot 1 belongs to no button
    rig.model->load();
    EXPECT_EQ(rig.model->caption(7), "Chase");
    EXPECT_EQ(rig.model->tooltip(12), "Fade.ASQ");
    // Button 1 reads index 2, which is empty, so the entry at index 1 never shows and the default
    // caption appears.
    EXPECT_EQ(rig.model->caption(1), "Sequence 1");
    EXPECT_EQ(rig.model->face(7), MasterShortcutsModel::Face::Bound);
    EXPECT_EQ(rig.model->face(8), MasterShortcutsModel::Face::FreeLoaded);
    rig.model->toggleShowNumbers();
    EXPECT_EQ(rig.model->caption(7), "Chase-7");
    EXPECT_EQ(rig.settings.text("Shortcuts", "ShowNumbers", ""), "1");
    // A stored font outside 1..29 falls back to 10; the commands stay inside.
    rig.settings.setText("Windows", "ShortcutsFont", "40");
    rig.model->load();
    EXPECT_EQ(rig.model->fontSize(), 10);
    // From 10, thirty steps up would give 40; the size stops at 29, and that is the value stored.
    for (int i = 0; i < 30; ++i)
        rig.model->changeFont(1);
    EXPECT_EQ(rig.model->fontSize(), 29);
    EXPECT_EQ(rig.settings.text("Windows", "ShortcutsFont", ""), "29");
}

TEST(MasterShortcutsModelTest, LayoutFillsColumnsAsTheWindowAllows)
{
    // lastPlaced divided by rows gives the columns: 14 / 7 = 2, 28 / 7 = 4 and 112 / 7 = 16. The
    // design size is flagged as one column although a second one is placed.
    struct Case {
        int32_t width, height;
        int32_t rows;
        int32_t lastPlaced;      // the highest button placed
        bool oneColumn;
    };
    const Case cases[] = {
        {2310, 3900, 7, 14, true},      // the design size: a column starts wherever 1800 < width
        {6000, 3900, 7, 28, false},     // four columns
        {40000, 3900, 7, 112, false},   // at most 16 columns
        {2310, 100, 1, 2, true},        // no room: still one row per column
    };
    for (const Case& c : cases) {
        const MasterShortcutLayout l = masterShortcutLayout(c.width, c.height, 1800, 465);
        EXPECT_EQ(l.rowsPerColumn, c.rows) << c.width << "x" << c.height;
        EXPECT_EQ(l.oneColumn, c.oneColumn);
        int32_t last = 0;
        for (int32_t b = 1; b <= MasterShortcutsModel::kButtons; ++b)
            if (l.buttons[static_cast<std::size_t>(b)].placed && l.buttons[static_cast<std::size_t>(b)].top >= 0 &&
                b <= 16 * c.rows)
                last = b;
        EXPECT_EQ(last, c.lastPlaced) << c.width << "x" << c.height;
    }
    const MasterShortcutLayout l = masterShortcutLayout(6000, 3900, 1800, 465);
    // Buttons run down a column first: with seven rows, button 8 opens the second column at the
    // top and button 9 lies one pitch below, at 100 + 465.
    EXPECT_EQ(l.buttons[1].left, 120);
    EXPECT_EQ(l.buttons[1].top, 100);
    EXPECT_EQ(l.buttons[8].left, 1862 + 120); // (1800 + 25) x 1.02 = 1861.5, to even
    EXPECT_EQ(l.buttons[8].top, 100);
    EXPECT_EQ(l.buttons[9].top, 565);
}

TEST(MasterShortcutsModelTest, DropsBindFilesUnderTheSequencesFolderOnly)
{
    PanelRig rig;
    const auto seq = rig.dir / "Sequences";
    writeSequence(seq / "Chase.ASQ", "1");
    writeSequence(seq / "Show A" / "Page 1" / "Chase.ASQ", "1");
    writeSequence(rig.dir / "Elsewhere" / "Out.ASQ", "1");
    writeFileBytes(seq / "Notes.txt", "x");

    // Each file claims the slot at its position in the list whether or not it is accepted, so
    // these five stand for buttons 3 to 7. The last path begins inside Sequences but climbs out
    // through "..", and is judged by where it ends up.
    rig.model->dropFiles(3, {seq / "Chase.ASQ", seq / "Show A" / "Page 1" / "Chase.ASQ", seq / "Notes.txt",
                             rig.dir / "Elsewhere" / "Out.ASQ", seq / ".." / "Elsewhere" / "Out.ASQ"});
    EXPECT_EQ(rig.model->tooltip(3), "Chase.ASQ");
    EXPECT_EQ(rig.model->tooltip(4), "Show A\\Page 1\\Chase.ASQ");
    EXPECT_EQ(rig.model->tooltip(5), ""); // the refused files keep their slots empty
    EXPECT_EQ(rig.model->tooltip(6), "");
    EXPECT_EQ(rig.model->tooltip(7), "");
    const std::vector<std::string> told = rig.prompter.messages();
    // One message for each refused file; Notes.txt is the first of them, so its extension message
    // leads.
    ASSERT_EQ(told.size(), 3u);
    EXPECT_EQ(told[0], "File type cannot be assigned to a Sequence Shortcut, must have a 'ASQ' extension.");

    // Three files on button 510: slots 511 and 512; the third has no slot.
    rig.model->dropFiles(510, {seq / "Chase.ASQ", seq / "Chase.ASQ", seq / "Chase.ASQ"});
    EXPECT_EQ(rig.model->tooltip(510), "Chase.ASQ");
    EXPECT_EQ(rig.model->tooltip(511), "Chase.ASQ");
    // The file without a slot must not make the list grow: button 511 already uses the last index,
    // 512.
    EXPECT_EQ(rig.show.masterShortcutFiles.size(), 513u);
}

TEST(MasterShortcutsModelTest, ArrangementsFillTheButtonsSlotsOnly)
{
    PanelRig rig;
    const auto seq = rig.dir / "Sequences";
    writeSequence(seq / "b.ASQ", "2");
    writeSequence(seq / "A.ASQ", "1");
    writeSequence(seq / "c.ASQ", "12"); // outside 0..8: group 0
    rig.show.masterShortcutFiles[1] = "Slot one.ASQ";
    rig.bind(4, "b.ASQ");
    rig.bind(9, "c.ASQ");
    rig.bind(20, "A.ASQ");
    rig.bind(30, "Gone.ASQ"); // missing: group 0
    // Sorting closes the gaps, so buttons 4, 9, 20 and 30 become 1 to 4. Case is ignored; byte
    // order would put Gone before b.
    rig.model->arrangeAlphabetically();
    EXPECT_EQ(rig.show.masterShortcutFiles[1], "Slot one.ASQ");
    EXPECT_EQ(rig.model->tooltip(1), "A.ASQ");
    EXPECT_EQ(rig.model->tooltip(2), "b.ASQ");
    EXPECT_EQ(rig.model->tooltip(3), "c.ASQ");
    EXPECT_EQ(rig.model->tooltip(4), "Gone.ASQ");
    EXPECT_EQ(rig.model->tooltip(5), "");
    EXPECT_EQ(rig.model->tooltip(20), "");

    // Groups rise from 0: c and Gone come first, then A with playback 1 and b with 2. Within group
    // 0 the two stay in alphabetical order.
    rig.model->arrangeByPlayback();
    EXPECT_EQ(rig.model->tooltip(1), "c.ASQ");
    EXPECT_EQ(rig.model->tooltip(2), "Gone.ASQ");
    EXPECT_EQ(rig.model->tooltip(3), "A.ASQ");
    EXPECT_EQ(rig.model->tooltip(4), "b.ASQ");
    EXPECT_EQ(rig.model->tooltip(5), "");
}

TEST(MasterShortcutsModelTest, KeypadNumbersPressButtonsUpTo511)
{
    PanelRig rig;
    writeSequence(rig.dir / "Sequences" / "Twelve.ASQ", "3");
    rig.bind(12, "Twelve.ASQ");
    rig.model->load();
    EXPECT_EQ(rig.model->windowCaption(), "MASTER Shortcuts");
    // A keypad digit is the key code less 96, and 13 presses the button typed so far, so 97, 98,
    // 13 means button 12.
    rig.model->keyDown(97, 0);
    EXPECT_EQ(rig.model->windowCaption(), "1");
    rig.model->keyDown(98, 0);
    rig.model->keyDown(13, 0);
    EXPECT_EQ(rig.model->windowCaption(), "");
    EXPECT_EQ(rig.calls, (std::vector<std::string>{"load Twelve.ASQ"}));
    // The 3 comes from the record in Twelve.ASQ, not from the 1 that loadSequence returns.
    EXPECT_EQ(rig.show.currentPlayback, 3);
    EXPECT_EQ(rig.model->face(12), MasterShortcutsModel::Face::Running);

    rig.calls.clear();
    for (int key : {101, 97, 98})
        rig.model->keyDown(key, 0); // 512: no such button
    rig.model->keyDown(13, 0);
    EXPECT_TRUE(rig.calls.empty());
    for (int key : {105, 105, 105})
        rig.model->keyDown(key, 0);
    // 999 is pending when A arrives, so this A only clears it and is not passed on. The next one,
    // with nothing pending, reaches keyShortcuts.
    rig.model->keyDown(65, 0); // A: a number too large is dropped first
    EXPECT_EQ(rig.model->windowCaption(), "");
    EXPECT_TRUE(rig.calls.empty());
    rig.model->keyDown(65, 1);
    rig.model->keyDown(49, 0); // main-keyboard digits do nothing
    EXPECT_EQ(rig.calls, (std::vector<std::string>{"key 65"}));
}

TEST(MasterShortcutsModelTest, AMissingFileIsUnboundByTheOperatorButOnlyLoggedFromAnEvent)
{
    PanelRig rig;
    rig.bind(5, "Gone.ASQ");
    rig.model->load();
    // The second argument marks a press that comes from DMX input. It must not raise a message or
    // alter the show, so one log line is the only trace and the binding stays.
    rig.model->press(5, kDmxInputPressX);
    EXPECT_TRUE(rig.prompter.messages().empty());
    ASSERT_EQ(rig.calls.size(), 1u);
    EXPECT_EQ(rig.calls[0].rfind("log ", 0), 0u);
    EXPECT_EQ(rig.model->tooltip(5), "Gone.ASQ");

    rig.calls.clear();
    rig.model->press(5);
    EXPECT_EQ(rig.prompter.messages(),
              (std::vector<std::string>{"Sequence File Does Not Exits, Removing Sequence Shortcut Assignment."}));
    // The rig's removepath clears the slot and resets the button, which is what the face and
    // caption below depend on.
    EXPECT_EQ(rig.calls, (std::vector<std::string>{"removepath 5"}));
    EXPECT_EQ(rig.model->dialogEditIndex, 5);
    EXPECT_EQ(rig.model->face(5), MasterShortcutsModel::Face::FreeRemoved);
    EXPECT_EQ(rig.model->caption(5), "Sequence 5");

    // A binding that would leave the Sequences folder is never read.
    rig.calls.clear();
    // The file does exist, one level above Sequences, so the refusal cannot be put down to a
    // missing file.
    writeSequence(rig.dir / "Out.ASQ", "1");
    rig.bind(6, "..\\Out.ASQ");
    rig.model->load();
    rig.model->press(6, kDmxInputPressX);
    EXPECT_EQ(rig.calls.size(), 1u);
    EXPECT_EQ(rig.calls[0].rfind("log ", 0), 0u);

    // A right press picks the button for editing and hands on the binding as stored, even one that
    // press() refuses to load.
    rig.model->rightPress(6);
    EXPECT_EQ(rig.model->dialogEditIndex, 6);
    EXPECT_TRUE(rig.show.showChanged);
    EXPECT_EQ(rig.calls.back(), "preset ..\\Out.ASQ");
}

} // namespace
} // namespace brillor::test
