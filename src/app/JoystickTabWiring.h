#pragma once
// The palette window's Joystick tab in the running program: its model over the show, the
// playbacks, the stage's selection and highlight and the desk's auto-record; the view made
// in the palette window when the tab first opens; the output tick's icon refresh; shape
// events and the wizard's speed into the shape controls, which drive the movement shape
// generator. Smoke name "palette-joystick".

#include "engine/mainwindow/RegistryPlaybackPeers.h"
#include "engine/palettes/JoystickTab.h"
#include "engine/palettes/PaletteWindowPorts.h"
#include "ShapeGeneratorWiring.h"
#include "ui/palettes/JoystickTabView.h"

#include <QPointer>

#include <functional>

namespace brillor {

class Context;
class DeskController;
class PaletteController;
class PaletteWindowView;
class StageView;
class WindowFactories;

class JoystickTabWiring final : public JoystickTabPort, public JoystickPort {
public:
    JoystickTabWiring(Context& ctx, PaletteController& palettes, PaletteWindowView& window, StageView& stage,
                      DeskController& desk);
    ~JoystickTabWiring() override;

    void install(WindowFactories& windows);
    JoystickTab& model() { return tab_; }
    // The view while the palette window has shown the tab, else null.
    JoystickTabView* view() const { return view_; }
    ShapeGeneratorWiring& shapes() { return shapes_; }
    // JoystickTabPort.
    void openJoystickTab() override;
    void joystickFollow(bool loadTheIcons) override { tab_.follow(loadTheIcons); }
    void setShapeSpeed(int32_t speed) override { tab_.shapes.setShapeSpeed(speed); }
    void loadShapeDataFromPreset(const clsEvent& event) override { tab_.shapes.loadShapeDataFromPreset(event); }
    void setShapeStepRange(int32_t first, int32_t last) override { shapes_.model().setStepRange(first, last); }
    bool shapeEditing() const override;
    // JoystickPort: the stage, the desk, the window's undo button, the log and the prompter.
    bool isSelected(int32_t fixture) const override;
    void autoRecord() override;
    void releaseAllHighlight(int32_t except) override;
    void highlightFixture(int32_t fixture) override;
    std::string selectList() const override;
    void showUndoCount(int32_t count) override;
    void log(const std::string& text) override;
    void message(const std::string& text) override;
    // The pad's pointer (through the view while it is shown), and the view told of a change.
    void movePointer(float x, float y) override;
    void hideMouse() override;
    void showMouse() override;
    void tabChanged() override;

private:
    JoystickServices services();

    Context& ctx_;
    PaletteController& palettes_;
    PaletteWindowView& window_;
    StageView& stage_;
    DeskController& desk_;
    RegistryPlaybackPeers peers_;
    ShapeGeneratorWiring shapes_;
    JoystickTab tab_;
    QPointer<JoystickTabView> view_;
};

} // namespace brillor
