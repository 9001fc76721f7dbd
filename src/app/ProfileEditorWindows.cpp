/*
 * Sets up the fixture profile editor, passes its requests to open or unload the patch dialog on to
 * the patch dialogs, and registers a named window that opens the editor on a sample fixture. That
 * window takes the path of the popup command: it selects a fixture, runs the edit command and
 * returns the editor that is open afterwards.
 */
#include "ProfileEditorWindows.h"

#include "PatchDialogs.h"
#include "engine/Context.h"
#include "ui/core/WindowFactories.h"
#include "ui/editor/Light_Editor.h"

#include <QMainWindow>
#include <QMenuBar>

namespace brillor {

ProfileEditorWindows::ProfileEditorWindows(Context& ctx, QMainWindow& window, PatchDialogs& patch,
                                           PrefrencesMenu& advanced)
    : ctx_(ctx), window_(window), patch_(patch), editor_(ctx, window, patch, advanced, patch.profileEditor)
{
    // The handlers capture this, so the subscriptions are kept as a field; declared after the
    // editor, they are destroyed before it.
    editorHeard_.push_back(editor_.openPatchDialog.subscribe([this] { patch_.openPatchDialog(); }));
    editorHeard_.push_back(editor_.unloadPatchDialog.subscribe([this] { patch_.unloadPatchDialog(); }));
}

void ProfileEditorWindows::install(WindowFactories& windows)
{
    editor_.install(*window_.menuBar(), windows);
    // The demo's moving head bound from its popup, "Edit Fixture Definition".
    windows.add("profile-editor:bound", [this]() -> QWidget* {
        const ShowState& show = ctx_.show;
        // Fixtures are numbered from 1, so the count itself is the last valid index.
        for (int32_t f = 1; f <= show.fixtureCount; ++f) {
            const int32_t type = show.fixtures[static_cast<std::size_t>(f)].fixtureType;
            // Type 0 and numbers past the table are skipped: with 3 entries in the table, only
            // types 1 and 2 pass.
            if (type < 1 || type >= static_cast<int32_t>(show.fixtureTypes.size()))
                continue;
            const auto& cls = show.fixtureTypes[static_cast<std::size_t>(type)];
            if (!cls || cls->Name.find("Moving Head") == std::string::npos)
                continue;
            // The selection and start channel are set before the edit command, which is given no
            // fixture of its own.
            ctx_.mainState.selectedFixture = f;
            ctx_.mainState.selectedFixtureType = type;
            ctx_.desk.selectedFixtureStart = show.fixtures[static_cast<std::size_t>(f)].fixtureStartChannel;
            patch_.editFixtureDefinition();
            // The first matching fixture settles the result: if no editor is open after the
            // command, the answer is null and no further fixture is tried.
            if (Light_Editor* editor = this->editor()) {
                editor->LoadLightGrid_Click(4);
                return editor;
            }
            return nullptr;
        }
        return nullptr;
    });
}

} // namespace brillor
