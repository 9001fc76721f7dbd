#pragma once
// The one-line name dialog: renames a fixture, or the sequence file behind a playback's
// shortcut button. The opener chooses what it edits; OK applies it by those rules.

#include <string>

namespace brillor {

class ShowContext;

inline constexpr const char* kRenameSequenceMode = "iamgoingtorenameasequenceonplayback";
inline constexpr const char* kUniqueFixtureNameMessage =
    "Each fixture must have a unique name, Please try different name, name already taken.";

// The windows that show a fixture's name or the sequence buttons.
class RenameTargets {
public:
    virtual ~RenameTargets() = default;
    // Fixture j now bears name: its stage icon and its fixture list entry show it.
    virtual void fixtureRenamed(int fixture, const std::string& name) = 0;
    // The fixture properties window shows the alias when it is visible.
    virtual void fixtureAliasChanged(const std::string& name) = 0;
    // Reloads the shortcut buttons of every playback window.
    virtual void refreshShortcuts() = 0;
};

class NameDialogModel {
public:
    // A typed name the files cannot store as it is (characters Windows-1252 lacks, for a
    // sequence anything its name rule refuses) is refused with a message and the dialog
    // stays open.
    enum class Result { Close, StayOpen };

    std::string caption = "Change Fixture Name";
    std::string prompt = "Please enter new name for fixture";
    std::string text; // the text box
    // What the dialog edits: kRenameSequenceMode, or the fixture's current name.
    std::string dialogEditMode;
    int dialogEditIndex = 0;
    // The sequence file (sub-folder and file under Sequences) a sequence rename starts from.
    std::string originalName;

    // "Rename Fixture" on the selected fixture (its first channel): false when no
    // fixture is selected there.
    bool openFixtureRename(const ShowContext& ctx, int selectedFixtureStart);
    // "Rename Sequence File"; sequence is empty when the button carries none.
    void openSequenceRename(const std::string& sequence);

    // OK or Enter in the text box.
    Result ok(ShowContext& ctx, RenameTargets& targets);

    bool renamingSequence() const { return dialogEditMode == kRenameSequenceMode; }

private:
    Result okFixture(ShowContext& ctx, RenameTargets& targets);
    Result okSequence(ShowContext& ctx, RenameTargets& targets);
};

} // namespace brillor
