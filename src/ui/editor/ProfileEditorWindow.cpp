/*
 * Keeps at most one current fixture editor and lets the menus, the patch dialogs and the named
 * window openers reach it. Requests go through show(), which runs the Advanced menu's opener; that
 * comes back through showProfileEditor() to open(), where the editor is made or brought forward.
 * The editor's notices are passed on through this object's own, so listeners needn't subscribe
 * again when a new editor replaces a closed one.
 */
#include "ui/editor/ProfileEditorWindow.h"

#include "engine/show/ShowContext.h"
#include "ui/core/KeepOnScreen.h"
#include "ui/core/WindowFactories.h"
#include "ui/editor/Light_Editor.h"
#include "ui/show/ShowMenus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace brillor {

ProfileEditorWindow::ProfileEditorWindow(ShowContext& ctx, QWidget& parent, PatchDialogPort& patch,
                                         PrefrencesMenu& advanced, Seat<ProfileEditorPort>& patchSeat)
    : ctx_(ctx), parent_(parent), patch_(patch), advanced_(advanced)
{
    // Both ports are private bases, so only code inside the class can hand itself to the seats.
    advancedSeat_ = advanced_.profileEditor.take(*this);
    patchSeat_ = patchSeat.take(*this);
}

ProfileEditorWindow::~ProfileEditorWindow()
{
    // The action's handler captures this object, so the entry must not outlive it. Both pointers
    // are QPointers: whatever a Qt parent has already deleted reads as null here, and deleting
    // null does nothing.
    delete menuEntry_.data();
    delete editor_.data();
}

Light_Editor* ProfileEditorWindow::editor() const { return editor_; }

Light_Editor* ProfileEditorWindow::open()
{
    if (!editor_) {
        editor_ = new Light_Editor(ctx_, &parent_);
        editor_->setAttribute(Qt::WA_DeleteOnClose);
        // Drops the subscriptions to the former editor before those to the new one are added.
        heard_.clear();
        heard_.push_back(editor_->openPatchDialog.subscribe([this] { openPatchDialog.raise(); }));
        heard_.push_back(editor_->unloadPatchDialog.subscribe([this] { unloadPatchDialog.raise(); }));
        // The port belongs to the editor's own model, so each new editor has to be given it again.
        editor_->model().lifecycle().port = &patch_;
        // With WA_DeleteOnClose Qt deletes the window later, from the event loop, so the QPointer
        // alone would still point at the closing editor for a while. Clearing it on the notice
        // makes the next open() build a new one, and the comparison leaves a different editor
        // untouched.
        heard_.push_back(editor_->closed.subscribe([this, closing = editor_.data()] {
            if (editor_ == closing)
                editor_ = nullptr;
        }));
    }
    openInFront(*editor_);
    return editor_;
}

QWidget* ProfileEditorWindow::showProfileEditor() { return open(); }

// Gives null when the opener returns no editor, so callers check the result before using it.
Light_Editor* ProfileEditorWindow::show() { return qobject_cast<Light_Editor*>(advanced_.Fixture_Editor_Click()); }

void ProfileEditorWindow::close()
{
    if (editor_)
        editor_->close();
}

void ProfileEditorWindow::loadNewFixture()
{
    if (Light_Editor* editor = show())
        editor->loadNewFixture_Click();
}

// The editor shown, then bound to the patched type itself, not a copy.
void ProfileEditorWindow::bindEditor(const std::shared_ptr<ClsFixture>& type)
{
    if (Light_Editor* editor = show())
        editor->loadClass25IntoMe(type);
}

void ProfileEditorWindow::install(QMenuBar& menuBar, WindowFactories& windows)
{
    if (QMenu* fixture = showMenu(menuBar, ShowMenu::Fixture)) {
        // When the entry isn't found, before is null and insertAction() appends at the end of the
        // menu.
        QAction* before = fixture->findChild<QAction*>(QStringLiteral("mnuDmxConfiguration"));
        menuEntry_ = new QAction(QStringLiteral("Fixture Editor"), fixture);
        menuEntry_->setObjectName(QStringLiteral("mnuFixtureEditor"));
        QObject::connect(menuEntry_, &QAction::triggered, [this] { show(); });
        fixture->insertAction(before, menuEntry_);
    }

    // The top bar's patch menu: the editor shown, then its own "Edit Fixture" or its menu
    // bar's "Create New Fixture Profile".
    windows.add("profile-editor:edit", [this]() -> QWidget* {
        Light_Editor* editor = show();
        if (editor)
            editor->Edit_Fixture_Click();
        return editor;
    });
    windows.add("profile-editor:new", [this]() -> QWidget* {
        Light_Editor* editor = show();
        if (editor)
            editor->clkCreateNewFixtureProfile_Click();
        return editor;
    });
    // The library's moving head, its colour wheel open on "Red".
    windows.add("profile-editor", [this]() -> QWidget* {
        Light_Editor* editor = show();
        if (!editor)
            return nullptr;
        editor->editfixture(ctx_.programFolder / "Fixtures" / "Generic" / "Generic Moving Head 16bit.FIX");
        editor->LoadLightGrid_Click(4);
        // This steps the model directly, past the window, so the refresh() after it is needed to
        // show the new range.
        editor->model().ranges().stepForward();
        editor->refresh();
        return editor;
    });
    // The library panel: a manufacturer picked and a profile clicked, ready to patch.
    windows.add("profile-editor:library", [this]() -> QWidget* {
        Light_Editor* editor = show();
        if (!editor)
            return nullptr;
        // The manufacturer goes first, because the file list searched next is read from the
        // library after that pick.
        editor->pickManufacturer(QStringLiteral("Generic"));
        const auto& files = editor->model().library().files();
        const auto it = std::find(files.begin(), files.end(), "Generic Moving Head 16bit.FIX");
        // The click takes a position in the list: a name found third gives index 2. If the name is
        // absent nothing is clicked, and the editor is still returned.
        if (it != files.end())
            editor->fileFixture_Click(static_cast<int>(it - files.begin()));
        return editor;
    });
}

} // namespace brillor
