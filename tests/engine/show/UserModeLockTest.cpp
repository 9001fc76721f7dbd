/*
 * Checks how passwords are stored and how they guard a change of user mode. The hash functions are
 * tried by themselves first; the later tests drive changeUserMode and changePassword with answers
 * queued in the prompter. An accepted password changes the mode in the context's state and in the
 * settings and switches the fake desk's controls, while a refused one leaves all three as they
 * were. The password is held in mainState.passWord and its stored form in the settings, so a
 * restart has to carry it from the second to the first.
 */
#include "FakeDesk.h"

#include "engine/Context.h"
#include "engine/show/PasswordHash.h"
#include "engine/show/UserModeLock.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace brillor;
using namespace brillor::test;

namespace {

TEST(PasswordHash, Sha256KnownDigests)
{
    // The third text has 56 bytes, too many to fit a 64-byte block together with the padding byte
    // and the 8-byte length, so it takes the hash through a second block.
    const std::pair<const char*, const char*> cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    };
    for (const auto& [text, hex] : cases) {
        const auto d = sha256(text);
        EXPECT_EQ(toHex(d.data(), d.size()), hex) << '"' << text << '"';
    }
}

TEST(PasswordHash, StoredFormNeverHoldsThePassword)
{
    const std::string stored = hashPassword("Secret", "0011223344556677");
    EXPECT_EQ(stored.find("Secret"), std::string::npos);
    EXPECT_TRUE(passwordMatches(stored, "Secret"));
    EXPECT_FALSE(passwordMatches(stored, "secret")) << "case counts";
    EXPECT_NE(hashPassword("Secret", newPasswordSalt()), hashPassword("Secret", newPasswordSalt()));
    // A password from before, stored as text, and the default still open the lock.
    EXPECT_TRUE(passwordMatches("lanterns", "lanterns"));
    EXPECT_FALSE(passwordMatches("lanterns", "Lanterns"));
    // The mark "sha256:" with no proper hash after it does not let in the text that follows it.
    EXPECT_FALSE(passwordMatches("sha256:broken", "broken"));
}

struct UserModeLockTest : ::testing::Test {
    TempDir dir;
    ScriptedPrompter prompter;
    Context ctx{dir.path(), prompter};
    FakeDesk desk;
};

TEST_F(UserModeLockTest, RightPasswordChangesAndStoresTheMode)
{
    prompter.inputAnswers = {"lanterns"};
    ASSERT_TRUE(changeUserMode(ctx, UserMode::PlaybackOnly, desk, desk));
    EXPECT_EQ(prompter.asked[0].text, kEnterPasswordPrompt);
    EXPECT_EQ(ctx.mainState.userMode, "Playback Only");
    EXPECT_EQ(ctx.settings.currentMode(), UserMode::PlaybackOnly);
    EXPECT_EQ(desk.saveMenuStates, std::vector<bool>{false});
    EXPECT_TRUE(desk.called("playbackMode"));
    EXPECT_TRUE(desk.called("programmingButtonOff"));
    // A successful mode change also writes the password to the settings, as a hash, even when the
    // old one was still held as text.
    const std::string stored = ctx.settings.password();
    EXPECT_EQ(stored.find("lanterns"), std::string::npos) << "no password in the clear";
    EXPECT_TRUE(passwordMatches(stored, "lanterns"));

    // Back to the programmer's mode: everything enabled again.
    desk.calls.clear();
    prompter.inputAnswers = {"lanterns"};
    ASSERT_TRUE(changeUserMode(ctx, UserMode::ProgrammerUser, desk, desk));
    // Only desk.calls was cleared, so the false from the first change still stands in front of the
    // new true.
    EXPECT_EQ(desk.saveMenuStates, (std::vector<bool>{false, true}));
    EXPECT_TRUE(desk.called("programmingButtonOn"));
    EXPECT_FALSE(desk.called("playbackMode"));
}

TEST_F(UserModeLockTest, WrongPasswordChangesNothing)
{
    for (const char* typed : {"Lanterns", ""}) {
        prompter.inputAnswers = {typed};
        EXPECT_FALSE(changeUserMode(ctx, UserMode::UserOnly, desk, desk));
    }
    EXPECT_EQ(prompter.messages(),
              (std::vector<std::string>{kPasswordIncorrectMessage, kPasswordIncorrectMessage}));
    EXPECT_EQ(ctx.mainState.userMode, "Programmer/User");
    EXPECT_FALSE(std::filesystem::exists(ctx.zelIni()));
    EXPECT_TRUE(desk.saveMenuStates.empty());
}

TEST_F(UserModeLockTest, PasswordChangeNeedsTheCurrentOneAndTwoEqualAnswers)
{
    // The answers are the current password, the new one and the new one again. This set fails on
    // the first, the next on the unequal pair, the third on the empty pair.
    prompter.inputAnswers = {"wrong", "new", "new"};
    EXPECT_FALSE(changePassword(ctx));
    prompter.inputAnswers = {"lanterns", "new", "other"};
    EXPECT_FALSE(changePassword(ctx));
    prompter.inputAnswers = {"lanterns", "", ""};
    EXPECT_FALSE(changePassword(ctx)) << "cancelled boxes keep the lock";
    EXPECT_EQ(ctx.mainState.passWord, "lanterns");

    prompter.inputAnswers = {"lanterns", "stage", "stage"};
    ASSERT_TRUE(changePassword(ctx));
    EXPECT_TRUE(passwordMatches(ctx.settings.password(), "stage"));
    EXPECT_TRUE(prompter.messages().empty()) << "no message on any path";

    // The new password opens the lock after a restart too.
    Context restarted(dir.path(), prompter);
    // No start-up runs here, so the test itself copies the stored password into the state before
    // the lock is tried.
    restarted.mainState.passWord = restarted.settings.password();
    prompter.inputAnswers = {"stage"};
    EXPECT_TRUE(changeUserMode(restarted, UserMode::UserOnly, desk, desk));
}

} // namespace
