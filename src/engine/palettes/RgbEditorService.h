#pragma once
// What the palette window asks of the RGB chase editor: apply a profile to the current
// playback, open a profile in the editor, and draw a profile's button picture. The effects'
// RgbEditorModel implements it.

#include <filesystem>
#include <string>

namespace brillor {

class RgbEditorService {
public:
    virtual ~RgbEditorService() = default;
    // Records an undo point, renders the profile's chase into the current playback's steps and
    // records an "RGB-fx" preset event named after the profile. Failures are thrown to the caller.
    virtual void executeRGBProfile(const std::filesystem::path& profile) = 0;
    // Reads a profile into the editor; an empty path asks for a file first. The editor reports
    // its own failures and keeps the colours it already holds.
    virtual void openRGBShortcut(const std::filesystem::path& profile) = 0;
    // Writes the editor's colour list as the button picture of `name`; unless `skipRefresh`, the
    // palette window then shows its rebuilt RGB tab.
    virtual void saveToFile(const std::string& name, bool skipRefresh) = 0;
};

} // namespace brillor
