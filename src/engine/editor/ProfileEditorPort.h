#pragma once
// What the patch dialogs ask of the fixture profile editor: shown before a patch, "Patch
// Fixtures..." going through its "Load New Fixture", closed by the patch dialog, and bound
// to a patched type by "Edit Fixture Definition". The editor's window takes the patch
// dialogs' seat for it while it stands.

#include <memory>

namespace brillor {

class ClsFixture;

class ProfileEditorPort {
public:
    virtual ~ProfileEditorPort() = default;
    virtual void showEditor() = 0;
    virtual void loadNewFixture() = 0;
    virtual void unloadEditor() = 0;
    virtual void bindEditor(const std::shared_ptr<ClsFixture>& type) = 0;
};

} // namespace brillor
