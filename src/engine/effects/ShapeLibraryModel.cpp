#include "ShapeLibraryModel.h"

#include "engine/core/FileHelpers.h"
#include "engine/core/FolderListing.h"
#include "engine/core/StoredPath.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <cctype>
#include <system_error>

namespace brillor {

namespace {
std::string lower(std::string text)
{
    for (char& ch : text)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

// "*.ash*": an extension that begins with ".ash" in any letter case.
bool listed(const std::filesystem::path& file)
{
    return lower(file.extension().string()).rfind(".ash", 0) == 0;
}

std::filesystem::path under(const std::filesystem::path& base, const char* stored, const char* fallback)
{
    std::filesystem::path found = resolveStoredPath(base, stored);
    return found.empty() ? base / fallback : found;
}
} // namespace

ShapePreview shapePointsPreview(const std::vector<ShapePoint>& points)
{
    ShapePreview preview;
    const int32_t n = static_cast<int32_t>(points.size());
    auto x = [&](int32_t i) { return 2550 - 10 * points[static_cast<std::size_t>(i - 1)].pan; };
    auto y = [&](int32_t i) { return 2550 - 10 * points[static_cast<std::size_t>(i - 1)].tilt; };
    preview.labels.reserve(static_cast<std::size_t>(n));
    for (int32_t i = 1; i <= n; ++i) {
        preview.labels.push_back({i, x(i), y(i) - 100});
        if (i < n)
            preview.lines.push_back({x(i), y(i), x(i + 1), y(i + 1)});
    }
    return preview;
}

std::filesystem::path ShapeLibraryModel::shapesFolder() const { return under(programFolder_, "Shapes", "Shapes"); }

std::filesystem::path ShapeLibraryModel::picturesFolder() const
{
    return under(programFolder_, "images\\Shapes", "images/Shapes");
}

std::filesystem::path ShapeLibraryModel::pictureOf(const std::string& entry) const
{
    return picturesFolder() / (std::filesystem::path(entry).stem().string() + ".bmp");
}

void ShapeLibraryModel::refresh()
{
    std::error_code ignored;
    std::filesystem::create_directories(shapesFolder(), ignored);
    std::filesystem::create_directories(picturesFolder(), ignored);
    entries.clear();
    const FolderListing listing = listFolder(shapesFolder());
    for (const std::filesystem::path& file : listing.files)
        if (listed(file))
            entries.push_back(file.filename().string());
    // The file list's order: by name without regard to case.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const std::string& a, const std::string& b) { return lower(a) < lower(b); });
    if (selected >= static_cast<int32_t>(entries.size()))
        selected = -1;
    changed.raise();
}

std::string ShapeLibraryModel::selectedEntry() const
{
    return selected >= 0 && selected < static_cast<int32_t>(entries.size()) ? entries[static_cast<std::size_t>(selected)]
                                                                             : std::string();
}

bool ShapeLibraryModel::readPreview(const std::filesystem::path& file)
{
    try {
        previewPoints = readShapeFile(file, false).points;
        preview = shapePointsPreview(previewPoints);
        return true;
    } catch (const std::exception& e) {
        previewPoints.clear();
        preview = {};
        log_.logError("Shape preview: " + file.filename().string() + ": " + e.what());
        return false;
    }
}

void ShapeLibraryModel::select(int32_t index)
{
    if (index < 0 || index >= static_cast<int32_t>(entries.size()))
        return;
    selected = index;
    const std::string& entry = entries[static_cast<std::size_t>(index)];
    if (std::filesystem::path(entry).extension() == ".ASH") {
        const std::filesystem::path file = resolveStoredPath(shapesFolder(), entry);
        if (!file.empty())
            readPreview(file);
    }
    changed.raise();
}

bool ShapeLibraryModel::checkIfDirecotoryWasCreated()
{
    refresh();
    // An empty library has no picture to miss.
    if (entries.empty())
        return true;
    select(0);
    return fileExists(pictureOf(entries.front()));
}

namespace {
// A picture file that already holds these bytes. Compared a block at a time: a whole copy
// of each picture, made and freed in a rebuild's loop, costs more than the comparison.
bool holdsAlready(const std::filesystem::path& file, std::string_view bytes)
{
    std::error_code unknown;
    const auto size = std::filesystem::file_size(file, unknown);
    if (unknown || size != bytes.size())
        return false;
    std::ifstream in(file, std::ios::binary);
    std::array<char, 16384> block;
    while (!bytes.empty()) {
        const std::size_t n = std::min(bytes.size(), block.size());
        if (!in.read(block.data(), static_cast<std::streamsize>(n)) || bytes.substr(0, n) != std::string_view(block.data(), n))
            return false;
        bytes.remove_prefix(n);
    }
    return true;
}
} // namespace

int32_t ShapeLibraryModel::updateShapePictures()
{
    refresh();
    int32_t written = 0;
    // The pictures are drawn from the shapes, and this rebuild draws them all again. A file
    // that already holds its drawing is left alone; the others are written whole through a
    // rename without a sync of their own, and the pictures' folder is made durable once,
    // after the last picture.
    AtomicFileBatch pictures(AtomicFileBatch::Files::Rebuildable);
    for (int32_t i = 0; i < static_cast<int32_t>(entries.size()); ++i) {
        const std::string entry = entries[static_cast<std::size_t>(i)];
        selected = i;
        if (std::filesystem::path(entry).extension() != ".ASH")
            continue;
        const std::filesystem::path file = resolveStoredPath(shapesFolder(), entry);
        if (file.empty() || !readPreview(file) || !render)
            continue;
        const std::filesystem::path picture = pictureOf(entry);
        const std::string drawn = render(preview);
        if (holdsAlready(picture, drawn)) {
            ++written; // a rebuild after one shape changed leaves the others' files alone
            continue;
        }
        const std::string error = pictures.write(picture, drawn);
        if (!error.empty()) {
            log_.logError("Shape picture: " + error);
            continue;
        }
        ++written;
    }
    if (const std::string error = pictures.finish(); !error.empty()) {
        // Not one picture is sure to outlive a power cut.
        log_.logError("Shape picture: " + error);
        written = 0;
    }
    changed.raise();
    return written;
}

void ShapeLibraryModel::ensureShapePreviews()
{
    if (!checkIfDirecotoryWasCreated())
        updateShapePictures();
}

} // namespace brillor
