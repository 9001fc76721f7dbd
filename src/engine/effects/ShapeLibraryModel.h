#pragma once
// The shape library "Load New Shape": the files of the Shapes folder that match "*.ash*"
// (any letter case, in name order), the preview of the chosen one (only an ".ASH" entry is
// previewed), the first-picture test and the rebuild of every picture under images/Shapes.
// Pictures are drawn by the UI (render) and written here, atomically. Start-up runs
// ensureShapePreviews: when the first shape has no picture, every picture is rebuilt.

#include "engine/core/Notice.h"
#include "engine/core/TickErrorLog.h"
#include "engine/effects/ShapeFile.h"
#include "engine/effects/ShapePreview.h"
#include "engine/show/ShapeLibraryService.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace brillor {

class ShapeLibraryModel : public ShapeLibraryService {
public:
    // A failure is logged (app.log).
    ShapeLibraryModel(std::filesystem::path programFolder, TickErrorLog& log)
        : programFolder_(std::move(programFolder)), log_(log)
    {
    }

    std::filesystem::path shapesFolder() const;
    std::filesystem::path picturesFolder() const;
    // The picture of an entry: its base name and ".bmp" under picturesFolder.
    std::filesystem::path pictureOf(const std::string& entry) const;

    // Reads the folder again ("File1"), making Shapes and images/Shapes when missing.
    void refresh();
    std::vector<std::string> entries;
    int32_t selected = -1;

    // Selects an entry: an ".ASH" one (exactly) is read and previewed; any other changes
    // nothing. A damaged file is logged and not previewed (the preview is emptied).
    void select(int32_t index);
    std::string selectedEntry() const;

    // The points of the last shape read, and the preview drawn from them in the 2580-twip
    // square: step numbers at 2550 - 10 × pan, 2450 - 10 × tilt, lines from step to step.
    std::vector<ShapePoint> previewPoints;
    ShapePreview preview;

    // "Apply Selected Shape" applies with this; "myAppend" is set by the opener.
    bool myAppend = false;
    bool chkKeepWindowOpen = false;

    // True when the first entry's picture exists (also for an empty library).
    bool checkIfDirecotoryWasCreated();
    // Every ".ASH" entry's picture drawn again; answers how many were written.
    int32_t updateShapePictures();
    void ensureShapePreviews() override;

    // The picture of a preview as BMP bytes; null: no pictures.
    std::function<std::string(const ShapePreview&)> render;
    // The entries, the selection or the preview changed: the view redraws.
    Notice<> changed;

private:
    bool readPreview(const std::filesystem::path& file);
    std::filesystem::path programFolder_;
    TickErrorLog& log_;
};

// The preview of a shape's points, as the library and its pictures draw it.
ShapePreview shapePointsPreview(const std::vector<ShapePoint>& points);

} // namespace brillor
