#pragma once
// The Save Sequence Button dialog's rules: what it shows when it loads, the crossfade and
// its time boxes with their spinners, the motion fade, the channel roles kept, the button
// name, the save with its twelve steps, and what closing the dialog does.
//
// Everything acts on one playback, the target: the number the opener handed over when it
// is above 0, else the desk's current playback. The target's number is also the home
// playback stored in the file.

#include "engine/programmer/SequencePageService.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace brillor {

class PlaybackOperations;
class Prompter;
class ShowState;
class TopBarService;

// What the dialog's rules ask of its window and the program around it.
class SaveButtonWindowPort {
public:
    virtual ~SaveButtonWindowPort() = default;
    // Whether the main window is maximised.
    virtual bool mainWindowMaximised() const = 0;
    // Writes the show file without dialogs.
    virtual void saveConfiguration() = 0;
    // Writes or removes the preview picture for a sequence file (its path without
    // extension); answers an error text, empty when done.
    virtual std::string saveSequencePreview(const std::filesystem::path& base) = 0;
    // Hides the dialog (it stays loaded) once the name is accepted.
    virtual void hide() = 0;
};

struct SaveButtonServices {
    PlaybackOperations& playbacks;
    ShowState& show;
    Prompter& prompter;
    SequencePageService& pages;
    SaveButtonWindowPort& window;
    TopBarService* topBar = nullptr;
};

class SaveButtonController {
public:
    static constexpr const char* kNamePrompt = "Enter Sequence Button Name Here";
    // Sizes in twips.
    static constexpr int kWidth = 4860, kHeight = 7530, kWideWidth = 7290, kNarrowWidth = 4950;
    static constexpr int kFadeAdjustHeight = 2150;

    enum class StartMode { AutoStart = 0, Audio = 1, ManualStart = 2 };
    enum class Spinner { FadeInSeconds, FadeInHundredths, FadeOutSeconds, FadeOutHundredths };
    enum class SaveOutcome { Refused, Saved, Declined, Failed };

    struct RoleRow {
        std::string role;
        bool ticked = true;
    };

    explicit SaveButtonController(SaveButtonServices services) : s_(std::move(services)) {}

    // Set by the opener; kept across loads.
    int32_t playback = 0;
    bool FadeChangeMode = false;

    // Openers: the full dialog (which also ends an earlier fade-adjust use) and the page's
    // fade-adjust command.
    void openFull(int32_t forPlayback);
    // The fade-adjust opener names the button's playback, so its close writes that one.
    void openFadeAdjust(int32_t forPlayback);

    // The load steps; run each time the dialog is loaded.
    void load();
    int32_t target() const;

    // Crossfade box released with the left button.
    void setCrossFade(bool ticked);
    bool crossFade() const { return crossFade_; }
    bool useSequenceFadetime() const { return useSeqFadetime_; }
    // A time box changed (typed or set): the time change rule runs.
    void setFadeInText(const std::string& text);
    void setFadeOutText(const std::string& text);
    const std::string& fadeInText() const { return fadeIn_; }
    const std::string& fadeOutText() const { return fadeOut_; }
    void spin(Spinner spinner, bool up);

    void setMotionFade(bool ticked);
    bool motionFade() const { return motionFade_; }

    StartMode startMode = StartMode::AutoStart;
    int saveOption() const { return saveOption_; }
    // Ticks the role rows by the option (0 all, 1 pan/tilt, 2 all but pan/tilt).
    void chooseSaveOption(int option);
    const std::vector<RoleRow>& roleRows() const { return rows_; }
    // Refills the rows, all ticked: the distinct roles of the channels a playback owns.
    void fillChannelList();
    // A row ticked or unticked by hand: the roles handed to the save become the ticked rows.
    void tickRow(std::size_t index, bool ticked);
    const std::vector<std::string>& selectedRoles() const { return selectedRoles_; }
    void toggleAdvanced();
    bool widened() const { return widened_; }
    int widthTwips() const { return widened_ ? kWideWidth : kNarrowWidth; }

    // The name box.
    const std::string& nameText() const { return name_; }
    bool namePrompting() const { return namePrompt_; } // grey prompt text shown
    bool nameFromSequence() const { return nameFromSequence_; }
    // A click (key false) or key-down (key true) in the box.
    void touchName(bool key);
    void setNameText(const std::string& text) { name_ = text; }

    // The button name the save uses, and why a name cannot be used (empty when it can):
    // the sequence name rule, the same a rename applies.
    std::string buttonName() const;
    static std::string nameProblem(const std::string& name);

    // Save. Refused: the name cannot be a file, the dialog stays as it is. Otherwise the
    // dialog is to be hidden, and the later steps run only when the sequence was saved.
    SaveOutcome save();
    // The dialog closes (Cancel or the window's close) at the given height in twips.
    void close(int heightTwips);

private:
    void timeChangeRule();

    SaveButtonServices s_;
    bool crossFade_ = true, motionFade_ = false, useSeqFadetime_ = true;
    std::string fadeIn_ = "01.00", fadeOut_ = "01.00";
    int saveOption_ = 0;
    std::vector<RoleRow> rows_;
    std::vector<std::string> selectedRoles_;
    bool widened_ = false;
    std::string name_ = kNamePrompt;
    bool namePrompt_ = true;
    bool nameFromSequence_ = false;
    std::string currentSequenceName_;
};

} // namespace brillor
