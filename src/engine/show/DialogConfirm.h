#pragma once
// The small "Are You Sure?" window shared by three commands. Its OK button acts by the
// exact text of its question, so the three question texts are its command codes: a
// question that is none of them makes OK do nothing and leaves the window open.

#include "engine/show/ShowContext.h"
#include "engine/show/ShowHooks.h"
#include "engine/show/ShowManager.h"

#include <array>
#include <cstdint>
#include <string>

namespace brillor {

class DialogConfirm {
public:
    static constexpr const char* kNewShowQuestion =
        "Are you sure you want to Clear Loaded Configuration/Show and Start a New Configuration/Show?";
    static constexpr const char* kClearPlaybackQuestion =
        "Are you sure you want to clear Loaded Sequence and Release Current Playback?";
    static constexpr const char* kStrobeResetQuestion =
        "Are you sure you want to reset both Intensity and Rate Minimums to 0";

    DialogConfirm(ShowContext& context, ShowHooks& hooks, ShowManager& shows);

    // The window's state for its view.
    std::string caption = "Are You Sure?";
    std::string Dialoglabel; // the question
    bool visible = false;

    // Openers: the new-show command (clearall_Click), the programming window's
    // clear-sequence command and its strobe-minimum reset.
    void clearall_Click();
    void openForClearPlayback();
    void openForStrobeReset();

    void OKButton_Click();
    void CancelButton_Click() { visible = false; }

    // A table of 512 Longs that the window offers and nothing uses (index 1..512).
    int32_t ChaserValues(int index) const { return chaserValues_.at(static_cast<std::size_t>(index)); }
    void setChaserValues(int index, int32_t value) { chaserValues_.at(static_cast<std::size_t>(index)) = value; }

private:
    void open(std::string caption, std::string question);

    ShowContext& ctx_;
    ShowHooks& hooks_;
    ShowManager& shows_;
    std::array<int32_t, 513> chaserValues_{};
};

} // namespace brillor
