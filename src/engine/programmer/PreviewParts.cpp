/*
 * Fills in the parts of a preview picture by two routes: the operator's single picks, and a pass
 * over a sequence's events. Both keep a part's sources exclusive, so a file pick drops the
 * built-in shape or live frame, and the reverse. Picture files named by events go through
 * previewPicture, which returns an empty path unless the file exists, and an event without a
 * picture leaves its part as it was.
 */
#include "engine/programmer/PreviewParts.h"

#include "engine/core/FileHelpers.h"
#include "engine/core/StoredPath.h"
#include "engine/core/VbNumbers.h"

#include <array>

namespace brillor {

namespace {

const std::array<const char*, PreviewParts::kBuiltInShapes> kShapeNames = {"Circle", "Figure Eight", "Ballyhoo",
                                                                           "Verticle Line", "Horizontal Line"};

// A name that is one file in its folder: no separators, no "..".
bool plainFileName(const std::string& name)
{
    return !name.empty() && name.find_first_of("/\\:") == std::string::npos && name != "." && name != "..";
}

} // namespace

// A cancelled pick turns off only the flag; the last colour and the "Enable" tick remain.
void PreviewParts::chooseColour(std::optional<int32_t> windowsColour)
{
    hasColorPart = windowsColour.has_value();
    if (!windowsColour)
        return;
    previewColor = *windowsColour;
    enabled = true;
}

void PreviewParts::chooseGobo(const std::filesystem::path& file)
{
    hasGoboPart = !file.empty();
    // Assigned even when empty, since an empty path is what brings the beam spot back.
    goboFile = file;
    goboIsIcon = !file.empty() && file.extension() == ".ico";
    if (hasGoboPart)
        enabled = true;
}

void PreviewParts::chooseShape(const std::filesystem::path& file)
{
    hasShapePart = !file.empty();
    if (!hasShapePart)
        return;
    shapeFile = file;
    // A built-in index left in place would compete with the chosen file.
    builtInShape = -1;
    enabled = true;
}

void PreviewParts::chooseMedia(const std::filesystem::path& file)
{
    hasMediaPart = !file.empty();
    if (!hasMediaPart)
        return;
    mediaFile = file;
    mediaIsLiveFrame = false;
    enabled = true;
}

// The match is exact, including case: "Ballyhoo" gives 2 and "ballyhoo" gives -1. The position in
// the name table is the shape's index, so reordering the names changes which picture is meant.
int builtInShapeIndex(const std::string& name)
{
    for (std::size_t i = 0; i < kShapeNames.size(); ++i)
        if (name == kShapeNames[i])
            return static_cast<int>(i);
    return -1;
}

std::filesystem::path previewPicture(const std::filesystem::path& programFolder, const std::string& subFolder,
                                     const std::string& fileName)
{
    // Checked before any path is built, so a name such as "..\x" from a show gives no picture
    // instead of reaching another folder.
    if (!plainFileName(fileName))
        return {};
    const std::filesystem::path folder = resolveStoredPath(programFolder, subFolder);
    if (folder.empty())
        return {};
    const std::filesystem::path file = resolveStoredPath(folder, fileName);
    return !file.empty() && fileExists(file) ? file : std::filesystem::path();
}

void checkImageComposition(PreviewParts& parts, const EventCollection& events, const PreviewFolders& folders)
{
    // Shape and media sources are emptied first, so pictures from an earlier sequence do not
    // linger when the new events name none.
    parts.mediaFile.clear();
    parts.mediaIsLiveFrame = false;
    parts.shapeFile.clear();
    parts.builtInShape = -1;
    parts.hasMediaPart = false;
    const std::filesystem::path& root = folders.programFolder;
    for (const clsEvent& e : events) {
        const std::string& type = e.eventType;
        const std::string& name = e.eventName;
        if (type == "Media") {
            // The output is asked for its current state, so the same event gives a picture only
            // while its file is showing. This is also the only branch that ticks "Enable".
            if (folders.media.mediaShowing(name)) {
                parts.mediaFile.clear();
                parts.mediaIsLiveFrame = true;
                parts.hasMediaPart = true;
                parts.enabled = true;
            }
        } else if (type == "Gobo") {
            if (auto bmp = previewPicture(root, "Images", name + ".bmp"); !bmp.empty()) {
                parts.goboFile = bmp;
                parts.hasGoboPart = true;
            }
            // Tested after the bitmap, so when both files exist the icon is the one used.
            if (auto ico = previewPicture(root, "Images", name + ".ico"); !ico.empty()) {
                parts.goboFile = ico;
                parts.hasGoboPart = true;
                parts.goboIsIcon = true;
            }
        } else if (type == "RGB-fx") {
            if (auto bmp = previewPicture(root, "Images\\Rgb", name + ".bmp"); !bmp.empty()) {
                parts.mediaFile = bmp;
                parts.mediaIsLiveFrame = false;
                parts.hasMediaPart = true;
            }
        } else if (type == "shapes") {
            if (const int index = builtInShapeIndex(name); index >= 0) {
                parts.builtInShape = index;
                parts.shapeFile.clear();
                parts.hasShapePart = true;
            }
        } else if (type == "m-fx") {
            // The name carries a one-character prefix before the shape's own name.
            const std::string shape = name.size() > 1 ? name.substr(1) : std::string();
            if (auto bmp = previewPicture(root, "Images\\Shapes", shape + ".bmp"); !bmp.empty()) {
                parts.shapeFile = bmp;
                parts.builtInShape = -1;
                parts.hasShapePart = true;
            }
        } else if (type == "Color") {
            int32_t colour = 0;
            try {
                colour = roundHalfEven(leadingNumber(name));
            } catch (const std::exception&) {
                colour = 0;
            }
            // Keeps the low 24 bits, the three colour bytes: "255" becomes 0x0000FF, which is full
            // red in Windows order. A number that cannot be converted leaves 0, black.
            parts.previewColor = colour & 0xFFFFFF;
            parts.hasColorPart = true;
            // A colour needs something to show it on, so the gobo part comes on as well; with no
            // gobo file that is the beam spot.
            parts.hasGoboPart = true;
        }
    }
}

} // namespace brillor
