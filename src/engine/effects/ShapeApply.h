#pragma once
// Shape files against the current playback: applying a file to the selected fixtures from
// step 1 or after the last step (the palette's shape buttons, the library's apply), and
// saving the first selected fixture's pan/tilt path as a file. Applying checks the whole
// file before it writes a step, marks the sequence changed and takes the file's tail as the
// current shape's step shift and fixture offset; saving writes them into the tail.

#include "engine/core/Notice.h"
#include "engine/effects/ShapeFile.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace brillor {

class EffectSteps;
class Prompter;
class ShapeGeneratorModel;
struct DeskScalars;

class ShapeApply {
public:
    ShapeApply(ShapeGeneratorModel& generator, DeskScalars& desk, Prompter& prompter,
               std::filesystem::path programFolder);

    static constexpr const char* kNoSelection =
        " No fixtures are Selected,Please select Fixtures Using the Fixture List";

    // append: after the last step, else from step 1. Both sizes below 1: relative to each
    // fixture's live position (the file's own values on a running playback); else scaled by
    // size / 255 about the centre, or each fixture's stored centre when the centre is 0, 0.
    // askForFile is never asked for: the file is always the one named. A file outside the
    // Shapes folder is refused. True when the whole file was applied.
    bool ShapeGenerator(bool append, bool askForFile, const std::filesystem::path& fileNameToOpen, int32_t theXSize,
                        int32_t theYSize, int32_t theCenterX, int32_t theCenterY, bool fromCurrentCenter);

    // Asks for the file ("Save Sequence File" in the Shapes folder) and writes the first
    // selected fixture's path over the current playback's steps: pan, then tilt (the
    // fixture's first channel of each role, 0 without one). Cancel writes nothing and says
    // nothing; without a selection nothing is written. A given name is not used: the
    // operator always chooses. Then every picture of the library is rebuilt.
    void saveCurrentShapeFunction(const std::string& filenameToSave);

    // The library folder, and a library entry or a shape name resolved under it (".ASH"
    // added when it has no extension); empty for one that would leave it.
    std::filesystem::path shapesFolder() const;
    std::filesystem::path shapePath(const std::string& entry) const;

    // An apply stored an undo level: the palette's undo button shows the count ("UNDO:"
    // and the number).
    Notice<int32_t> undoCountChanged;
    // A shape file was saved: the library's pictures are rebuilt.
    Notice<> shapeSaved;

private:
    bool apply(bool append, const ShapeFile& shape, int32_t sizeX, int32_t sizeY, int32_t centerX, int32_t centerY);

    ShapeGeneratorModel& generator_;
    EffectSteps& steps_;
    DeskScalars& desk_;
    Prompter& prompter_;
    std::filesystem::path programFolder_;
};

} // namespace brillor
