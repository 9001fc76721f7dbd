#pragma once
// A page's pageSetting.ini, read once and written at most once: button places ("x" holds
// the Top, "y" the Left, twips), each button's group, the groups' rectangles and faders,
// and the page's press mode. A page without the file reads the defaults.

#include "engine/buttons/ButtonGroup.h"
#include "engine/core/IniBatch.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace brillor {

// Groups a page shows at most.
inline constexpr int32_t kMaxPageGroups = 10;

struct ButtonPlace {
    float top = 0, left = 0;
};

class PageSettingsFile {
public:
    explicit PageSettingsFile(const std::filesystem::path& pageFolder);

    static std::filesystem::path fileOf(const std::filesystem::path& pageFolder)
    {
        return pageFolder / "pageSetting.ini";
    }

    // The stored place, none when both values are 0 (one of them 0 is a place).
    std::optional<ButtonPlace> readButtonPosition(const std::string& buttonName) const;
    void savePosition(const std::string& buttonName, ButtonPlace place, int32_t group);
    // The stored group; 0 for none, a missing key or a value of 0 or less.
    int32_t buttonGroup(const std::string& buttonName) const;
    void setButtonGroup(const std::string& buttonName, int32_t group);
    // Groups 1 up to 10, ending at the first section whose rectangle adds up to 0 or less.
    std::vector<ButtonGroup> groups() const;
    // [group] "SubMaster": the group fader's Dimmer level, 100 when missing.
    int32_t subMaster(int32_t group) const;
    // [ReleaseorStack] "value": "Default", "Release" or "Stack"; "Default Mode" when missing.
    std::string pressMode() const;
    void setPressMode(const std::string& mode) { ini_.set("ReleaseorStack", "value", mode); }
    // [button] "bump": a bump button plays while it is held.
    bool bump(const std::string& buttonName) const;
    void setBump(const std::string& buttonName, bool on) { ini_.set(buttonName, "bump", on ? "True" : "False"); }
    // Forgets the button: its place, group, bump flag and any other key.
    void removeButton(const std::string& buttonName) { ini_.eraseSection(buttonName); }
    // The renamed button keeps its place, group, bump flag and any other key under the new
    // name, and the old name keeps none: a new button of the old name is a new button.
    void renameButton(const std::string& oldName, const std::string& newName)
    {
        ini_.renameSection(oldName, newName);
    }

    // The file's keys themselves, for the group records' edits.
    IniBatch& ini() { return ini_; }

    bool changed() const { return ini_.changed(); }
    bool save() { return ini_.save(); }

private:
    float number(const std::string& section, const char* key, const char* defaultValue) const;

    IniBatch ini_;
};

} // namespace brillor
