#pragma once
// The one "Fixture Editor" window: made on first use and brought in front after; a closed
// editor is on its way out, so the next use makes a new one. It opens from the Fixture
// menu's "Fixture Editor" and the Advanced menu's opener (the 3D view unloaded first), and
// answers the patch dialogs while it stands: shown before a patch, "Patch Fixtures..."
// going through its "Load New Fixture", closed by the patch dialog, bound to a patched type.
// The patch dialog beside it hears the editor's "open" and "unload" through this view's
// notices, whichever editor is up. Smoke names: "profile-editor", "profile-editor:library",
// "profile-editor:edit" (the top bar's "Edit Fixture") and "profile-editor:new" (its
// "Create New Fixture Profile").

#include "engine/core/Notice.h"
#include "engine/core/Seat.h"
#include "engine/core/Subscription.h"
#include "engine/editor/ProfileEditorPort.h"
#include "ui/programmer/PrefrencesMenu.h"

#include <QPointer>

#include <memory>
#include <vector>

class QAction;
class QMenuBar;
class QWidget;

namespace brillor {

class ClsFixture;
class Light_Editor;
class PatchDialogPort;
class ShowContext;
class WindowFactories;

class ProfileEditorWindow final : private ProfileEditorPort, private ProfileEditorShowPort {
public:
    // patch: what an update of the profile asks of the patch; advanced: the menu whose opener
    // shows the editor; patchSeat: where the patch dialogs ask for the editor.
    ProfileEditorWindow(ShowContext& ctx, QWidget& parent, PatchDialogPort& patch, PrefrencesMenu& advanced,
                        Seat<ProfileEditorPort>& patchSeat);
    ~ProfileEditorWindow() override;
    ProfileEditorWindow(const ProfileEditorWindow&) = delete;
    ProfileEditorWindow& operator=(const ProfileEditorWindow&) = delete;

    // "Fixture Editor" on the menu bar's Fixture menu, before "DMX Channel Configuration",
    // and the smoke names.
    void install(QMenuBar& menuBar, WindowFactories& windows);

    // Shown through the Advanced menu's opener, made on first use.
    Light_Editor* show();
    // Null when unloaded.
    Light_Editor* editor() const;
    // Closes (unloads) the editor.
    void close();

    Notice<> openPatchDialog;
    Notice<> unloadPatchDialog;

private:
    // The editor made or brought in front.
    Light_Editor* open();
    QWidget* showProfileEditor() override;
    void showEditor() override { show(); }
    void loadNewFixture() override;
    void unloadEditor() override { close(); }
    void bindEditor(const std::shared_ptr<ClsFixture>& type) override;

    ShowContext& ctx_;
    QWidget& parent_;
    PatchDialogPort& patch_;
    PrefrencesMenu& advanced_;
    QPointer<Light_Editor> editor_;
    QPointer<QAction> menuEntry_; // goes with this, not with the menu bar
    std::vector<Subscription> heard_; // what the editor window tells
    Subscription advancedSeat_;
    Subscription patchSeat_;
};

} // namespace brillor
