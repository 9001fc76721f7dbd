/*
 * Lists the manufacturer folders and the profile files of one folder, and turns a clicked row into
 * a path to read. windowLoaded starts with the library root, and pickManufacturer switches to
 * another folder. The folder shown, its file list and the selected index belong together, so
 * listFiles replaces all three at once. Clicking and patching both go through selectedPath, which
 * looks at the disk again each time.
 */
#include "engine/editor/FixtureLibrary.h"

#include "engine/core/StoredPath.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace brillor {

namespace fs = std::filesystem;

namespace {

std::string lower(std::string text)
{
    // The unsigned char parameter keeps bytes above 127 from reaching tolower as negative values,
    // which is undefined.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Names in the order the folder lists show them: alphabetical without regard to case.
void sortNames(std::vector<std::string>& names)
{
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string la = lower(a), lb = lower(b);
        // Names that differ only in case fall back to an exact comparison, so their order does not
        // depend on the disk's.
        return la != lb ? la < lb : a < b;
    });
}

// The pattern "*.fix*": an extension that begins with ".fix", in any case.
bool isProfileName(const fs::path& file)
{
    const std::string ext = lower(file.extension().string());
    // Searching backwards from position 0 tests only the start, so ".FIX" and ".fixture" both
    // match.
    return ext.rfind(".fix", 0) == 0;
}

} // namespace

FixtureLibrary::FixtureLibrary(fs::path programFolder) : programFolder_(std::move(programFolder)) {}

fs::path FixtureLibrary::root() const { return resolveStoredPath(programFolder_, "Fixtures"); }

void FixtureLibrary::windowLoaded()
{
    manufacturers_.clear();
    caption = kButtonCaption;
    logo.clear();
    loadEnabled = true;
    loadColour = kLoadColour;
    const fs::path library = root();
    std::error_code ec;
    if (!library.empty() && fs::is_directory(library, ec)) {
        for (const auto& entry : fs::directory_iterator(library, ec)) {
            const std::string name = entry.path().filename().string();
            // Entries are resolved again by name, and one that resolves to nothing is left out.
            const fs::path inside = resolveStoredPath(library, name);
            if (!inside.empty() && fs::is_directory(inside, ec))
                manufacturers_.push_back(name);
        }
    }
    sortNames(manufacturers_);
    listFiles(library);
}

void FixtureLibrary::listFiles(const fs::path& folder)
{
    folder_ = folder;
    files_.clear();
    // Reset before the early return, since an old index would point into a different list.
    selected = -1;
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec))
        return;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.is_regular_file(ec) && isProfileName(entry.path()))
            files_.push_back(entry.path().filename().string());
    }
    sortNames(files_);
}

void FixtureLibrary::pickManufacturer(const std::string& name)
{
    // Caption and logo change even when the folder turns out to be unusable; the list and the
    // button then stay as they were.
    caption = name;
    const fs::path library = root();
    const fs::path folder = name.empty() || library.empty() ? fs::path{} : resolveStoredPath(library, name);
    std::error_code ec;
    const fs::path picture = folder.empty() ? fs::path{} : resolveStoredPath(library, name + "/" + kLogoFile);
    logo = !picture.empty() && fs::is_regular_file(picture, ec) ? picture : fs::path{};
    // A folder gone, or one that leads outside the library: the list keeps its folder.
    if (folder.empty() || !fs::is_directory(folder, ec))
        return;
    listFiles(folder);
    // listFiles has dropped the selection, so the button stays off until a file is clicked.
    loadEnabled = false;
    loadColour = kRed;
}

fs::path FixtureLibrary::selectedPath() const
{
    if (selected < 0 || selected >= static_cast<int>(files_.size()) || folder_.empty())
        return {};
    const fs::path file = resolveStoredPath(folder_, files_[static_cast<std::size_t>(selected)]);
    std::error_code ec;
    if (file.empty() || !fs::is_regular_file(file, ec))
        return {};
    // The file itself must lie in the library too (a link inside a manufacturer folder).
    const fs::path library = root();
    // The operands run left to right, so ec is tested after fs::relative has set it.
    if (library.empty() || resolveStoredPath(library, fs::relative(file, library, ec).generic_string()).empty() || ec)
        return {};
    return file;
}

fs::path FixtureLibrary::clickFile(int index)
{
    // An index outside the list counts as no selection, which turns the button off and red below.
    selected = index >= 0 && index < static_cast<int>(files_.size()) ? index : -1;
    const fs::path file = selectedPath();
    if (file.empty() && selected >= 0)
        return {}; // gone since it was listed: the click does nothing
    loadEnabled = selected >= 0;
    loadColour = loadEnabled ? kGreen : kRed;
    return file;
}

fs::path FixtureLibrary::fileToPatch() const { return selectedPath(); }

} // namespace brillor
