#pragma once
// Which parts a sequence button's preview picture shows and where their pictures come from,
// chosen from the sequence's preset events: a colour, a gobo, a movement shape and an RGB
// effect or media picture. Drawing them is the window's business.

#include "engine/programmer/PreviewMediaPort.h"
#include "engine/show/clsEvent.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace brillor {

struct PreviewParts {
    static constexpr int32_t kWhite = 0xFFFFFF;
    // The five built-in shape pictures, by the names of the palette's shapes.
    static constexpr int kBuiltInShapes = 5;

    int32_t previewColor = kWhite; // a Windows colour number (0x00BBGGRR)
    bool hasColorPart = false, hasGoboPart = false, hasShapePart = false, hasMediaPart = false;
    bool goboIsIcon = false;
    // The "Enable" box: whether saving writes the picture.
    bool enabled = false;

    // Pictures from files; empty: none (the gobo then shows the built-in beam spot).
    std::filesystem::path goboFile, shapeFile, mediaFile;
    // A built-in shape (0..4) in place of a shape file; -1 none.
    int builtInShape = -1;
    // The media part is the media window's current frame rather than a file.
    bool mediaIsLiveFrame = false;

    // Back to the state of a freshly loaded dialog.
    void reset() { *this = PreviewParts{}; }

    // The operator's own picks. A pick turns the part on and ticks "Enable"; a cancelled pick
    // (no colour, an empty file) turns the part off. A cancelled gobo also forgets its picture,
    // so the beam spot shows again; the other parts keep theirs.
    void chooseColour(std::optional<int32_t> windowsColour);
    void chooseGobo(const std::filesystem::path& file);
    void chooseShape(const std::filesystem::path& file);
    void chooseMedia(const std::filesystem::path& file);
};

struct PreviewFolders {
    std::filesystem::path programFolder;
    const PreviewMediaPort& media;
};

// The built-in shape for a "shapes" event name, -1 for any other name.
int builtInShapeIndex(const std::string& name);

// Sets the parts from the events in order (a later event of a part replaces the picture;
// a flag once set stays). The gobo picture and the colour, gobo and shape flags carry over
// from parts; the shape, media and colour pictures start empty. Picture names that would
// leave their folder, and files that do not exist, give nothing.
void checkImageComposition(PreviewParts& parts, const EventCollection& events, const PreviewFolders& folders);

// A picture file under one of the program folder's picture folders ("Images",
// "Images/Rgb", "Images/Shapes"): empty when the name leaves it or no such file exists.
std::filesystem::path previewPicture(const std::filesystem::path& programFolder, const std::string& subFolder,
                                     const std::string& fileName);

} // namespace brillor
