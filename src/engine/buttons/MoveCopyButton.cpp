/*
 * Copies the files of one button into another page folder and, after a Yes, discards the
 * originals. moveOrCopy() finds a free name, copies under temporary names, renames these into
 * place and only then asks about the originals, so a failed copy returns with them untouched.
 * Afterwards the target page becomes the current one and the copy is handed to the placement.
 */
#include "engine/buttons/MoveCopyButton.h"

#include "engine/buttons/ButtonEditCommands.h"
#include "engine/buttons/ButtonPageModel.h"
#include "engine/buttons/NewButtonPlacement.h"
#include "engine/buttons/PageLoader.h"
#include "engine/buttons/PressContext.h"
#include "engine/core/BinaryIo.h"
#include "engine/core/Prompter.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace brillor {

MoveCopyButton::MoveCopyButton(PressContext& context, ButtonEditCommands& edit, NewButtonPlacement& placement)
    : c_(context), edit_(edit), placement_(placement)
{
}

std::vector<std::string> MoveCopyButton::pages() const { return PageLoader::listPages(c_.model.showFolder()); }

bool MoveCopyButton::moveOrCopy(const std::string& name, const std::string& fromPage, const std::string& toPage)
{
    ButtonPageModel& model = c_.model;
    const fs::path from = model.pageFolder(fromPage);
    const fs::path to = model.pageFolder(toPage);
    std::error_code ec;
    // The error_code form answers false for a folder that is missing or cannot be reached instead
    // of throwing, so the operator gets the message below.
    if (toPage.empty() || !fs::is_directory(to, ec)) {
        c_.prompter.message("Error in Move/copy Button: the page \"" + toPage + "\" does not exist");
        return false;
    }
    const std::vector<fs::path> files = ButtonEditCommands::buttonFiles(from, name);
    std::string newName = trimBlanks(name);
    if (!files.empty()) {
        // Within one page the button's own files hold the name, so such a copy always gets a
        // number. Counting starts at 2 and stops at the first free one: beside "Chase" and "Chase
        // 2" the copy becomes "Chase 3".
        if (from == to || !ButtonEditCommands::buttonFiles(to, newName).empty()) {
            int n = 2;
            while (!ButtonEditCommands::buttonFiles(to, newName + " " + std::to_string(n)).empty())
                ++n;
            newName += " " + std::to_string(n);
        }
        // Every file under a temporary name first; the copy becomes a button only whole.
        std::vector<std::pair<fs::path, fs::path>> copies;
        // Tries both names of each pair, since a file may stand under either. Errors are dropped
        // so that the clean-up neither throws nor replaces the error shown to the operator.
        auto removePartial = [&] {
            for (const auto& [temp, target] : copies) {
                std::error_code ignored;
                fs::remove(temp, ignored);
                fs::remove(target, ignored);
            }
        };
        for (const fs::path& f : files) {
            const fs::path target = to / (newName + f.extension().string());
            const fs::path temp = to / ("." + target.filename().string() + ".partial");
            fs::copy_file(f, temp, fs::copy_options::overwrite_existing, ec);
            // Noted before the error check, so that a half-written file of a failed copy is
            // removed too.
            copies.emplace_back(temp, target);
            if (ec) {
                removePartial();
                c_.prompter.message("Error in Move/copy Button: " + ec.message());
                return false;
            }
        }
        for (std::size_t i = 0; i < copies.size(); ++i) {
            fs::rename(copies[i].first, copies[i].second, ec);
            if (ec) {
                // Files already renamed go back to their temporary names before all are removed:
                // if the third of three fails, the first two are taken back.
                for (std::size_t j = 0; j < i; ++j) {
                    std::error_code ignored;
                    fs::rename(copies[j].second, copies[j].first, ignored);
                }
                removePartial();
                c_.prompter.message("Error in Move/copy Button: " + ec.message());
                return false;
            }
        }
        ButtonKind kind = ButtonKind::Sequence;
        PageLoader::kindOf(files.front(), kind);
        const char* question = kind == ButtonKind::Sequence ? "WOuld you like to DELETE the copy of the shortcut on this page"
                                                            : "Would you like to DELETE the copy of the shortcut on this page";
        if (c_.prompter.message(question, MessageButtons::YesNo, MessageIcon::Question) == MessageAnswer::Yes) {
            std::vector<fs::path> sources = files;
            // {A, B, C} becomes {B, C, A}. begin() + 1 is valid because files is not empty in this
            // branch.
            std::rotate(sources.begin(), sources.begin() + 1, sources.end()); // the button's own file last
            edit_.discard(sources);
        }
    }
    model.currentPage = toPage;
    model.loadPageButtons();
    placement_.saveNewButtonPosition(newName, true);
    model.refreshCurrentPage();
    placement_.setFlashButton();
    return true;
}

} // namespace brillor
