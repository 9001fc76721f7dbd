#pragma once
// "Playback Sub-Master Panel" over its model, made on first use where it was last hidden
// (its place stored each time it hides), redrawn as the model changes, shown above the
// others.

#include "engine/core/Subscription.h"

#include <QPointer>

#include <filesystem>

class QWidget;

namespace brillor {

class HotKeyFilter;
class PlaybackSubmasterPanel;
class Submaster;

class PlaybackSubmastersWindow {
public:
    // placementStore: where its place is stored (none: it is not).
    PlaybackSubmastersWindow(PlaybackSubmasterPanel& panel, QWidget& main, HotKeyFilter& keys,
                             std::filesystem::path placementStore);
    ~PlaybackSubmastersWindow();
    PlaybackSubmastersWindow(const PlaybackSubmastersWindow&) = delete;
    PlaybackSubmastersWindow& operator=(const PlaybackSubmastersWindow&) = delete;

    Submaster* open();
    Submaster* window() const;

private:
    PlaybackSubmasterPanel& panel_;
    QWidget& main_;
    HotKeyFilter& keys_;
    std::filesystem::path placementStore_;
    QPointer<Submaster> window_;
    Subscription changed_, hidden_;
};

} // namespace brillor
