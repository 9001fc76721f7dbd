#pragma once
// The fixture profile editor ("Fixture Editor") as a model: the channel grid (one row per
// channel, the role in column 1), the role vocabulary and custom names, the channel count
// and name boxes, the commands that start a profile, the fixture kind with its angles and
// icon, and the value-range editor of the opened row. The window is a view over it.
//
// The grid's role column is the context's EditorProfile::fields.roleNames, which the profile
// writer and the patch dialog read: a role pick changes the grid only, never the working
// profile's roles. Range, angle, kind and icon edits reach the working profile at once.

#include "engine/core/ProfileLoader.h"
#include "engine/editor/FixtureLibrary.h"
#include "engine/editor/ProfileLifecycle.h"
#include "engine/editor/ProfileTestOutput.h"
#include "engine/editor/RangeEditor.h"
#include "engine/show/ShowContext.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace brillor {

// Answers the test output whether the profile is still its patched type (the lifecycle knows).
class LightEditorModel : private ProfileBindingPort {
public:
    static constexpr const char* kCustomChannelName = "Custom Channel Name";
    static constexpr const char* kCustomNamePrompt = "Enter Custom Channel Name";
    static constexpr int32_t kWindowWidth = 14145;
    static constexpr int32_t kNarrowWidth = 9975; // the library panel hidden
    static constexpr int32_t kWindowHeight = 9375;

    enum class AngleBox { Beam, Pan, Tilt };

    explicit LightEditorModel(ShowContext& ctx);

    // The role drop-down's 60 entries: "Custom Channel Name" first, then the role words.
    static std::span<const char* const> roleVocabulary();

    // The window loaded: 32 empty rows labelled "Channel: n:", every box empty (the count
    // and name boxes locked), "Select Fixture Type", the window's own picture, editing off,
    // range 2 current. The working profile is left as it is.
    void windowLoaded();

    // --- Grid ---
    int rowCount() const { return static_cast<int>(editor_.fields.roleNames.size()); }
    std::string rowLabel(int row) const;
    const std::string& role(int row) const { return editor_.fields.roleNames.at(static_cast<std::size_t>(row)); }
    int currentRow() const { return currentRow_; }
    // A row clicked: the role drop-down and the range editor over it, range 1 of channel
    // index row + 2 shown. A row outside the grid does nothing.
    void openRow(int row);
    // The grid scrolled, or the count or name box took the focus: the drop-down and the
    // range editor hide.
    void hideRowEditors();
    // An entry of the role drop-down picked.
    void pickRole(const std::string& entry);
    void customNameClicked();
    void customNameKeyUp(const std::string& text, int32_t keyCode);

    // --- Count and name boxes ---
    void channelCountChanged(const std::string& text);
    void nameChanged(const std::string& text) { editor_.fields.name = text; }
    const std::string& channelCountText() const { return editor_.fields.channelCount; }
    const std::string& nameText() const { return editor_.fields.name; }

    // --- Commands ---
    void New_fixture();                      // "Create New Fixture Profile" of File
    void Edit_Fixture_Click();               // "Edit Fixture"
    void clkCreateNewFixtureProfile_Click(); // the menu bar's, which narrows the window
    ProfileLoadResult loadNewFixture();      // "Load New Fixture": the caller opens the patch dialog
    ProfileLoadResult editfixture(const std::filesystem::path& file);
    ProfileLoadResult loadFixtureSub(const std::filesystem::path& file);
    bool saveFixture();                      // "Save Fixture"

    // --- Kind, angles, icon ---
    const std::string& fixtureTypeCaption() const { return editor_.fields.fixtureTypeCaption; }
    void pickFixtureKind(const std::string& kind);
    std::string& angleText(AngleBox box);
    // Keys in an angle box with the box's text at that moment; answer the text it shows after.
    const std::string& angleKeyDown(AngleBox box, int32_t keyCode, const std::string& text);
    const std::string& angleKeyUp(AngleBox box, int32_t keyCode, const std::string& text);
    // "Change Icon" answered with a file, or cancelled (nothing changes).
    void changeIcon(const std::optional<std::string>& chosen);
    const std::filesystem::path& iconFile() const { return editor_.iconFile; }

    RangeEditor& ranges() { return ranges_; }
    EditorProfile& editor() { return editor_; }
    ProfileTestOutput& testOutput() { return test_; }
    FixtureLibrary& library() { return library_; }
    ProfileLifecycle& lifecycle() { return lifecycle_; }

    bool boxesLocked = true;
    bool roleDropDownVisible = false;
    std::string roleDropDownCaption;
    bool rangeEditorVisible = false;
    bool customNameVisible = false;
    std::string customNameText = kCustomNamePrompt;
    int32_t windowWidth = kWindowWidth;
    bool countBoxFocus = false; // the count box is to take the focus

private:
    bool boundToPatchedType() const override;
    void afterLoad(const ProfileLoadResult& result);
    void storeAngle(AngleBox box);

    ShowContext& ctx_;
    EditorProfile& editor_;
    RangeEditor ranges_;
    ProfileTestOutput test_;
    FixtureLibrary library_;
    ProfileLifecycle lifecycle_;
    bool loadLabels_ = true;
    int currentRow_ = -1;
};

} // namespace brillor
