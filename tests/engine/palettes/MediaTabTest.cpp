// The Media tab over the demo show's Media folder in a temporary program folder: what the
// import takes and refuses, the prefixes it gives (never one in use, never over a file),
// names safe for a step command, thumbnails asked only for videos, and a read that keeps
// every file, showing a stand-in where a video has no picture.
#include "engine/palettes/MediaTab.h"

#include "EffectTabsRig.h"
#include "engine/palettes/MediaThumbnailer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace brillor::test {
namespace {

namespace fs = std::filesystem;

// Answers when the test says so; `fail` gives the reason it answers with.
struct FakeThumbnailer final : MediaThumbnailer {
    void makeThumbnail(const fs::path& media, const fs::path& thumbnail,
                       std::function<void(const std::string&)> done) override
    {
        asked.emplace_back(media, thumbnail);
        pending.push_back(std::move(done));
    }
    void answer(const std::string& error)
    {
        for (auto& done : pending) {
            if (error.empty()) {
                EXPECT_EQ(writeFileAtomically(asked.at(0).second, "BM"), "");
            }
            done(error);
        }
        pending.clear();
    }
    std::vector<std::pair<fs::path, fs::path>> asked;
    std::vector<std::function<void(const std::string&)>> pending;
};

TEST(MediaImportRules, ExtensionsPrefixesAndNames)
{
    for (const char* refused : {"a.png", "a.mp3", "a.wav", "a.mid", "a", "a.txt"})
        EXPECT_FALSE(MediaTab::acceptedForImport(refused)) << refused;
    for (const char* taken : {"a.mp4", "a.AVI", "a.wmv", "a.mov", "a.Jpg", "a.bmp", "a.mpg"})
        EXPECT_TRUE(MediaTab::acceptedForImport(taken)) << taken;
    EXPECT_EQ(MediaTab::prefix(1), "A1-");
    EXPECT_EQ(MediaTab::prefix(14), "B4-");
    EXPECT_EQ(MediaTab::prefix(259), "Z9-");
    EXPECT_EQ(MediaTab::prefix(260), std::nullopt);
    EXPECT_EQ(MediaTab::prefixOf("c7-Clip.mp4"), "C7-");
    EXPECT_EQ(MediaTab::prefixOf("Clip.mp4"), "");
    // Commas would split the step command's four fields; the rest would make a path.
    EXPECT_EQ(MediaTab::importedName("Intro, take 2: final;\\cut/\x01.mp4"), "Intro_ take 2_ final__cut__.mp4");
    const std::string longName = MediaTab::importedName(std::string(100, 'x') + ".mpg");
    EXPECT_EQ(longName.size(), 61U) << "64 with the prefix";
    EXPECT_EQ(longName.substr(longName.size() - 4), ".mpg");
    // A cut never splits a character.
    const std::string accents = MediaTab::importedName(std::string(56, 'x') + "\xC3\xA9\xC3\xA9.avi");
    EXPECT_EQ(accents, std::string(56, 'x') + ".avi");
    // The tab lists the media a folder holds, whatever the letter case.
    EXPECT_TRUE(matchesFilePattern("A1-CLIP.MP4", MediaTab::kPattern));
    EXPECT_TRUE(matchesFilePattern("still.png", MediaTab::kPattern));
    EXPECT_FALSE(matchesFilePattern("song.mp3", MediaTab::kPattern));
}

TEST(MediaImportRules, PrefixesFollowTheTabAndPassOverEveryOneInUse)
{
    auto targets = [](const std::vector<std::string>& present, std::size_t listed, std::vector<fs::path> chosen) {
        std::vector<std::string> out;
        for (const MediaImportStep& s : MediaTab::planImport(chosen, present, listed))
            out.push_back(s.target.empty() ? "refused" : s.target);
        return out;
    };
    EXPECT_EQ(targets({}, 0, {"/in/a.mp4", "/in/b.jpg"}), (std::vector<std::string>{"A1-a.mp4", "A2-b.jpg"}));
    EXPECT_EQ(targets({"A1-a.mp4", "A2-b.jpg", "A3-c.bmp"}, 3, {"/in/d.avi"}), (std::vector<std::string>{"A4-d.avi"}));
    // A2- deleted: the count points at A3-, which is taken.
    EXPECT_EQ(targets({"A1-a.mp4", "A3-c.bmp"}, 2, {"/in/d.avi", "/in/e.mov"}),
              (std::vector<std::string>{"A4-d.avi", "A5-e.mov"}));
    // Refused files take no number.
    EXPECT_EQ(targets({}, 0, {"/in/song.mp3", "/in/a.mp4"}), (std::vector<std::string>{"refused", "A1-a.mp4"}));
    // Past Z9- nothing is left.
    const auto full = MediaTab::planImport({"/in/a.mp4"}, {}, 259);
    ASSERT_EQ(full.size(), 1U);
    EXPECT_TRUE(full[0].target.empty());
    EXPECT_EQ(full[0].refusal, "a.mp4 Cannot be Imported, every media name from A0- to Z9- is taken");
}

class MediaTabTest : public ::testing::Test {
protected:
    MediaTabTest()
    {
        r.peers.on.openMediaTab = [this] { tab.open(); };
        fs::create_directories(r.mediaFolder());
    }
    fs::path source(const std::string& name, const std::string& bytes = "media")
    {
        return r.write(fs::path("import") / name, bytes);
    }
    std::vector<std::string> mediaFiles() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(r.mediaFolder()))
            if (e.is_regular_file())
                names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    void open() { r.model.clickTab(PaletteTabButton::Video); }

    EffectTabsRig r;
    FakeThumbnailer thumbnailer;
    std::vector<std::string> chosen;
    // The import's dialog answers `chosen`; how many times it opened.
    void importChosen()
    {
        r.rig.prompter.fileListAnswers.push_back(chosen);
        tab.copyInMediaFiles();
    }
    long dialogs() const
    {
        return std::count_if(r.rig.prompter.asked.begin(), r.rig.prompter.asked.end(),
                             [](const auto& a) { return a.kind == "open files" && a.text == MediaTab::kDialogTitle; });
    }
    std::vector<std::string> progress;
    // The working dialog's texts, then "closed".
    struct Import final : MediaImportPort {
        explicit Import(std::vector<std::string>& shown) : shown(shown) {}
        void progress(const std::string& text) override { shown.push_back(text); }
        void finished() override { shown.push_back("closed"); }
        void clearLayers() override {}
        std::vector<std::string>& shown;
    } importer{progress};
    MediaTab tab{r.model, MediaTabServices{r.rig.ctx, &thumbnailer, importer}};
};

TEST_F(MediaTabTest, AnImportCopiesTheAcceptedFilesAndRefusesTheRest)
{
    open();
    ASSERT_EQ(r.model.buttons().size(), 1U);
    EXPECT_EQ(r.model.buttons().at(0).caption, "Add Media Preset");
    chosen = {source("clip.mp4").string(), source("song.mp3").string(), source("stage.jpg").string(),
              source("logo.png").string(), source("a.wav").string(), source("b.mid").string()};
    importChosen();
    EXPECT_EQ(mediaFiles(), (std::vector<std::string>{"A1-clip.mp4", "A2-stage.jpg"}));
    const std::vector<std::string> told = r.rig.prompter.messages();
    ASSERT_EQ(told.size(), 4U);
    EXPECT_EQ(told[0], "song.mp3 Cannot be Imported,we only accept files compatible with Media Player");
    EXPECT_EQ(told[1], "logo.png Cannot be Imported,we only accept files compatible with Media Player");
    EXPECT_EQ(progress.front(), "Working....... Please Wait");
    EXPECT_EQ(progress.back(), "closed");
    // The tab shows both; the picture is its own thumbnail, only the video asks for one.
    ASSERT_EQ(r.model.buttons().size(), 3U);
    EXPECT_EQ(r.model.buttons().at(1).toolTip, "\\Misc3\\A1-clip.mp4");
    EXPECT_EQ(r.model.buttons().at(1).presetName, "A1-clip");
    EXPECT_EQ(r.model.buttons().at(2).picturePath, r.mediaFolder() / "A2-stage.jpg");
    ASSERT_EQ(thumbnailer.asked.size(), 1U);
    EXPECT_EQ(thumbnailer.asked[0].first, r.mediaFolder() / "A1-clip.mp4");
    EXPECT_EQ(thumbnailer.asked[0].second, r.mediaFolder() / "VideoThumbnails" / "A1-clip.bmp");
}

TEST_F(MediaTabTest, AVideoWithoutAThumbnailKeepsItsFileAndShowsTheStandIn)
{
    open();
    chosen = {source("clip.mp4").string()};
    importChosen();
    thumbnailer.answer("no video decoder in this build");
    open();
    open();
    EXPECT_EQ(mediaFiles(), (std::vector<std::string>{"A1-clip.mp4"}));
    const PresetButton& clip = r.model.buttons().at(1);
    EXPECT_TRUE(clip.placeholder);
    EXPECT_TRUE(clip.pictureVisible);
    EXPECT_TRUE(clip.picturePath.empty());
    EXPECT_TRUE(r.rig.prompter.messages().empty());
    std::string log = r.rig.appLog();
    const std::string reason = "No thumbnail for A1-clip.mp4, its button shows a stand-in: no video decoder in this build";
    EXPECT_NE(log.find(reason), std::string::npos);
    // The reason is the clip's only line: no second one while the thumbnail was being made
    // nor at later reads.
    const std::string line = "without a picture, shown with a stand-in";
    EXPECT_EQ(log.find(line), std::string::npos) << log;
    // A video put there by hand is logged once, however often the tab is read.
    r.write("Palettes/Demo/Misc3/A2-hand.mp4", "video");
    open();
    open();
    log = r.rig.appLog();
    ASSERT_NE(log.find(line), std::string::npos) << log;
    EXPECT_EQ(log.find(line), log.rfind(line));
    EXPECT_NE(log.find("A2-hand.mp4", log.find(line)), std::string::npos);
}

TEST_F(MediaTabTest, AMadeThumbnailShowsOnTheVideosButton)
{
    open();
    chosen = {source("clip.avi").string()};
    importChosen();
    EXPECT_TRUE(r.model.buttons().at(1).placeholder) << "until the thumbnail comes";
    thumbnailer.answer("");
    EXPECT_FALSE(r.model.buttons().at(1).placeholder);
    EXPECT_EQ(r.model.buttons().at(1).picturePath, r.mediaFolder() / "VideoThumbnails" / "A1-clip.bmp");
}

TEST_F(MediaTabTest, ImportsNeverOverwriteAndCancelImportsNothing)
{
    r.write("Palettes/Demo/Misc3/A1-first.mp4", "first");
    r.write("Palettes/Demo/Misc3/A3-third.mp4", "third");
    open();
    chosen = {source("third.mp4", "new").string(), source("Intro, take 2.mp4").string()};
    importChosen();
    EXPECT_EQ(mediaFiles(), (std::vector<std::string>{"A1-first.mp4", "A3-third.mp4", "A4-third.mp4",
                                                      "A5-Intro_ take 2.mp4"}));
    EXPECT_EQ(readFileBytes(r.mediaFolder() / "A3-third.mp4"), "third");
    EXPECT_EQ(readFileBytes(r.mediaFolder() / "A4-third.mp4"), "new");
    // A file that came under the name meanwhile stays as it was.
    EXPECT_NE(MediaTab::copyIn(source("x.mp4"), r.mediaFolder(), "A1-first.mp4"), "");
    EXPECT_EQ(readFileBytes(r.mediaFolder() / "A1-first.mp4"), "first");
    EXPECT_EQ(mediaFiles().size(), 4U) << "no temporary file left";

    const std::size_t buttons = r.model.buttons().size();
    const std::size_t messages = r.rig.prompter.messages().size();
    chosen.clear();
    importChosen();
    EXPECT_EQ(dialogs(), 2);
    EXPECT_EQ(mediaFiles().size(), 4U);
    EXPECT_EQ(r.model.buttons().size(), buttons);
    EXPECT_EQ(r.rig.prompter.messages().size(), messages);
    EXPECT_EQ(progress.size(), 4U) << "no working dialog for a cancelled import";
}

TEST_F(MediaTabTest, AMissingMediaFolderIsMadeAgainWithItsMessage)
{
    fs::remove_all(r.mediaFolder());
    open();
    ASSERT_EQ(r.rig.prompter.messages().size(), 1U);
    EXPECT_EQ(r.rig.prompter.messages()[0], "Path not found  Show file not Found, Regenerating Directories");
    EXPECT_TRUE(fs::is_directory(r.mediaFolder()));
    EXPECT_EQ(r.model.buttons().size(), 1U);
}

} // namespace
} // namespace brillor::test
