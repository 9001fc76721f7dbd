/*
 * Turns the file names of a library folder into the palette window's buttons, for movement shapes
 * and RGB chases alike. A read runs only while its tab is open: it points the palette controller's
 * one file list at the folder, builds the buttons from it, looks up or has drawn their pictures,
 * and hands the finished set to the controller. Later lookups go by button index into that same
 * set, so an index means something only until the next set replaces it. A failed read still leaves
 * the create-new button, and the operator is told afterwards.
 */
#include "engine/palettes/LibraryTabs.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/StoredPath.h"
#include "engine/palettes/PaletteController.h"
#include "engine/palettes/PresetPositions.h"
#include "engine/palettes/PresetTabReader.h"
#include "engine/palettes/RgbEditorService.h"

#include <exception>
#include <system_error>

namespace brillor {

namespace {
struct LibraryFacts {
    const char* folder;        // under the program folder
    const char* pattern;
    const char* pictureFolder; // under the program folder
    const char* createNew;
    const char* createNewTip;
    const char* failure;       // the start of the failure message
};

// Everything in which the two libraries' reads differ in text or folder stands here; a value other
// than Shapes gets the RGB facts.
LibraryFacts factsOf(EffectLibrary library)
{
    if (library == EffectLibrary::Shapes)
        return {"Shapes", LibraryTabs::kShapePattern, "images\\Shapes\\", LibraryTabs::kCreateNewShape,
                LibraryTabs::kCreateNewShapeTip, "Error Reading In Movement FX: Delteing Suspect File "};
    return {"RGB", LibraryTabs::kRgbPattern, "images\\RGB\\", LibraryTabs::kCreateNewRgb,
            LibraryTabs::kCreateNewRgbTip, " Error showing RGB FX: "};
}

bool isFile(const std::filesystem::path& file)
{
    // With an error code the test answers false for a path that can't be examined, where the plain
    // overload would throw and end the whole listing.
    std::error_code ec;
    return !file.empty() && std::filesystem::is_regular_file(file, ec);
}
} // namespace

PresetButton LibraryTabs::createNewButton(EffectLibrary library)
{
    const LibraryFacts facts = factsOf(library);
    PresetButton b = PresetTabReader::createNewButton();
    b.caption = facts.createNew;
    b.toolTip = facts.createNewTip;
    return b;
}

std::map<int32_t, PresetButton> LibraryTabs::libraryButtons(EffectLibrary library, FileList& files,
                                                            const std::filesystem::path& programFolder,
                                                            int32_t windowWidth, const MakePicture& makePicture)
{
    const LibraryFacts facts = factsOf(library);
    std::map<int32_t, PresetButton> buttons;
    // Key 0 is taken by the create-new button, so files count from 1 while the list counts from 0:
    // with two files the keys are 0, 1 and 2, and button 2 is list(1).
    buttons.emplace(0, createNewButton(library));
    files.refresh();
    const std::string kind = library == EffectLibrary::Shapes ? "\\Shapes\\" : "\\RGB\\";
    for (int32_t i = 1; i <= files.listCount(); ++i) {
        const std::filesystem::path file = files.path() / files.list(i - 1);
        // Only the shown name loses its blanks: "Circle .ASH" gets the name "Circle", while b.file
        // keeps the blank and so still finds the right file.
        const std::string name = trimBlanks(file.stem().string());
        PresetButton b;
        b.presetName = name;
        b.file = file;
        b.toolTip = kind + name;
        b.caption = kind + name + ".bmp";
        b.look = LabelLookKind::Picture;
        b.shown = true;
        b.borderStyle = 1;
        b.borderColour = kOutlineGrey;
        buttons.emplace(i, std::move(b));
    }
    flowPresetButtons(buttons, windowWidth);
    // A file's picture bears its file's exact name ("warm chase" is not "Warm Chase"), as
    // the editor's save writes it.
    const std::filesystem::path pictures = resolveStoredPath(programFolder, facts.pictureFolder);
    for (auto& [i, b] : buttons) {
        if (i == 0)
            continue;
        const std::string name = b.file.stem().string();
        // Without a picture folder the path stays empty and counts as no picture; joining the name
        // to an empty folder would look in the working directory instead.
        const std::filesystem::path picture = pictures.empty() ? pictures : pictures / (name + ".bmp");
        if (!isFile(picture) && makePicture)
            makePicture(name, b.file);
        // Every loaded label starts hidden: without its picture a button is its frame.
        b.labelVisible = false;
        b.frameVisible = true;
        // Looked for a second time because makePicture returns nothing: only the disk tells
        // whether a picture was drawn. If not, the path stays empty and the frame stands alone.
        b.pictureVisible = isFile(picture);
        b.picturePath = b.pictureVisible ? picture : std::filesystem::path();
    }
    return buttons;
}

void LibraryTabs::readInShapeShortcuts() { readIn(EffectLibrary::Shapes); }

void LibraryTabs::readInRGBEffects() { readIn(EffectLibrary::Rgb); }

void LibraryTabs::readIn(EffectLibrary library)
{
    const PaletteTabButton tab = library == EffectLibrary::Shapes ? PaletteTabButton::Movements : PaletteTabButton::Rgb;
    // The controller holds one set of buttons, so a read for a tab that isn't open would put its
    // files under another tab.
    if (!palettes_.isTabActive(tab))
        return;
    const LibraryFacts facts = factsOf(library);
    palettes_.ports().wingLights->showActiveWheels(std::string("palettes"));
    FileList& files = palettes_.flbPaleteHolder;
    files.setPattern(facts.pattern);
    const std::filesystem::path folder = resolveStoredPath(s_.programFolder, facts.folder);
    std::string error;
    std::map<int32_t, PresetButton> buttons;
    if (!files.setPath(folder)) {
        error = "Path not found";
        buttons.emplace(0, createNewButton(library));
    } else {
        MakePicture makePicture;
        // Shapes, and RGB without an editor, leave makePicture empty, and libraryButtons then
        // skips the drawing.
        if (library == EffectLibrary::Rgb && s_.rgb)
            makePicture = [this](const std::string& name, const std::filesystem::path& profile) {
                s_.port.showRgbEditor();
                // The editor reports a profile it cannot read itself and draws what it holds.
                s_.rgb->openRGBShortcut(profile);
                s_.rgb->saveToFile(name, true);
            };
        // The map arrives only when libraryButtons returns, so a throw at any file gives up the
        // whole listing, not just that file's button.
        try {
            buttons = libraryButtons(library, files, s_.programFolder, palettes_.width(), makePicture);
        } catch (const std::exception& e) {
            error = e.what();
            buttons.clear();
            buttons.emplace(0, createNewButton(library));
        }
    }
    palettes_.setTabButtons(std::move(buttons));
    // Buttons are set and drawn before any failure is told, so the tab already shows its
    // create-new button when the message comes.
    palettes_.drawPresetLabels();
    if (error.empty())
        return;
    // The message keeps its words, but nothing is deleted: listing reads no library file.
    std::string text = facts.failure;
    if (library == EffectLibrary::Shapes)
        text += s_.port.lastDialogPath() + "  " + error;
    else
        text += error;
    s_.port.tell(text);
}

std::string LibraryTabs::tagOf(int32_t index) const
{
    const auto it = palettes_.buttons().find(index);
    // Button 0 creates a new entry and stands for no file, so it yields an empty name just as an
    // unknown index does.
    if (index <= 0 || it == palettes_.buttons().end())
        return {};
    return it->second.presetName;
}

// A button stands for the file it was read from: its name is shown trimmed, and another file
// may bear the trimmed name.
std::filesystem::path LibraryTabs::fileOf(int32_t index, PaletteTabButton tab) const
{
    const auto it = palettes_.buttons().find(index);
    // The tab must match too, since both tabs number their buttons from 1: button 3 of the open M
    // FX tab, asked for as an RGB profile, gives an empty path.
    if (index <= 0 || it == palettes_.buttons().end() || !palettes_.isTabActive(tab))
        return {};
    return it->second.file;
}

std::filesystem::path LibraryTabs::shapeFile(int32_t index) const { return fileOf(index, PaletteTabButton::Movements); }

std::filesystem::path LibraryTabs::rgbProfile(int32_t index) const { return fileOf(index, PaletteTabButton::Rgb); }

} // namespace brillor
