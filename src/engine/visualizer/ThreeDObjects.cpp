/*
 * Keeps the show's object list and the objects of the 3D view in step under one numbering: place k
 * in the list, from 0, is object k + 1 in the view. Inserting checks the model's path and the
 * scales, adds the object to the view and writes it to the list once the view has accepted it.
 * Deleting empties the view of the list's objects, erases the picked entry and has the scene build
 * load the remainder, which closes the gap in the numbers. The preview stays outside the list
 * under its own fixed number.
 */
#include "engine/visualizer/ThreeDObjects.h"

#include "engine/core/VbNumbers.h"
#include "engine/visualizer/SceneBuild.h"

#include <cmath>
#include <system_error>

namespace brillor {

namespace {

// The leading number of a text, 0 when there is none or it is out of every range.
double leadingOrZero(const std::string& text)
{
    try {
        const double v = leadingNumber(text);
        return std::isfinite(v) ? v : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

bool scaleInRange(double v) { return v > 0 && v < 1000; }

} // namespace

std::string scaleBoxText(const std::string& text)
{
    return scaleInRange(leadingOrZero(text)) ? text : std::string("0");
}

std::optional<std::string> objectModelPath(const std::filesystem::path& programFolder,
                                           const std::filesystem::path& model)
{
    std::error_code ec;
    // Both paths are brought to canonical form before they are compared, so ".." parts and links
    // are resolved first; the weak form also accepts a path whose last parts do not exist.
    const std::filesystem::path root = std::filesystem::weakly_canonical(programFolder / "3dObjects", ec);
    if (ec)
        return std::nullopt;
    const std::filesystem::path full = std::filesystem::weakly_canonical(model, ec);
    if (ec)
        return std::nullopt;
    const std::filesystem::path rel = full.lexically_relative(root);
    // "." is the folder itself, a leading ".." lies outside it, and an empty result means that no
    // relative path exists, as between two drives.
    if (rel.empty() || rel == "." || *rel.begin() == "..")
        return std::nullopt;
    // Joined with backslashes on any platform: props/cube.3ds under the folder is stored as
    // "\3dObjects\props\cube.3ds".
    std::string stored = "\\3dObjects";
    for (const auto& part : rel)
        stored += "\\" + part.string();
    return stored;
}

std::array<float, 3> colourParts(int32_t rgb)
{
    // Example: 0x00FF8000 gives red 0, green 128 / 255 = 0.502 and blue 1.
    const auto c = static_cast<uint32_t>(rgb);
    return {static_cast<float>(c & 0xFF) / 255.0f, static_cast<float>((c >> 8) & 0xFF) / 255.0f,
            static_cast<float>((c >> 16) & 0xFF) / 255.0f};
}

ThreeDObjects::ThreeDObjects(ShowState& show, OrvixVisualizer& control, SceneBuild& build,
                             std::filesystem::path programFolder)
    : show_(show), control_(control), build_(build), programFolder_(std::move(programFolder))
{
}

void ThreeDObjects::markPickedObject(int32_t m)
{
    const auto& list = show_.extras.objectList;
    for (std::size_t k = 0; k < list.size(); ++k) {
        const auto a = static_cast<int32_t>(k + 1);
        if (a == m) {
            control_.setObjectColor(a, 1, 0, 0);
        } else {
            const auto c = colourParts(list[k].ObjectColor);
            control_.setObjectColor(a, c[0], c[1], c[2]);
        }
    }
}

void ThreeDObjects::removePreview()
{
    control_.removeObject(kPreviewObject);
    control_.refresh();
}

void ThreeDObjects::showPreview(const std::filesystem::path& model)
{
    removePreview();
    control_.addObject(0, 0, 0, 0, 0, 0, 40, 40, 40, 1, 0, 0, model, std::to_string(kPreviewObject), kPreviewObject,
                       true);
}

std::string ThreeDObjects::insertCurrentObject(const std::filesystem::path& model, int32_t colour,
                                               const std::array<std::string, 3>& scaleTexts)
{
    removePreview();
    if (model.empty())
        return {};
    const std::optional<std::string> rel = objectModelPath(programFolder_, model);
    if (!rel)
        return kModelOutsideMessage;
    std::array<float, 3> scales{};
    for (std::size_t k = 0; k < 3; ++k) {
        const double v = leadingOrZero(scaleTexts[k]);
        if (!scaleInRange(v))
            return kScaleRefusedMessage;
        scales[k] = static_cast<float>(v);
    }
    // The number the object will have once it is appended, so nothing may change the list between
    // here and the push_back.
    const auto number = static_cast<int32_t>(show_.extras.objectList.size() + 1);
    const auto c = colourParts(colour);
    // The scale divides: 100 passes 33.3 to the control and 200 passes 16.65. The range check
    // above keeps zero out of the divisor.
    const std::string result =
        control_.addObject(0, 0, 0, 0, 0, 0, 3330 / scales[0], 3330 / scales[1], 3330 / scales[2], c[0], c[1], c[2],
                           resolveObjectModel(programFolder_, *rel), "object" + std::to_string(number), number, true);
    control_.refresh();
    if (result != kAddObjectSuccess)
        return result;
    ThreeDObject o;
    o.fileNamePath = *rel;
    o.objectAlias = *rel;
    o.ObjectColor = colour;
    o.ScaleX = scales[0];
    o.ScaleY = scales[1];
    o.Scalez = scales[2];
    show_.extras.objectList.push_back(o);
    return {};
}

std::string ThreeDObjects::deleteQuestion() const
{
    return "Are you sure you would like to delete object " + std::to_string(editedObject);
}

void ThreeDObjects::deletePickedObject()
{
    if (editedObject > 0) {
        // Must run before editedObject is cleared, since it reads the pick from there.
        refreshObjectCollection();
        editedObject = 0;
    }
    control_.refresh();
}

void ThreeDObjects::refreshObjectCollection()
{
    auto& list = show_.extras.objectList;
    // Counted before the erase, because the view still holds the deleted object under the old
    // numbering and its highest number has to be removed too.
    const auto count = static_cast<int32_t>(list.size());
    for (int32_t i = 1; i <= count; ++i)
        control_.removeObject(i);
    // A pick from before the list was replaced may name a place it no longer has.
    if (editedObject >= 1 && editedObject <= count)
        list.erase(list.begin() + (editedObject - 1));
    build_.loadSceneObjects();
    statusWindow.raise(false);
}

} // namespace brillor
