#pragma once
// The encoder wheels, the fine-adjust slider and the pop-up menus over the palette window:
// every window made gets its PaletteAdjustViews over the wheels, the slider, the presses and
// the menus, before its first tab is read, and its background's groups menu pops the main
// window's Groups menu. The wheels follow the open tab and the selection.

#include "engine/core/Subscription.h"
#include "engine/palettes/PaletteWindowPorts.h"
#include "engine/palettes/PresetPresses.h"

#include <QPointer>

#include <vector>

namespace brillor {

class EncoderWheels;
class GroupsMenuView;
class OffsetEditor;
class PaletteAdjustViews;
class PaletteController;
class PaletteMenus;
class PaletteWindowView;
class frmPalettes;

class PaletteWheelsView final : public PaletteWheelsPort {
public:
    PaletteWheelsView(PaletteController& model, PaletteWindowView& window, EncoderWheels& wheels, OffsetEditor& editor,
                      PresetPresses& presses, PaletteMenus& menus, GroupsMenuView& groupsView);
    // Its views go before the wheels they show.
    ~PaletteWheelsView() override;
    PaletteWheelsView(const PaletteWheelsView&) = delete;
    PaletteWheelsView& operator=(const PaletteWheelsView&) = delete;

    // The views of the loaded window, else null.
    PaletteAdjustViews* views() const;
    void popMenu(PaletteMenu menu, int32_t index);
    // The wing stepped the stage's selection: the wheels show the stepped fixture's values.
    void selectionStepped() { setWheelValuesFromValuemem(); }

    // PaletteWheelsPort.
    void hideOffsetEditor() override;
    void assignEncoderWheelChannels() override;
    void setWheelValuesFromValuemem() override;
    void showEncoderWheels(bool shown) override;

private:
    void fitWindow(frmPalettes& window);
    void syncViews();

    PaletteController& model_;
    EncoderWheels& wheels_;
    OffsetEditor& editor_;
    PresetPresses& presses_;
    PaletteMenus& menus_;
    GroupsMenuView& groupsView_;
    QPointer<PaletteAdjustViews> views_;
    // Every window made gets views of its own; one made again before the last one closed
    // leaves the older views with it, and they too must go before the wheels they show.
    std::vector<QPointer<PaletteAdjustViews>> madeViews_;
    // The windows' group menus, heard until this goes; a window may outlive it.
    std::vector<Subscription> heard_;
    Subscription windowMade_;
};

} // namespace brillor
