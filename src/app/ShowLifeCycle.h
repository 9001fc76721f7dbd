#pragma once
// The show's life cycle in the running program: the main window's File, Fixture and Help
// menus (the top bar carries the same commands), the "Are You Sure?" window of New Show and
// of the desk's Clear, the name dialog that renames the selected fixture or a sequence
// file, what a rename reaches (the stage tile, the Fixture List row, the fixture properties), a patch's save of the show, and the smoke name "confirm".

#include "ClearQuestionView.h"

#include <functional>
#include <memory>
#include <string>

namespace brillor {

class Context;
class DeskController;
class DialogConfirm;
class DialogConfirmWindow;
class PatchWindowsOnDesk;
struct SelectionCommands;
class ShowManager;
class StageView;
class WindowFactories;
class frmPlayBackManager;

struct ShowLifeCycleParts {
    Context& context;
    frmPlayBackManager& window;
    WindowFactories& windows;
    ShowManager& shows;
    DialogConfirm& confirm;
    DeskController& desk;
    PatchWindowsOnDesk& patchWindows;
    SelectionCommands& selection;
    // The stage's tiles, which show the fixtures' names.
    StageView& stage;
    std::function<void()> closeProgram; // every way out: the quit questions, then the end
};

class ShowLifeCycle final : public ClearQuestionView {
public:
    explicit ShowLifeCycle(ShowLifeCycleParts parts);
    ~ShowLifeCycle();
    ShowLifeCycle(const ShowLifeCycle&) = delete;
    ShowLifeCycle& operator=(const ShowLifeCycle&) = delete;

    // The "Are You Sure?" window (owned by the main window).
    DialogConfirmWindow* confirmWindow();
    void refreshClearQuestion() override;
    // "Rename Sequence File" on a shortcut's entry: the name dialog on that file.
    void openSequenceRename(const std::string& entry);
    // "Rename Fixture" (the Fixture menu, the fixture popup, the fixture properties window):
    // the name dialog on the fixture selected on the desk; false when none is selected.
    bool openFixtureRename();

private:
    struct Parts;
    std::unique_ptr<Parts> p_;
};

} // namespace brillor
