// The matrix editor's picture libraries on a real folder: listing never changes the folder,
// the size limit acts at the drop, drops go through a temporary name, deleting goes to the
// trash, and the Image and GIF modes list, click and render through the editor.
#include "FakeMatrixEditorWindow.h"
#include "MatrixRig.h"

#include "engine/core/Trash.h"
#include "engine/effects/MatrixEditorModel.h"
#include "engine/effects/PictureLibrary.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "support/TestPictures.h"

#include <gtest/gtest.h>

namespace brillor::test {
namespace {

namespace fs = std::filesystem;

// Takes the place of the real trash so the tests can steer its outcome and see what was handed to
// it. An empty return string means success; any other text is the reason for failure.
class RecordingTrash : public Trash {
public:
    std::string deleteToRecycleBin(const fs::path& path) override
    {
        // The name is noted before the refusal check, so a refused attempt is recorded as well as
        // a successful one.
        trashed.push_back(path.filename().string());
        if (!refuse.empty())
            return refuse;
        fs::remove(path);
        return {};
    }
    std::vector<std::string> trashed;
    // While this is empty every call deletes the file; any other text is returned as the failure
    // and the file stays where it is.
    std::string refuse;
};

// A BMP padded with trailing bytes to exactly `size` bytes (decoders ignore the tail).
std::string bmpOfSize(std::size_t size, uint32_t colour = 0xFF0000)
{
    std::string bytes = stripesBmp(2, 2, 2, {colour}); // 70 bytes
    // Sizes under 70 would cut into the picture itself rather than its padding; the smallest the
    // tests ask for is 100.
    bytes.resize(size, '\0');
    return bytes;
}

// Keeps the order of the listing, so comparing the result with a literal list checks the sorting
// too.
std::vector<std::string> names(const LibraryListing& l)
{
    std::vector<std::string> out;
    for (const LibraryEntry& e : l.entries)
        out.push_back(e.name);
    return out;
}

// Both libraries share one home folder but keep to their own subfolders, so a file dropped on one
// never shows in the other. GoogleTest builds a new fixture for each test, so no files carry over
// between tests.
struct LibraryTest : ::testing::Test {
    TempDir home;
    TempDir outside;
    TestPictureDecoder decoder;
    RecordingTrash trash;
    // The initialisers of both libraries read home.path(), so home has to stay declared above
    // them: members are built in declaration order.
    PictureLibrary still{LibraryKind::Still, home.path()};
    PictureLibrary animated{LibraryKind::Animated, home.path()};
    fs::path stillFolder() { return home / "images" / "MatrixImages"; }
};

TEST_F(LibraryTest, AMissingFolderIsMadeAndAnExistingOneIsFoundIgnoringCase)
{
    // Listing a library that has no folder yet is no error: it gives an empty list and creates the
    // folder on the way.
    EXPECT_TRUE(still.list(decoder).entries.empty());
    EXPECT_TRUE(fs::is_directory(stillFolder()));

    TempDir other;
    fs::create_directories(other / "Images" / "matrixgifs");
    writeFileBytes(other / "Images" / "matrixgifs" / "a.gif", makeGif(2, 2, {0, 0xFF0000}, {GifFrameSpec{}}));
    const PictureLibrary gifs(LibraryKind::Animated, other.path());
    EXPECT_EQ(names(gifs.list(decoder)), std::vector<std::string>{"a.gif"});
    // A second, lower-case folder beside "Images" would mean the lookup had missed the existing
    // one. The check tells the two apart only on a file system that distinguishes case.
    EXPECT_FALSE(fs::exists(other / "images"));
}

TEST_F(LibraryTest, ListingShowsPicturesAndNamesTheRestWithoutChangingTheFolder)
{
    // 49999 and 50000 bytes sit on either side of the limit: the first is the largest size still
    // listed, the second the smallest left out.
    writeFileBytes(stillFolder() / "b.bmp", bmpOfSize(49999));
    writeFileBytes(stillFolder() / "A.bmp", bmpOfSize(100));
    writeFileBytes(stillFolder() / "big.bmp", bmpOfSize(50000));
    writeFileBytes(stillFolder() / "notes.txt", "not a picture");
    writeFileBytes(stillFolder() / "locked.txt", "read-only and no picture");
    fs::permissions(stillFolder() / "locked.txt", fs::perms::owner_read);

    const LibraryListing listing = still.list(decoder);
    EXPECT_EQ(names(listing), (std::vector<std::string>{"A.bmp", "b.bmp"}));
    // The left-out files are grouped by reason, non-pictures before oversize files, with the names
    // sorted inside the group.
    EXPECT_EQ(listing.status, "Not listed: locked.txt, notes.txt (not pictures); big.bmp (50000 bytes or more)");
    for (const char* kept : {"b.bmp", "A.bmp", "big.bmp", "notes.txt", "locked.txt"})
        EXPECT_TRUE(fs::exists(stillFolder() / kept)) << kept;
    // The same listing again: nothing was taken away, nothing loops.
    EXPECT_EQ(names(still.list(decoder)), (std::vector<std::string>{"A.bmp", "b.bmp"}));
    // Some platforms refuse to delete a read-only file, so write permission comes back before the
    // folder has to be removed.
    fs::permissions(stillFolder() / "locked.txt", fs::perms::owner_all);
}

// Each size is dropped on both libraries. At 50000 bytes the still library returns a message and
// copies nothing, while the animated one takes the same file and returns an empty string.
TEST_F(LibraryTest, TheSizeLimitActsAtTheDropAndOnlyForStillPictures)
{
    const struct {
        std::size_t size;
        bool copied;
    } cases[] = {{49999, true}, {50000, false}, {80000, false}};
    for (const auto& c : cases) {
        const fs::path dropped = outside / ("p" + std::to_string(c.size) + ".bmp");
        writeFileBytes(dropped, bmpOfSize(c.size));
        const std::string message = still.drop({dropped});
        EXPECT_EQ(fs::exists(stillFolder() / dropped.filename()), c.copied) << c.size;
        if (c.copied)
            EXPECT_EQ(message, "");
        else
            EXPECT_EQ(message, " FILE: " + (stillFolder() / dropped.filename()).string() +
                                   "  This File Is too large, reduce resolution and then try again.");
        // Animated pictures have no limit.
        EXPECT_EQ(animated.drop({dropped}), "") << c.size;
        EXPECT_TRUE(fs::exists(home / "images" / "MatrixGIFs" / dropped.filename()));
    }
}

// The two versions of same.bmp differ in size and colour (100 bytes against 120), so comparing all
// the bytes proves that the old content is fully replaced and not merged or kept.
TEST_F(LibraryTest, ADropCopiesTheFirstFileAndReplacesOneOfTheSameName)
{
    writeFileBytes(stillFolder() / "same.bmp", bmpOfSize(100, 0x0000FF));
    writeFileBytes(outside / "same.bmp", bmpOfSize(120, 0x00FF00));
    writeFileBytes(outside / "second.bmp", bmpOfSize(100));
    writeFileBytes(outside / "notes.txt", "text");
    EXPECT_EQ(still.drop({outside / "same.bmp", outside / "second.bmp"}), "");
    EXPECT_EQ(readFileBytes(stillFolder() / "same.bmp"), bmpOfSize(120, 0x00FF00));
    EXPECT_FALSE(fs::exists(stillFolder() / "second.bmp"));
    // Any file may be dropped; the listing leaves a non-picture out.
    EXPECT_EQ(still.drop({outside / "notes.txt"}), "");
    EXPECT_TRUE(fs::exists(stillFolder() / "notes.txt"));
    // Nothing is left at a temporary name.
    std::vector<std::string> inFolder;
    for (const auto& e : fs::directory_iterator(stillFolder()))
        inFolder.push_back(e.path().filename().string());
    // A directory iterator gives no fixed order, so the names are sorted before the exact
    // comparison.
    std::sort(inFolder.begin(), inFolder.end());
    EXPECT_EQ(inFolder, (std::vector<std::string>{"notes.txt", "same.bmp"}));

    const std::string gone = still.drop({outside / "gone.bmp"});
    // rfind with position 0 tests for a prefix: the message must start with the constant, and the
    // detail after it is left open.
    EXPECT_EQ(gone.rfind(kErrorInFileDrop, 0), 0u) << gone;
    // An empty drop does nothing and counts as success.
    EXPECT_EQ(still.drop({}), "");
}

TEST_F(LibraryTest, DeletingMovesToTheTrashAndTellsEveryFailure)
{
    writeFileBytes(stillFolder() / "a.bmp", bmpOfSize(100));
    writeFileBytes(stillFolder() / "ro.bmp", bmpOfSize(100));
    // Taking away write permission makes the file read-only, which remove must report itself
    // instead of passing the file on.
    fs::permissions(stillFolder() / "ro.bmp", fs::perms::owner_read);
    EXPECT_EQ(still.remove("a.bmp", trash), "");
    EXPECT_FALSE(fs::exists(stillFolder() / "a.bmp"));

    const std::string readOnly = still.remove("ro.bmp", trash);
    EXPECT_EQ(readOnly.rfind("error deleting file", 0), 0u);
    EXPECT_NE(readOnly.find("read-only"), std::string::npos) << readOnly;
    EXPECT_TRUE(fs::exists(stillFolder() / "ro.bmp"));
    // With write permission back, the next attempt gets as far as the trash, so its failure comes
    // from there and not from the read-only check.
    fs::permissions(stillFolder() / "ro.bmp", fs::perms::owner_all);

    trash.refuse = "cannot move it to the trash";
    EXPECT_EQ(still.remove("ro.bmp", trash), "error deleting file: cannot move it to the trash");
    EXPECT_EQ(still.remove("", trash).rfind("error deleting file", 0), 0u);
    // ro.bmp appears once, from the attempt the trash refused. Neither the read-only attempt nor
    // the empty name reached the trash, or there would be further entries.
    EXPECT_EQ(trash.trashed, (std::vector<std::string>{"a.bmp", "ro.bmp"}));
}

// --- The modes in the editor ---

struct BlankRaster : TextRaster {
    int32_t textWidth(const std::string&, const TextFont&) override { return 0; }
    TextSurface render(const std::string&, const TextFont&, int32_t, int32_t back, int32_t w, int32_t h, int32_t,
                       int32_t) override
    {
        // One background-coloured value per pixel, so text never adds anything to the frames under
        // test.
        return {w, h, std::vector<int32_t>(static_cast<std::size_t>(w * h), back)};
    }
};

// MatrixRig supplies the playback context, the steps, the folder and the channel values; this
// fixture puts an editor with picture libraries on top and collects what it tells the user.
struct ModesTest : ::testing::Test, MatrixRig {
    ModesTest()
    {
        // Plain messages are stored as they are and warnings as "title: text", so one list shows
        // both kinds in the order they came.
        window.onMessage = [this](const std::string& text) { told.push_back(text); };
        window.onWarn = [this](const std::string& text, const std::string& title) {
            told.push_back(title + ": " + text);
        };
        // The libraries must be attached before a test calls setMode, because entering Image or
        // Gif mode lists their folders. The wall has to exist before it can be picked by name.
        editor.pictures.attach(dir.path(), &decoder, &trash);
        wall();
        editor.pickFirstMatrix("Wall");
    }
    fs::path stillFolder() { return dir / "images" / "MatrixImages"; }
    fs::path gifFolder() { return dir / "images" / "MatrixGIFs"; }
    BlankRaster raster;
    TestPictureDecoder decoder;
    RecordingTrash trash;
    FakeMatrixEditorWindow window;
    // Declared after the raster, decoder, trash and window it works with, so those are built
    // before it and destroyed after it.
    MatrixEditorModel editor{steps, &raster, window};
    std::vector<std::string> told;
    TempDir outside;
};

TEST_F(ModesTest, ListingOneLibraryEmptiesTheOtherList)
{
    writeFileBytes(stillFolder() / "s.bmp", bmpOfSize(100));
    writeFileBytes(gifFolder() / "g.gif", makeGif(2, 2, {0, 0xFF0000}, {GifFrameSpec{}}));
    editor.setMode(MatrixMode::Image);
    EXPECT_EQ(editor.pictures.imageItems().size(), 1u);
    EXPECT_TRUE(editor.pictures.gifItems().empty());
    editor.setMode(MatrixMode::Gif);
    EXPECT_TRUE(editor.pictures.imageItems().empty());
    EXPECT_EQ(editor.pictures.gifItems().size(), 1u);
    editor.setMode(MatrixMode::Text);
    // Text mode lists no library, so the GIF list from the previous mode is still there.
    EXPECT_EQ(editor.pictures.gifItems().size(), 1u);
}

// The picture is 16 x 8 with 2-pixel stripes and the wall is 8 pixels wide, so each wall column
// shows one stripe. Left sets two frames per column, 2 * 8 = 16, and each frame becomes one step.
TEST_F(ModesTest, DroppingAStripePictureClickingItAndPressingLeftWritesSixteenSteps)
{
    const std::vector<uint32_t> stripes{0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    writeFileBytes(outside / "stripes.bmp", stripesBmp(16, 8, 2, stripes));
    editor.setMode(MatrixMode::Image);
    // ignored.bmp is never written to disk. Only the first path of a drop is used, so it causes no
    // error message.
    editor.pictures.dropImages({outside / "stripes.bmp", outside / "ignored.bmp"});
    ASSERT_EQ(editor.pictures.imageItems().size(), 1u);
    editor.pictures.clickImage(0);
    editor.pictures.clickDirection(PictureDirection::Left);
    // GoogleTest evaluates the streamed part only when the check fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(told.empty()) << told.front();
    EXPECT_EQ(context.playbackOperations.getMaxSteps(1), 16);
    // Step 1: pixel x shows stripe x (Wall pixels from channel 101, red, green, blue).
    for (int32_t x = 0; x < 8; ++x) {
        const uint32_t rgb = stripes[static_cast<std::size_t>(x) % 4];
        // Three channels per pixel: pixel 2 starts at 101 + 3 * 2 = 107, and its blue stripe
        // 0x0000FF gives 0, 0 and 255 on channels 107 to 109.
        const int32_t first = 101 + 3 * x;
        EXPECT_EQ(value(1, first, 1), static_cast<int32_t>(rgb >> 16)) << x;
        EXPECT_EQ(value(1, first + 1, 1), static_cast<int32_t>((rgb >> 8) & 0xFF)) << x;
        EXPECT_EQ(value(1, first + 2, 1), static_cast<int32_t>(rgb & 0xFF)) << x;
    }
}

TEST_F(ModesTest, AnOversizeDropIsRefusedWithTheSizeMessageAndTheListStays)
{
    writeFileBytes(stillFolder() / "kept.bmp", bmpOfSize(100));
    writeFileBytes(outside / "big.bmp", bmpOfSize(60000));
    editor.setMode(MatrixMode::Image);
    editor.pictures.dropImages({outside / "big.bmp"});
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("This File Is too large"), std::string::npos);
    EXPECT_EQ(editor.pictures.imageItems().size(), 1u);
}

TEST_F(ModesTest, AGifClickConvertsEveryFrameAndAGoneFileKeepsTheAnimation)
{
    std::vector<GifFrameSpec> frames(3);
    // Frame i is filled from colour table entry 1 + i, so the frames are red, green and blue in
    // turn.
    for (int i = 0; i < 3; ++i)
        frames[static_cast<std::size_t>(i)] = {0, 0, 2, 2, {static_cast<uint8_t>(1 + i)}, true, -1};
    writeFileBytes(gifFolder() / "anim.gif", makeGif(2, 2, {0, 0xFF0000, 0x00FF00, 0x0000FF, 0}, frames));
    editor.setMode(MatrixMode::Gif);
    ASSERT_EQ(editor.pictures.gifItems().size(), 1u);
    editor.pictures.clickGif(0);
    // The text reads 2 although three frames are held, so the real number has to come from the
    // store's Count().
    EXPECT_EQ(editor.pictures.settings.TxtNroFrames, "2");
    ASSERT_NE(editor.pictureFrames, nullptr);
    EXPECT_EQ(editor.pictureFrames->Count(), 3);
    EXPECT_EQ(editor.textFrames->Count(), 3);
    EXPECT_EQ(context.playbackOperations.getMaxSteps(1), 3);
    EXPECT_EQ(value(1, 101, 3), 0);   // frame 3 is blue
    EXPECT_EQ(value(1, 103, 3), 255);

    // A typed frame count is not read: Preview converts the frames held.
    editor.pictures.settings.TxtNroFrames = "10";
    editor.cmdPreview();
    EXPECT_EQ(editor.pictureFrames->Count(), 3);

    fs::remove(gifFolder() / "anim.gif");
    // The list was not refreshed after the file went, so index 0 still names it and the click runs
    // into the missing file.
    editor.pictures.clickGif(0);
    EXPECT_EQ(told, std::vector<std::string>{"File Error: File not found."});
    // The failed load leaves the three frames of the earlier click in place.
    EXPECT_EQ(editor.pictures.gif().frames().size(), 3u);
}

TEST_F(ModesTest, DeletingRelistsAndAFailureLeavesTheList)
{
    writeFileBytes(stillFolder() / "a.bmp", bmpOfSize(100));
    writeFileBytes(stillFolder() / "b.bmp", bmpOfSize(100));
    editor.setMode(MatrixMode::Image);
    editor.pictures.deleteImage(0);
    // Stops the test here if the list is empty, since the next check indexes into it.
    ASSERT_EQ(editor.pictures.imageItems().size(), 1u);
    EXPECT_EQ(editor.pictures.imageItems()[0].name, "b.bmp");
    trash.refuse = "no trash";
    // Index 0 is now b.bmp. The trash refuses it, so its reason is shown after the fixed prefix
    // and the entry stays listed.
    editor.pictures.deleteImage(0);
    EXPECT_EQ(told, std::vector<std::string>{"error deleting file: no trash"});
    EXPECT_EQ(editor.pictures.imageItems().size(), 1u);
}

TEST_F(ModesTest, ARefusedRunKeepsTheStoresAndWritesNothing)
{
    editor.setMode(MatrixMode::Image);
    // Keeps hold of the store from before the run, to show afterwards that a refused run puts no
    // other in its place.
    const SharedMatrix before = editor.pictureFrames;
    // Far above the 32767 frames a sequence can hold, so the run is refused before any step is
    // written and the playback stays at 0 steps.
    editor.pictures.settings.TxtNroFrames = "1000000";
    editor.cmdPreview();
    EXPECT_EQ(editor.pictureFrames, before);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].rfind(kTooManyFrames, 0), 0u);
    EXPECT_EQ(context.playbackOperations.getMaxSteps(1), 0);
}

} // namespace
} // namespace brillor::test
