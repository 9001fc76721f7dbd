#pragma once
// The one "Fixture Editor" window: made on first use and brought in front after; a closed
// editor is on its way out, so the next use makes a new one. The patch dialog beside it
// hears the editor's "open" and "unload" through this view's notices, whichever editor is up.

#include "engine/core/Notice.h"
#include "engine/core/Subscription.h"

#include <QPointer>

#include <vector>

class QWidget;

namespace brillor {

class Light_Editor;
class PatchDialogPort;
class ShowContext;

class ProfileEditorWindow {
public:
    // patch: what an update of the profile asks of the patch.
    ProfileEditorWindow(ShowContext& ctx, QWidget& parent, PatchDialogPort& patch);
    ~ProfileEditorWindow();
    ProfileEditorWindow(const ProfileEditorWindow&) = delete;
    ProfileEditorWindow& operator=(const ProfileEditorWindow&) = delete;

    Light_Editor* open();
    // Null when unloaded.
    Light_Editor* editor() const;
    // Closes (unloads) the editor.
    void close();

    Notice<> openPatchDialog;
    Notice<> unloadPatchDialog;

private:
    ShowContext& ctx_;
    QWidget& parent_;
    PatchDialogPort& patch_;
    QPointer<Light_Editor> editor_;
    std::vector<Subscription> heard_; // what the editor window tells
};

} // namespace brillor
