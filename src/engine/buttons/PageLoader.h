#pragma once
// The folders and files behind the button pages: a show's pages are the sub-folders of
// <program folder>/Sequences/<show>, sorted by name without regard to case; a page's
// buttons are its .ASQ, .ATO, .MUL and .ASC files (the extension in any case), numbered
// sequences first, then auto-pilots, multis and timelines, each kind by name. One listing
// of the folder serves the whole page.

#include "engine/buttons/PageButton.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace brillor {

class Prompter;

// Buttons a page can show.
inline constexpr std::size_t kMaxPageButtons = 300;

struct PageButtonFile {
    std::string name; // without the extension; "Intro.take" for Intro.take.ASQ
    ButtonKind kind = ButtonKind::Sequence;
    std::filesystem::path file;
};

struct PageListing {
    std::vector<PageButtonFile> buttons; // at most kMaxPageButtons, in number order
    std::size_t leftOut = 0;             // button files beyond the limit
};

class PageLoader {
public:
    // The kind a file's extension names; false for any other file.
    static bool kindOf(const std::filesystem::path& file, ButtonKind& kind);
    // The page folders of a show folder, by name; none when the folder cannot be listed.
    static std::vector<std::string> listPages(const std::filesystem::path& showFolder);
    // The buttons of a page folder, numbered.
    static PageListing listButtons(const std::filesystem::path& pageFolder);
    // The page tabs of a show: with no show loaded none; a show folder without pages first
    // gets "Page 1", holding copies of the files lying in the show folder.
    static std::vector<std::string> buildTabs(const std::filesystem::path& sequencesFolder, const std::string& show,
                                              Prompter& prompter);
};

// a < b by name without regard to case (A-Z), then exactly.
bool nameLess(const std::string& a, const std::string& b);

} // namespace brillor
