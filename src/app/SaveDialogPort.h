#pragma once

#include <filesystem>
#include <string>

namespace brillor {

// The Save Sequence Button dialog as the desk, its wing keys and the playbacks' saves
// reach it.
class SaveDialogPort {
public:
    virtual ~SaveDialogPort() = default;
    // Recomposes an existing button picture before an in-place save writes it away.
    virtual void refreshPreviewPicture(const std::filesystem::path& base) = 0;
    // The desk's Save Sequence, the dialog opening with the strip's "FADETIME Overide" box;
    // answers the box as the dialog leaves it.
    virtual bool saveFromDesk(bool fadetimeOverride) = 0;
    virtual bool saveDialogShown() const = 0;
    virtual void setSaveDialogName(const std::string& name) = 0;
    virtual void pressSaveDialogSave() = 0;
};

} // namespace brillor
