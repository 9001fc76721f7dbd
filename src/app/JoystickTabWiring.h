#pragma once
// The palette window's Joystick tab in the running program: its model over the show, the
// playbacks, the stage's selection and highlight and the desk's auto-record; the view made
// in the palette window when the tab first opens; the output tick's icon refresh; shape
// events and the wizard's speed into the shape controls, which drive the movement shape
// generator. Smoke name "palette-joystick".

#include "engine/mainwindow/RegistryPlaybackPeers.h"
#include "engine/palettes/JoystickTab.h"
#include "ShapeGeneratorWiring.h"
#include "ui/palettes/JoystickTabView.h"

#include <QPointer>

#include <functional>

namespace brillor {

class Context;
class DeskController;
class PaletteController;
class PaletteWindowWiring;
class StageView;
class WindowFactories;

class JoystickTabWiring {
public:
    JoystickTabWiring(Context& ctx, PaletteController& palettes, PaletteWindowWiring& window, StageView& stage,
                      DeskController& desk);
    ~JoystickTabWiring();

    void install(WindowFactories& windows);
    JoystickTab& model() { return tab_; }
    // The view while the palette window has shown the tab, else null.
    JoystickTabView* view() const { return view_; }
    ShapeGeneratorWiring& shapes() { return shapes_; }

private:
    JoystickServices services();
    void opened();
    void sync();

    Context& ctx_;
    PaletteController& palettes_;
    PaletteWindowWiring& window_;
    StageView& stage_;
    DeskController& desk_;
    RegistryPlaybackPeers peers_;
    ShapeGeneratorWiring shapes_;
    JoystickTab tab_;
    QPointer<JoystickTabView> view_;
    std::function<void()> windowChanged_;
};

} // namespace brillor
