// The matrix editor's Image and GIF modes in the running program on the demo show's "Wall"
// (8 x 4 RGB pixels): a stripe picture dropped from the desktop, clicked and scrolled Left
// into playback 1, the demo's own pictures behind "matrix-image", the GIF list, and the
// rotate-and-scroll panel's controls.
#include "../app/TestApp.h"

#include "app/MatrixEditorWiring.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "support/TestPictures.h"
#include "ui/core/SkinnedButton.h"
#include "ui/core/WindowFactories.h"
#include "ui/effects/PictureLibraryList.h"
#include "ui/effects/frmGif.h"
#include "ui/effects/frmGondiMatrix.h"
#include "ui/effects/frmImage.h"
#include "ui/effects/frmRotateandScroll.h"
#include "ui/mainwindow/frmPlayBackManager.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace brillor::test {
namespace {

// The demo's Wall pixel at a cell (1-based): its red channel.
int32_t redChannelAt(const ShowState& show, int32_t x, int32_t y)
{
    // Fixture records count from 1, so slot 0 is skipped and 0 is free to mean that no pixel sits
    // at the cell.
    for (int32_t f = 1; f <= show.fixtureCount; ++f) {
        const PlacedFixture& p = show.fixtures[static_cast<std::size_t>(f)];
        if (p.fixtureMatrixName == "Wall" && p.fixtureMatrixX == x && p.fixtureMatrixY == y)
            return p.fixtureStartChannel;
    }
    return 0;
}

// Plays a desktop drag as two events sent straight to the viewport, where Qt's item views receive
// drags. The cast is unchecked, so the widget passed in must be an item view.
void dropFiles(QWidget* list, const std::vector<std::filesystem::path>& files)
{
    // Both events hold only a pointer to this data, so it has to outlive the two sendEvent calls.
    QMimeData data;
    QList<QUrl> urls;
    for (const auto& f : files)
        urls.append(QUrl::fromLocalFile(QString::fromStdString(f.string())));
    data.setUrls(urls);
    auto* view = static_cast<QAbstractItemView*>(list)->viewport();
    const QPointF at(10, 10);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &enter);
    // In a real drag Qt delivers no drop after a refused enter. Here the drop is sent either way,
    // so this check alone catches a list that turns files away.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &drop);
}

// Clicks the middle of a row. The item's rectangle is in viewport coordinates, so the click goes
// to the viewport and not to the list. The assertion ends only this helper; a caller runs on after
// a missing row.
void clickItem(QListWidget* list, int row)
{
    QListWidgetItem* item = list->item(row);
    ASSERT_NE(item, nullptr);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
}

class PicturesApp : public DemoApp {
protected:
    void SetUp() override
    {
        DemoApp::SetUp();
        driveOutputByHand();
        PlaybackOperations& ops = app->context().playbackOperations;
        // Sequences already running in playbacks 1 to 8 are stopped, so that the steps counted
        // later are those the matrix editor wrote.
        for (int32_t n = 1; n <= 8; ++n)
            if (ops.getChaserFlag(n))
                ops.stopLoadedSequence(n);
        app->context().show.currentPlayback = 1;
    }
    // Reads a level out of playback 1's stored steps, not from the live output, so the tests need
    // no output tick before checking it.
    int32_t stepValue(int32_t channel, int32_t step)
    {
        return app->context().playbackOperations.sendChaserValueFromPlayback(channel, step, 1);
    }
    // The folder the files are dragged from. It is apart from the program folder, so a file found
    // under MatrixImages must have been copied there by the drop.
    TempDir desktop;
};

TEST_F(PicturesApp, ADroppedStripePictureClickedAndScrolledLeftFillsSixteenSteps)
{
    frmGondiMatrix* editor = static_cast<frmGondiMatrix*>(app->windows().open("matrix"));
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->cmboMatrixList->text(), "Wall");
    EXPECT_EQ(editor->cmdImage->themeColour(), 255);
    EXPECT_TRUE(editor->rotateAndScroll->isVisible());

    // Colours are written 0xRRGGBB. Eight stripes, each 2 pixels wide, make the 16 picture
    // columns, so halving the picture to the Wall's 8 columns leaves one whole stripe for each
    // column.
    const std::vector<uint32_t> stripes{0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF, 0xFF00FF, 0x808080, 0xFFFFFF};
    writeFileBytes(desktop / "mine.bmp", stripesBmp(16, 8, 2, stripes));
    PictureLibraryList* list = editor->imagePanel->ListView1;
    dropFiles(list, {desktop / "mine.bmp"});
    ASSERT_TRUE(std::filesystem::exists(app->context().programFolder / "images" / "MatrixImages" / "mine.bmp"));
    // The row is looked up by name because the list also holds the demo's own pictures.
    QList<QListWidgetItem*> found = list->findItems(QStringLiteral("mine.bmp"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    clickItem(list, list->row(found.front()));
    QTest::mouseClick(editor->rotateAndScroll->cmdLeft, Qt::LeftButton);

    // The chosen direction button carries 255, while None has gone back to the unchosen 16576.
    EXPECT_EQ(editor->rotateAndScroll->cmdLeft->themeColour(), 255);
    EXPECT_EQ(editor->rotateAndScroll->cmdNone->themeColour(), 16576);
    EXPECT_EQ(editor->rotateAndScroll->TxtNroFrames->text(), "16");
    EXPECT_EQ(app->context().playbackOperations.getMaxSteps(1), 16);
    const ShowState& show = app->context().show;
    for (int32_t y = 1; y <= 4; ++y)
        for (int32_t x = 1; x <= 8; ++x) {
            const int32_t red = redChannelAt(show, x, y);
            ASSERT_GT(red, 0);
            // Column x shows stripe x - 1 of the list in every row. For x = 4 that is 0xFFFF00, so
            // the pixel's three channels read 255, 255 and 0.
            const uint32_t rgb = stripes[static_cast<std::size_t>(x - 1)];
            EXPECT_EQ(stepValue(red, 1), static_cast<int32_t>(rgb >> 16)) << x << "," << y;
            EXPECT_EQ(stepValue(red + 1, 1), static_cast<int32_t>((rgb >> 8) & 0xFF)) << x << "," << y;
            EXPECT_EQ(stepValue(red + 2, 1), static_cast<int32_t>(rgb & 0xFF)) << x << "," << y;
        }
    // Step 2 has scrolled one column on.
    const int32_t firstRed = redChannelAt(show, 1, 1);
    // Column 1 now shows the second stripe, 0x00FF00: green is 255 and the red of step 1 is gone.
    EXPECT_EQ(stepValue(firstRed + 1, 2), 0xFF);
    EXPECT_EQ(stepValue(firstRed, 2), 0);
}

TEST_F(PicturesApp, TheImageSmokeNameShowsTheDemoPicturesAndTheStripesScrolling)
{
    // This name opens the editor with a picture already playing and Left chosen, so the test
    // clicks nothing before it checks the steps.
    frmGondiMatrix* editor = static_cast<frmGondiMatrix*>(app->windows().open("matrix-image"));
    ASSERT_NE(editor, nullptr);
    PictureLibraryList* list = editor->imagePanel->ListView1;
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "Stripes.bmp");
    EXPECT_EQ(list->item(1)->text(), "Sunset.jpg");
    EXPECT_FALSE(list->item(1)->icon().isNull());
    EXPECT_EQ(editor->rotateAndScroll->cmdLeft->themeColour(), 255);
    EXPECT_EQ(app->context().playbackOperations.getMaxSteps(1), 16);
    // The first stripe is red on the Wall's first column.
    EXPECT_EQ(stepValue(redChannelAt(app->context().show, 1, 1), 1), 255);
    EXPECT_EQ(stepValue(redChannelAt(app->context().show, 1, 1) + 2, 1), 0);
}

TEST_F(PicturesApp, AnOversizeDropIsRefusedAndTheGifListEmptiesTheImageList)
{
    frmGondiMatrix* editor = static_cast<frmGondiMatrix*>(app->windows().open("matrix"));
    std::string big = stripesBmp(4, 4, 1, {0xFF0000});
    // Padding a 4 x 4 picture with zero bytes makes the file large while its picture stays small,
    // so the refusal must come from the file's size.
    big.resize(50000, '\0');
    writeFileBytes(desktop / "big.bmp", big);
    dropFiles(editor->imagePanel->ListView1, {desktop / "big.bmp"});
    EXPECT_TRUE(prompter.wasAsked("This File Is too large"));
    EXPECT_FALSE(std::filesystem::exists(app->context().programFolder / "images" / "MatrixImages" / "big.bmp"));
    EXPECT_EQ(editor->imagePanel->ListView1->count(), 2);

    std::vector<GifFrameSpec> frames(2);
    // Each frame is filled with one palette entry: entry 1 is red for the first frame, entry 2 is
    // blue for the second.
    frames[0] = {0, 0, 2, 2, {1}, true, -1};
    frames[1] = {0, 0, 2, 2, {2}, true, -1};
    writeFileBytes(desktop / "two.gif", makeGif(2, 2, {0, 0xFF0000, 0x0000FF, 0, 0}, frames));
    QTest::mouseClick(editor->cmdGif, Qt::LeftButton);
    EXPECT_FALSE(editor->rotateAndScroll->isVisible());
    // Switching to GIF mode clears the image list, which held two pictures a moment ago.
    EXPECT_EQ(editor->imagePanel->ListView1->count(), 0);
    PictureLibraryList* gifs = editor->gifPanel->gifListView;
    dropFiles(gifs, {desktop / "two.gif"});
    ASSERT_EQ(gifs->count(), 1);
    clickItem(gifs, 0);
    EXPECT_EQ(editor->rotateAndScroll->TxtNroFrames->text(), "1");
    // The frame count of 1 does not limit the animation: the playback holds two steps, one for
    // each GIF frame.
    EXPECT_EQ(app->context().playbackOperations.getMaxSteps(1), 2);
    // Both frames are a single flat colour, so one cell is enough to tell them apart: red in step
    // 1, blue in step 2.
    const int32_t red = redChannelAt(app->context().show, 3, 2);
    EXPECT_EQ(stepValue(red, 1), 255);
    EXPECT_EQ(stepValue(red + 2, 2), 255);

    // "Delete Gif" on a read-only file says why and keeps it.
    const auto gifFile = app->context().programFolder / "images" / "MatrixGIFs" / "two.gif";
    std::filesystem::permissions(gifFile, std::filesystem::perms::owner_read);
    gifs->setCurrentRow(0);
    gifs->commandAction()->trigger();
    EXPECT_TRUE(prompter.wasAsked("error deleting file"));
    EXPECT_TRUE(std::filesystem::exists(gifFile));
    EXPECT_EQ(gifs->count(), 1);
    // Write permission is given back so that a later clean-up can remove the file on systems where
    // read-only files cannot be deleted.
    std::filesystem::permissions(gifFile, std::filesystem::perms::owner_all);
}

TEST_F(PicturesApp, TheRotateAndScrollControlsSetTheCountsAndRegenerate)
{
    frmGondiMatrix* editor = static_cast<frmGondiMatrix*>(app->windows().open("matrix-image"));
    frmRotateandScroll* panel = editor->rotateAndScroll;
    PlaybackOperations& ops = app->context().playbackOperations;

    // Choosing a rotation puts its own count in the box and regenerates at once, so the 16 scroll
    // steps become 20.
    QTest::mouseClick(panel->optRotate[0], Qt::LeftButton);
    EXPECT_EQ(panel->TxtNroFrames->text(), "20");
    EXPECT_EQ(ops.getMaxSteps(1), 20);

    // Typed keys are added to the text already there, so the box is emptied first.
    panel->TxtZoomFrame->clear();
    QTest::keyClicks(panel->TxtZoomFrame, QStringLiteral("3"));
    // On its box: the check box is wider than its caption.
    QTest::mouseClick(panel->ChkZoom[0], Qt::LeftButton, Qt::NoModifier, QPoint(8, panel->ChkZoom[0]->height() / 2));
    EXPECT_TRUE(panel->ChkZoom[0]->isChecked());
    // Zoom frames add to the rotation frames: 20 + 3 = 23.
    EXPECT_EQ(ops.getMaxSteps(1), 23);

    // A count that is no number reads 0; a negative one too.
    for (const char* typed : {"abc", "-4"}) {
        panel->TxtNroFrames->clear();
        QTest::keyClicks(panel->TxtNroFrames, QString::fromLatin1(typed));
        QTest::mouseClick(editor->cmdPreview, Qt::LeftButton);
        // With the frame count read as 0 only the zoom frames are left: 0 + 3 = 3.
        EXPECT_EQ(ops.getMaxSteps(1), 3) << typed;
    }
    // Too many frames: refused with a message, the playback keeps its steps.
    panel->TxtNroFrames->clear();
    QTest::keyClicks(panel->TxtNroFrames, QStringLiteral("1000000"));
    QTest::mouseClick(editor->cmdPreview, Qt::LeftButton);
    EXPECT_TRUE(prompter.wasAsked("Too many frames"));
    // The 3 steps are those of the last accepted preview, so a refused count must not clear or
    // shorten the playback.
    EXPECT_EQ(ops.getMaxSteps(1), 3);

    // A direction button overwrites the refused count still in the box with 16. Zoom stays
    // checked, which is why the total below is 3 + 16 = 19.
    QTest::mouseClick(panel->cmdDownRight, Qt::LeftButton);
    EXPECT_EQ(panel->TxtNroFrames->text(), "16");
    EXPECT_EQ(panel->cmdDownRight->themeColour(), 255);
    EXPECT_EQ(panel->cmdLeft->themeColour(), 16576);
    EXPECT_EQ(ops.getMaxSteps(1), 3 + 16);
}

} // namespace
} // namespace brillor::test
