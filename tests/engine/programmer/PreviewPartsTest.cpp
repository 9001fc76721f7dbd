// Which preview parts the preset events choose, and which picture files they name.
#include "engine/programmer/PreviewParts.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>

using namespace brillor;
using namespace brillor::test;

namespace {

// Builds an event from the two fields these tests vary; the rest keep their defaults.
clsEvent ev(const std::string& type, const std::string& name)
{
    clsEvent e;
    e.eventType = type;
    e.eventName = name;
    return e;
}

// The media output's layers as a test sets them: none shows anything until it is told.
struct FakePreviewMedia final : PreviewMediaPort {
    std::function<bool(const std::string&)> mediaShowing_;
    // Calling an empty std::function throws, so the test for one comes first and an unset function
    // answers false.
    bool mediaShowing(const std::string& baseName) const override { return mediaShowing_ && mediaShowing_(baseName); }
};

class PreviewPartsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // "Both" exists as bitmap and icon to show which is preferred. Secret.bmp lies outside
        // Images, so a name that climbed out of the folder would find a real file.
        for (const char* f : {"Images/Dots.bmp", "Images/Both.bmp", "Images/Both.ico", "Images/Rgb/Rainbow.bmp",
                              "Images/Shapes/Spiral.bmp", "Secret.bmp"})
            put(f);
    }
    void put(const std::string& relative)
    {
        // Writing a file does not create its folders, so the parents are made first; folders that
        // exist already are no error.
        std::filesystem::create_directories((dir / relative).parent_path());
        writeFileBytes(dir / relative, "BM");
    }
    // Starts from default parts on each call, so nothing carries over between two compositions.
    // RecompositionKeepsGoboButDropsMedia calls checkImageComposition directly because it needs
    // the earlier parts.
    PreviewParts compose(const EventCollection& events)
    {
        PreviewParts parts;
        checkImageComposition(parts, events, folders);
        return parts;
    }
    TempDir dir;
    FakePreviewMedia media;
    // Must stay below dir and media, which it is built from.
    PreviewFolders folders{dir.path(), media};
};

TEST_F(PreviewPartsTest, EventsChooseThePartsAndPictures)
{
    // The colour arrives as decimal text: "255" becomes the number 255. "Circle" needs no file and
    // is held as built-in shape 0.
    const PreviewParts red = compose({ev("Color", "255"), ev("shapes", "Circle")});
    EXPECT_EQ(red.previewColor, 255);
    EXPECT_TRUE(red.hasColorPart);
    EXPECT_TRUE(red.hasGoboPart) << "a colour shows through the beam spot";
    EXPECT_TRUE(red.goboFile.empty());
    EXPECT_TRUE(red.hasShapePart);
    EXPECT_EQ(red.builtInShape, 0);
    EXPECT_FALSE(red.hasMediaPart);
    // Colour and shape events alone leave enabled off; a live media layer turns it on, as
    // MediaNeedsAShowingLayerAndTicksEnable shows.
    EXPECT_FALSE(red.enabled);

    EXPECT_EQ(compose({ev("Color", "255"), ev("Color", "65280")}).previewColor, 65280) << "the later colour wins";

    const PreviewParts both = compose({ev("Gobo", "Both")});
    EXPECT_EQ(both.goboFile, dir / "Images" / "Both.ico") << "the icon wins";
    EXPECT_TRUE(both.goboIsIcon);
    const PreviewParts dots = compose({ev("Gobo", "Dots")});
    EXPECT_EQ(dots.goboFile, dir / "Images" / "Dots.bmp");
    EXPECT_FALSE(dots.goboIsIcon);

    // The leading "@" is not part of the file name, so "@Spiral" leads to Spiral.bmp in the Shapes
    // folder.
    const PreviewParts spiral = compose({ev("m-fx", "@Spiral")});
    EXPECT_EQ(spiral.shapeFile, dir / "Images" / "Shapes" / "Spiral.bmp");
    EXPECT_TRUE(spiral.hasShapePart);

    const PreviewParts rgb = compose({ev("RGB-fx", "Rainbow")});
    EXPECT_EQ(rgb.mediaFile, dir / "Images" / "Rgb" / "Rainbow.bmp");
    EXPECT_TRUE(rgb.hasMediaPart);

    // An unknown shape, a picture that is not on disk and an event type that is not a preview part
    // each leave their part off.
    EXPECT_FALSE(compose({ev("shapes", "Zigzag")}).hasShapePart);
    EXPECT_FALSE(compose({ev("Gobo", "Missing")}).hasGoboPart);
    EXPECT_FALSE(compose({ev("position", "Centre")}).hasColorPart);
}

TEST_F(PreviewPartsTest, MediaNeedsAShowingLayerAndTicksEnable)
{
    EXPECT_FALSE(compose({ev("Media", "Clip")}).hasMediaPart) << "no media window";
    // The same event now gives a part, so the difference comes from the layer and not from a file:
    // no picture called "Clip" exists.
    media.mediaShowing_ = [](const std::string& name) { return name == "Clip"; };
    const PreviewParts clip = compose({ev("Media", "Clip")});
    EXPECT_TRUE(clip.hasMediaPart);
    EXPECT_TRUE(clip.mediaIsLiveFrame);
    EXPECT_TRUE(clip.enabled);
}

TEST_F(PreviewPartsTest, NamesThatLeaveTheirFolderLoadNothing)
{
    // Covers both kinds of slash, one and two levels up, and a drive letter. From Images one step
    // up reaches Secret.bmp, and from Images/Rgb or Images/Shapes it takes two, so the parts stay
    // off although the target exists.
    for (const char* name : {"..\\Secret", "../Secret", "..\\..\\Secret", "C:Secret"}) {
        const PreviewParts p = compose({ev("Gobo", name), ev("RGB-fx", name), ev("m-fx", std::string("@") + name)});
        EXPECT_FALSE(p.hasGoboPart) << name;
        EXPECT_FALSE(p.hasMediaPart) << name;
        EXPECT_FALSE(p.hasShapePart) << name;
    }
    // The folder's parent as a name gives an empty path, not a folder.
    EXPECT_TRUE(previewPicture(dir.path(), "Images", "..").empty());
}

TEST_F(PreviewPartsTest, RecompositionKeepsGoboButDropsMedia)
{
    PreviewParts parts = compose({ev("Gobo", "Dots"), ev("RGB-fx", "Rainbow")});
    // Passes the same parts with no events. The gobo survives because nothing replaces it, while
    // the media part and its file are reset.
    checkImageComposition(parts, {}, folders);
    EXPECT_TRUE(parts.hasGoboPart);
    EXPECT_EQ(parts.goboFile, dir / "Images" / "Dots.bmp");
    EXPECT_FALSE(parts.hasMediaPart);
    EXPECT_TRUE(parts.mediaFile.empty());
}

TEST_F(PreviewPartsTest, PicksTurnPartsOnAndCancelsTurnThemOff)
{
    PreviewParts parts;
    parts.chooseColour(0x0000FF);
    parts.chooseGobo("Images/Star.ico");
    // Set beforehand so that the change to -1 by chooseShape can be seen; mediaIsLiveFrame is set
    // for the same reason before chooseMedia.
    parts.builtInShape = 2;
    parts.chooseShape("Images/Shapes/Spiral.bmp");
    parts.mediaIsLiveFrame = true;
    parts.chooseMedia("Images/Rgb/Rainbow.bmp");
    EXPECT_TRUE(parts.enabled);
    EXPECT_TRUE(parts.hasColorPart && parts.hasGoboPart && parts.hasShapePart && parts.hasMediaPart);
    EXPECT_EQ(parts.previewColor, 0x0000FF);
    EXPECT_TRUE(parts.goboIsIcon);
    EXPECT_EQ(parts.builtInShape, -1) << "a shape file replaces the built-in shape";
    EXPECT_FALSE(parts.mediaIsLiveFrame) << "a media file replaces the live frame";

    // An empty colour or path is a cancel. It turns the part off but leaves the colour number in
    // place.
    parts.chooseColour(std::nullopt);
    parts.chooseGobo({});
    parts.chooseShape({});
    parts.chooseMedia({});
    EXPECT_FALSE(parts.hasColorPart || parts.hasGoboPart || parts.hasShapePart || parts.hasMediaPart);
    EXPECT_EQ(parts.previewColor, 0x0000FF);
    // A cancelled gobo goes back to the beam spot; the others keep their pictures.
    EXPECT_TRUE(parts.goboFile.empty());
    EXPECT_FALSE(parts.goboIsIcon);
    EXPECT_EQ(parts.shapeFile, "Images/Shapes/Spiral.bmp");
    EXPECT_EQ(parts.mediaFile, "Images/Rgb/Rainbow.bmp");
    EXPECT_TRUE(parts.enabled) << "a cancel leaves Enable as it was";

    // Starts with enabled off, to show that a cancel does not turn it on either; above, it was
    // already on from the picks.
    PreviewParts fresh;
    fresh.chooseGobo({});
    fresh.chooseShape({});
    EXPECT_FALSE(fresh.enabled);
}

} // namespace
