/*
 * Carries the room dialog's values between text, the 3D control and the show. Sizes are read from
 * the control and go back through a callback that may correct them, while picture names are
 * changed directly in the show's wall settings. A surface number is a position in the dialog's
 * list, and pictureName is the one place that turns it into a stored field.
 */
#include "engine/visualizer/RoomSizeModel.h"

#include "engine/core/VbNumbers.h"

#include <system_error>

namespace brillor {

namespace {

// A size text as the C locale reads it; one that is no number counts as out of range.
float sizeOf(const std::string& text)
{
    // The 0 is a marker for the size callback to correct, so a typing error never reaches the
    // caller as an exception.
    try {
        return static_cast<float>(strictNumber(text));
    } catch (const std::exception&) {
        return 0;
    }
}

} // namespace

RoomSizeModel::RoomSizeModel(ShowState& show, OrvixVisualizer& control, std::filesystem::path programFolder)
    : show_(show), control_(control), programFolder_(std::move(programFolder))
{
}

RoomSizeTexts RoomSizeModel::load() const
{
    return {singleText(control_.getRoomWidth()), singleText(control_.getRoomHeight()),
            singleText(control_.getRoomDepth())};
}

std::string& RoomSizeModel::pictureName(int32_t k)
{
    WallTextures& w = show_.extras.myClsWallImages;
    // Same order as kRoomSurfaces, which differs from the control's surface numbers. A number
    // outside 0..5 makes at() throw, so the other methods check it first.
    std::array<std::string*, 6> names{&w.ceiling, &w.rightWall, &w.leftWall, &w.backWall, &w.frontWall, &w.floor};
    return *names.at(static_cast<std::size_t>(k));
}

std::filesystem::path RoomSizeModel::previewPicture(int32_t k) const
{
    if (k < 0 || k > 5)
        return {};
    const std::string& name = const_cast<RoomSizeModel*>(this)->pictureName(k);
    if (name.empty())
        return {};
    const std::filesystem::path picture = resolveWallPicture(programFolder_, name);
    std::error_code ec;
    return !picture.empty() && std::filesystem::is_regular_file(picture, ec) ? picture : std::filesystem::path();
}

std::filesystem::path RoomSizeModel::textureFolder() const { return programFolder_ / "3dObjects" / "Wall Textures"; }

std::string RoomSizeModel::chooseWallPicture(int32_t k, const std::filesystem::path& chosen)
{
    if (k < 0 || k > 5)
        return kSelectWallFirst;
    if (chosen.empty())
        return {};
    std::error_code ec;
    // Both paths are resolved before comparing, so a detour through ".." is still recognised. The
    // parent must be the folder itself: a picture in a subfolder is refused, as only the bare name
    // is kept.
    const auto folder = std::filesystem::weakly_canonical(textureFolder(), ec);
    const auto parent = std::filesystem::weakly_canonical(chosen, ec).parent_path();
    if (ec || folder != parent || chosen.filename().empty())
        return kWallOutsideMessage;
    pictureName(k) = chosen.filename().string();
    return {};
}

void RoomSizeModel::ok(const RoomSizeTexts& texts, const std::function<void(float&, float&, float&)>& changeRoomSize)
{
    float height = sizeOf(texts.height), width = sizeOf(texts.width), depth = sizeOf(texts.depth);
    if (changeRoomSize)
        changeRoomSize(height, width, depth);
    show_.showChanged = true;
}

} // namespace brillor
