/*
 * Reads a show's page folders and a page's button files from disk and puts them in the order the
 * pages number them. buildTabs stands on listPages: it creates the show folder and a first page
 * where there are none, then lists the folder again. Nothing is kept between calls, so each
 * listing shows the disk as it is at that moment.
 */
#include "engine/buttons/PageLoader.h"

#include "engine/core/FileHelpers.h"
#include "engine/core/TextHelpers.h"
#include "engine/show/SequenceName.h"

#include <algorithm>
#include <system_error>

namespace brillor {

namespace fs = std::filesystem;

namespace {
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
} // namespace

// Names that differ only in case fall through to the exact comparison, so "Intro" and "intro" get
// a fixed order ("I" sorts before "i") and only identical names count as equal.
bool nameLess(const std::string& a, const std::string& b)
{
    const auto cmp = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                                  [](char x, char y) { return lower(x) < lower(y); });
    if (cmp || equalsIgnoringCase(a, b) == false)
        return cmp;
    return a < b;
}

// kind is written only on a match; on false it keeps the caller's value.
bool PageLoader::kindOf(const fs::path& file, ButtonKind& kind)
{
    const std::string ext = file.extension().string();
    struct Entry {
        const char* ext;
        ButtonKind kind;
    };
    static constexpr Entry kinds[] = {{".asq", ButtonKind::Sequence},
                                      {".ato", ButtonKind::AutoPilot},
                                      {".mul", ButtonKind::Multi},
                                      {".asc", ButtonKind::Timeline}};
    for (const Entry& e : kinds)
        if (equalsIgnoringCase(ext, e.ext)) {
            kind = e.kind;
            return true;
        }
    return false;
}

std::vector<std::string> PageLoader::listPages(const fs::path& showFolder)
{
    std::vector<std::string> pages;
    std::error_code ec;
    // A folder that cannot be opened, or an error while moving on, ends the loop and keeps what
    // was read so far.
    for (fs::directory_iterator it(showFolder, ec), end; !ec && it != end; it.increment(ec)) {
        // Its own error code: an entry whose type cannot be read is passed over without ending the
        // loop through ec.
        std::error_code dirEc;
        if (it->is_directory(dirEc))
            pages.push_back(it->path().filename().string());
    }
    std::sort(pages.begin(), pages.end(), nameLess);
    return pages;
}

PageListing PageLoader::listButtons(const fs::path& pageFolder)
{
    std::vector<PageButtonFile> all;
    std::error_code ec;
    for (fs::directory_iterator it(pageFolder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc))
            continue;
        PageButtonFile b;
        if (!kindOf(it->path(), b.kind))
            continue;
        b.file = it->path();
        b.name = it->path().stem().string();
        all.push_back(std::move(b));
    }
    std::sort(all.begin(), all.end(), [](const PageButtonFile& a, const PageButtonFile& b) {
        // Kinds sort by enumerator value, so reordering ButtonKind would renumber the buttons.
        if (a.kind != b.kind)
            return a.kind < b.kind;
        return nameLess(a.name, b.name);
    });
    PageListing listing;
    // Cut after sorting, so the files left out are the last in number order: of 310 files the last
    // 10 go and leftOut is 10.
    if (all.size() > kMaxPageButtons) {
        listing.leftOut = all.size() - kMaxPageButtons;
        all.resize(kMaxPageButtons);
    }
    listing.buttons = std::move(all);
    return listing;
}

std::vector<std::string> PageLoader::buildTabs(const fs::path& sequencesFolder, const std::string& show,
                                               Prompter& prompter)
{
    // No show loaded, or a name that cannot be a folder of the Sequences folder: no pages.
    if (trimControlChars(show).empty() || !sequenceNameProblem(show).empty())
        return {};
    const fs::path showFolder = sequencesFolder / show;
    std::error_code ec;
    if (!isDirectory(showFolder) && !fs::create_directories(showFolder, ec))
        return {};
    std::vector<std::string> pages = listPages(showFolder);
    if (!pages.empty())
        return pages;
    // create_directory also returns false, with no error set, when the folder already exists; only
    // a real error gives up here.
    if (!fs::create_directory(showFolder / "Page 1", ec) && ec)
        return {};
    copyFolderFiles(showFolder, showFolder / "Page 1", prompter);
    return listPages(showFolder);
}

} // namespace brillor
