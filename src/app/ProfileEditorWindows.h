#pragma once
// The fixture profile editor in the running program: one "Fixture Editor" window, opened by
// the Fixture menu's "Fixture Editor" and the desk's opener (the 3D view unloaded first),
// "Patch Fixtures..." going through it (the editor shown, then its "Load New Fixture", then
// the patch dialog), the patch dialog closing it, the stage's "Edit Fixture Definition"
// binding it to a patched type, the top bar's "Edit Fixture" ("profile-editor:edit") and
// "Create New Fixture Profile" ("profile-editor:new"), and the smoke names "profile-editor",
// "profile-editor:library" and "profile-editor:bound".

#include "ProfileEditorPort.h"

#include "engine/core/Subscription.h"
#include "ui/editor/ProfileEditorWindow.h"
#include "ui/programmer/PrefrencesMenu.h"

#include <QObject>
#include <memory>
#include <vector>

class QMainWindow;

namespace brillor {

class ClsFixture;
class Context;
class Light_Editor;
class PatchDialogs;
class PrefrencesMenu;
class WindowFactories;

class ProfileEditorWindows : public QObject, private ProfileEditorPort, private ProfileEditorShowPort {
public:
    ProfileEditorWindows(Context& ctx, QMainWindow& window, PatchDialogs& patch, PrefrencesMenu& advanced);
    ~ProfileEditorWindows() override;

    void install(WindowFactories& windows);

    // Shows the editor, made on first use (what the desk's "Patch Fixtures" opener shows).
    Light_Editor* show();
    // The open editor, null when unloaded.
    Light_Editor* editor() const;
    // "Patch Fixtures...": the editor, then its "Load New Fixture".
    void fixtureLoaderWizardClick();
    // Closes (unloads) the editor.
    void unload();
    // "Edit Fixture Definition": the editor shown and bound to the patched type.
    void bind(const std::shared_ptr<ClsFixture>& type);

private:
    // ProfileEditorPort: what the patch dialogs ask.
    void showEditor() override { show(); }
    void loadNewFixture() override { fixtureLoaderWizardClick(); }
    void unloadEditor() override { unload(); }
    void bindEditor(const std::shared_ptr<ClsFixture>& type) override { bind(type); }
    // ProfileEditorShowPort: the desk's openers.
    QWidget* showProfileEditor() override;

    Context& ctx_;
    QMainWindow& window_;
    PatchDialogs& patch_;
    PrefrencesMenu& advanced_;
    ProfileEditorWindow editor_;
    std::vector<Subscription> editorHeard_; // the editor's patch dialog commands
    Subscription patchSeat_;
    Subscription advancedSeat_;
};

} // namespace brillor
