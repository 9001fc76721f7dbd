#pragma once
// Where the profile editor's working profile comes from and goes to, beyond files: binding
// the editor to a fixture type patched in the show ("Edit Fixture Definition"), which it
// then edits in place, writing the grid's roles, the count and the name back through the
// patch dialog ("Update Loaded Fixture Profile"), the menu entries that binding shows and
// hides, and the window's unload with its question.
//
// The binding lasts while the window is loaded: the unload releases it after its question,
// so a window opened later never edits a patched type it does not show.

#include "engine/show/ShowContext.h"

#include <memory>

namespace brillor {

class LightEditorModel;
class ProfileTestOutput;

// The patch dialog as the update reaches it.
class PatchDialogPort {
public:
    virtual ~PatchDialogPort() = default;
    // The dialog loaded but not shown, its fixture count "0", its OK run: it asks whether to
    // only update the patched type of the editor's name.
    virtual void updatePresentProfile() = 0;
    // The stage reloads every fixture icon from its type's icon path.
    virtual void refreshIcons() = 0;
};

// Which of the switchable menu entries are shown.
struct EditorMenus {
    bool file = true;             // "File" (hidden: a patched type was bound)
    bool createNewProfile = true; // the menu bar's "Create New Fixture Profile"
    bool loadPatchNew = true;     // "Load/Patch New Fixture"
    bool saveToFile = false;      // "Save Profile to FILE"
};

class ProfileLifecycle {
public:
    static constexpr const char* kLoadFirst = "Please load fixture profile first, then click update profile. Only same "
                                              "name fixtures profiles will be updated.";
    static constexpr const char* kUpdateQuestion = "Would you like to Update Current Profile?";
    static constexpr const char* kBindError = "Error Loading Fixture Profile from Class:";

    ProfileLifecycle(ShowContext& ctx, LightEditorModel& model, ProfileTestOutput& test);

    // Unset: the update only sets showChanged.
    PatchDialogPort* port = nullptr;

    // The window loaded: the menus as they start.
    void windowLoaded();
    // "Edit Fixture Definition": the editor works on the patched type itself.
    void loadClass25IntoMe(const std::shared_ptr<ClsFixture>& type);
    // "Update Loaded Fixture Profile".
    void upadteprofileclick();
    // The window unloads: asks about the update while a patched type was bound, clears a
    // running test output, releases the binding.
    void unload();

    // The working profile is still the patched type bound.
    bool bound() const;
    const EditorMenus& menus() const { return menus_; }

private:
    ShowContext& ctx_;
    LightEditorModel& model_;
    ProfileTestOutput& test_;
    EditorMenus menus_;
    std::weak_ptr<ClsFixture> boundType_;
};

} // namespace brillor
