#include "ProfileEditorWindows.h"

#include "PatchDialogs.h"
#include "engine/Context.h"
#include "ui/core/WindowFactories.h"
#include "ui/editor/Light_Editor.h"
#include "ui/programmer/PrefrencesMenu.h"
#include "ui/show/ShowMenus.h"

#include <QAction>
#include <QString>

#include <algorithm>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace brillor {

ProfileEditorWindows::ProfileEditorWindows(Context& ctx, QMainWindow& window, PatchDialogs& patch,
                                           PrefrencesMenu& advanced)
    : ctx_(ctx), window_(window), patch_(patch), advanced_(advanced), editor_(ctx, window, patch)
{
    editorHeard_.push_back(editor_.openPatchDialog.subscribe([this] { patch_.openPatchDialog(); }));
    editorHeard_.push_back(editor_.unloadPatchDialog.subscribe([this] { patch_.unloadPatchDialog(); }));
}

ProfileEditorWindows::~ProfileEditorWindows() = default;

Light_Editor* ProfileEditorWindows::editor() const { return editor_.editor(); }

Light_Editor* ProfileEditorWindows::show()
{
    return qobject_cast<Light_Editor*>(advanced_.Fixture_Editor_Click());
}

QWidget* ProfileEditorWindows::showProfileEditor() { return editor_.open(); }

void ProfileEditorWindows::install(WindowFactories& windows)
{
    advancedSeat_ = advanced_.profileEditor.take(*this);
    patchSeat_ = patch_.profileEditor.take(*this);

    if (QMenu* fixture = showMenu(*window_.menuBar(), ShowMenu::Fixture)) {
        QAction* before = fixture->findChild<QAction*>(QStringLiteral("mnuDmxConfiguration"));
        auto* item = new QAction(QStringLiteral("Fixture Editor"), fixture);
        item->setObjectName(QStringLiteral("mnuFixtureEditor"));
        connect(item, &QAction::triggered, this, [this] { show(); });
        fixture->insertAction(before, item);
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
        editor->model().ranges().stepForward();
        editor->refresh();
        return editor;
    });
    // The library panel: a manufacturer picked and a profile clicked, ready to patch.
    windows.add("profile-editor:library", [this]() -> QWidget* {
        Light_Editor* editor = show();
        if (!editor)
            return nullptr;
        editor->pickManufacturer(QStringLiteral("Generic"));
        const auto& files = editor->model().library().files();
        const auto it = std::find(files.begin(), files.end(), "Generic Moving Head 16bit.FIX");
        if (it != files.end())
            editor->fileFixture_Click(static_cast<int>(it - files.begin()));
        return editor;
    });
    // The demo's moving head bound from its popup, "Edit Fixture Definition".
    windows.add("profile-editor:bound", [this]() -> QWidget* {
        const ShowState& show = ctx_.show;
        for (int32_t f = 1; f <= show.fixtureCount; ++f) {
            const int32_t type = show.fixtures[static_cast<std::size_t>(f)].fixtureType;
            if (type < 1 || type >= static_cast<int32_t>(show.fixtureTypes.size()))
                continue;
            const auto& cls = show.fixtureTypes[static_cast<std::size_t>(type)];
            if (!cls || cls->Name.find("Moving Head") == std::string::npos)
                continue;
            ctx_.mainState.selectedFixture = f;
            ctx_.mainState.selectedFixtureType = type;
            ctx_.desk.selectedFixtureStart = show.fixtures[static_cast<std::size_t>(f)].fixtureStartChannel;
            patch_.editFixtureDefinition();
            if (Light_Editor* editor = this->editor()) {
                editor->LoadLightGrid_Click(4);
                return editor;
            }
            return nullptr;
        }
        return nullptr;
    });
}

void ProfileEditorWindows::bind(const std::shared_ptr<ClsFixture>& type)
{
    if (Light_Editor* editor = show())
        editor->loadClass25IntoMe(type);
}

void ProfileEditorWindows::fixtureLoaderWizardClick()
{
    if (Light_Editor* editor = show())
        editor->loadNewFixture_Click();
}

void ProfileEditorWindows::unload() { editor_.close(); }

} // namespace brillor
