#pragma once
// The show's .3ds objects in the 3D view: marking the picked one red, the insert window's
// preview (object 32000) and insert, and the delete of the picked object. Objects are
// numbered by their place in the show's object list, in the list and in the view alike; a
// delete renumbers both by rebuilding the view's objects from the list. Models must lie in
// the program folder's 3dObjects folder: the show keeps their path relative to it.

#include "engine/show/ShowState.h"
#include "engine/visualizer/OrvixVisualizer.h"

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace brillor {

class SceneBuild;

inline constexpr int32_t kPreviewObject = 32000;
inline constexpr const char* kModelOutsideMessage =
    "The model is not in the program's 3dObjects folder: only models there can be kept with the show.";
inline constexpr const char* kScaleRefusedMessage =
    "Each scale must be above 0 and below 1000 percent: the object was not inserted.";

// A scale box's text after a change: "0" when its leading number is 1000 or more, 0 or
// less, or missing; else the text as typed.
std::string scaleBoxText(const std::string& text);

// The stored path of a model ("\3dObjects\cube.3ds"); none when it lies outside the
// program folder's 3dObjects folder.
std::optional<std::string> objectModelPath(const std::filesystem::path& programFolder,
                                           const std::filesystem::path& model);

// The colour's red, green and blue (red in the low byte) as 0..1.
std::array<float, 3> colourParts(int32_t rgb);

class ThreeDObjects {
public:
    ThreeDObjects(ShowState& show, OrvixVisualizer& control, SceneBuild& build, std::filesystem::path programFolder);

    // The object last picked in the 3D view, 0 for none.
    int32_t editedObject = 0;

    // Object m red, every other one its own colour (m = 0: all their own).
    void markPickedObject(int32_t m);
    // The insert window's file click: the model in red at the origin as object 32000.
    void showPreview(const std::filesystem::path& model);
    void removePreview();
    // "Insert Current Object": the preview goes, then the model is added as the next object.
    // Empty when it was added or nothing was chosen; else the text to show.
    std::string insertCurrentObject(const std::filesystem::path& model, int32_t colour,
                                    const std::array<std::string, 3>& scaleTexts);
    // The question the Delete key asks.
    std::string deleteQuestion() const;
    // After Yes: the picked object leaves the list and the view (nothing when none is
    // picked or the list no longer has it); the view is refreshed in any case.
    void deletePickedObject();
    // Every list object out of the view, the picked one out of the list, the rest back.
    void refreshObjectCollection();

    // "Object Deleted Processing" shown (true) or hidden.
    Notice<bool> statusWindow;

private:
    ShowState& show_;
    OrvixVisualizer& control_;
    SceneBuild& build_;
    std::filesystem::path programFolder_;
};

} // namespace brillor
