#pragma once
// The "Room Size" dialog's model: the room's width, height and depth as the 3D view has
// them, and a picture for each of its six surfaces. A picture is kept by its name in the
// program's "3dObjects/Wall Textures" folder (the show keeps names, never paths). OK gives
// the sizes to the view (a size out of range, or no number, becomes 20) and marks the show
// changed; the caller then builds the view again.

#include "engine/show/ShowState.h"
#include "engine/visualizer/OrvixVisualizer.h"

#include <array>
#include <filesystem>
#include <functional>
#include <string>

namespace brillor {

inline constexpr std::array<const char*, 6> kRoomSurfaces{"Cieling",    "Right Wall", "Left Wall",
                                                          "Back Wall", "Front Wall", "Floor"};
inline constexpr const char* kSelectWallFirst = "Please Select at least One Item in the listbox Above";
inline constexpr const char* kWallOutsideMessage =
    "The picture is not in the program's 3dObjects\\Wall Textures folder: only pictures there can be kept with "
    "the show.";

struct RoomSizeTexts {
    std::string width, height, depth;
};

class RoomSizeModel {
public:
    RoomSizeModel(ShowState& show, OrvixVisualizer& control, std::filesystem::path programFolder);

    // The view's current room.
    RoomSizeTexts load() const;
    // Surface k's stored picture name (k in list order, 0..5).
    std::string& pictureName(int32_t k);
    // The picture to preview for surface k; empty when it has none or the file is missing.
    std::filesystem::path previewPicture(int32_t k) const;
    // Where the file dialog opens.
    std::filesystem::path textureFolder() const;
    // The file the dialog gave for surface k: empty (cancelled) changes nothing; one outside
    // the texture folder is refused. Empty, or the text to show.
    std::string chooseWallPicture(int32_t k, const std::filesystem::path& chosen);
    // OK: the sizes through changeRoomSize (height, width, depth), the show changed.
    void ok(const RoomSizeTexts& texts, const std::function<void(float&, float&, float&)>& changeRoomSize);

private:
    ShowState& show_;
    OrvixVisualizer& control_;
    std::filesystem::path programFolder_;
};

} // namespace brillor
