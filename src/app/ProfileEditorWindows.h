#pragma once
// The fixture profile editor in the running program: its window over the show, seated in
// the patch dialogs and the Advanced menu, its "open" and "unload" reaching the patch
// dialog, and the smoke name "profile-editor:bound" (the demo's moving head bound from its
// popup's "Edit Fixture Definition").

#include "engine/core/Subscription.h"
#include "ui/editor/ProfileEditorWindow.h"

#include <vector>

class QMainWindow;

namespace brillor {

class Context;
class Light_Editor;
class PatchDialogs;
class PrefrencesMenu;
class WindowFactories;

class ProfileEditorWindows {
public:
    ProfileEditorWindows(Context& ctx, QMainWindow& window, PatchDialogs& patch, PrefrencesMenu& advanced);

    void install(WindowFactories& windows);

    // Shows the editor, made on first use (what the desk's "Patch Fixtures" opener shows).
    Light_Editor* show() { return editor_.show(); }
    // The open editor, null when unloaded.
    Light_Editor* editor() const { return editor_.editor(); }

private:
    Context& ctx_;
    QMainWindow& window_;
    PatchDialogs& patch_;
    ProfileEditorWindow editor_;
    std::vector<Subscription> editorHeard_; // the editor's patch dialog commands
};

} // namespace brillor
