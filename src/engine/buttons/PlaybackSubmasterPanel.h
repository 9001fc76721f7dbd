#pragma once
// The Playback Sub-Master Panel's model: one fader column per playback, built as the main
// window creates playback windows. A column's fader is its playback's dimmer; raising it
// from a stop starts the loaded sequence with a fade from the current output, bringing it
// to 0 stops a running playback; "GO!" plays (or steps) it in trigger mode 0; "Menu" opens
// the playback's own menu. The panel holds no playback state but the faders, their start
// states and which column is highlighted.

#include "engine/mainwindow/SubmasterFadersPort.h"
#include "engine/core/Notice.h"
#include "engine/mainwindow/SubmasterStrips.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace brillor {

class PlaybackOperations;
class PlaybackRegistry;

// Columns stand this far apart, in twips; the first built stands on the template's place.
inline constexpr int32_t kSubmasterColumnPitch = 750;

struct SubmasterColumn {
    int32_t playback = 0;
    std::string name;
    std::string numberText;
    int32_t fader = 100;
    std::string percentText = "100%";
    // Set once the fader started the playback, cleared once it stopped it.
    bool started = false;
    // Left edge from the template column's, in twips.
    int32_t offsetTwips = 0;
};

class PlaybackSubmasterPanel : public SubmasterStrips, public SubmasterFadersPort {
public:
    PlaybackSubmasterPanel(PlaybackRegistry& registry, PlaybackOperations& operations);

    // Every change of a column or of the highlight; the panel's window redraws.
    Notice<> changed;

    // A column for the playback; an existing one keeps its place and fader and takes the name.
    void loadAnotherFader(int32_t playBackNumber, const std::string& chaserName,
                          const std::string& chaserNumber) override;
    // The highlighted column; a playback without a column changes nothing.
    void showActivePlayback(int32_t playBackNumber);
    int32_t activePlayback() const { return active_; }

    // The fader's value changed: its label and the playback's dimmer.
    void VSlider1_Change(int32_t playBackNumber, int32_t value);
    // The operator (or DMX input) moved the fader: as a change, then start or stop.
    void VSlider1_Scroll(int32_t playBackNumber, int32_t value);
    void cmdGo_Click(int32_t playBackNumber);
    void cmdPlayPause_Click(int32_t playBackNumber);

    // The DMX input events: the fader of a column set to a percentage, as a move.
    int32_t submasterCount() const override;
    void setSubmaster(int32_t playBackNumber, double percent) override;

    const std::map<int32_t, SubmasterColumn>& columns() const { return columns_; }
    const SubmasterColumn* column(int32_t playBackNumber) const;

private:
    SubmasterColumn* find(int32_t playBackNumber);
    void notify()
    {
        changed.raise();
    }

    PlaybackRegistry& registry_;
    PlaybackOperations& ops_;
    std::map<int32_t, SubmasterColumn> columns_;
    int32_t lastBuilt_ = 0;
    int32_t active_ = 0;
};

} // namespace brillor
