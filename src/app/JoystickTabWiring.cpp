/*
 * Joins the Joystick tab's model to the stage, the desk and the palette window, acting as the port
 * for both sides. Opening the tab prepares the wing and the wheels, builds the view if there is a
 * window for it, then opens the model with the palette and screen sizes. The model works without a
 * view: pointer moves and change notices are dropped while there is none.
 */
#include "JoystickTabWiring.h"

#include "engine/Context.h"
#include "engine/core/AppLog.h"
#include "engine/palettes/PaletteController.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/DeskController.h"
#include "engine/programmer/DeskSelection.h"
#include "ui/core/Twips.h"
#include "ui/core/WindowFactories.h"
#include "ui/palettes/JoystickTabView.h"
#include "ui/palettes/PaletteWindowView.h"
#include "ui/palettes/frmJoystick.h"
#include "ui/palettes/frmPalettes.h"
#include "ui/show/MouseCursor.h"

#include <QGuiApplication>
#include <QScreen>

namespace brillor {

namespace {
constexpr int32_t kWingJoystickNote = 28;
} // namespace

// services() runs while tab_ is being initialised and reads ctx_, peers_ and shapes_, so these
// must stay declared before tab_. The model also receives this object as its port at that moment,
// before view_ exists.
JoystickTabWiring::JoystickTabWiring(Context& ctx, PaletteController& palettes, PaletteWindowView& window,
                                     StageView& stage, DeskController& desk)
    : ctx_(ctx), palettes_(palettes), window_(window), stage_(stage), desk_(desk), peers_(ctx.playbackRegistry),
      shapes_(ctx, stage, desk), tab_(services())
{
}

JoystickTabWiring::~JoystickTabWiring()
{
    // The view refers to tab_, so it has to go before the members do. If the view has already been
    // destroyed elsewhere, the QPointer is null and the delete does nothing.
    delete view_.data();
}

JoystickServices JoystickTabWiring::services()
{
    JoystickServices s{ctx_.show, peers_, ctx_.playbackOperations, shapes_.model(), *this};
    s.programFolder = ctx_.programFolder;
    return s;
}

void JoystickTabWiring::movePointer(float x, float y)
{
    if (view_)
        view_->pad()->movePointer(x, y);
}

void JoystickTabWiring::hideMouse() { HideMouse(); }
void JoystickTabWiring::showMouse() { ShowMouse(); }
void JoystickTabWiring::tabChanged()
{
    if (view_)
        view_->followTab();
}

bool JoystickTabWiring::isSelected(int32_t fixture) const { return stage_.isSelected(fixture); }
void JoystickTabWiring::autoRecord() { desk_.autoRecord(); }
void JoystickTabWiring::releaseAllHighlight(int32_t except) { stage_.releaseAllHighlight(except); }

void JoystickTabWiring::highlightFixture(int32_t fixture)
{
    // The second argument is worked out before the call, so it tells whether any fixture was
    // highlighted before this one.
    stage_.icon(fixture).setHighlightMode(true, stage_.anyFixturesHiglighted());
}

std::string JoystickTabWiring::selectList() const { return stage_.returnFixtureSelectList(); }

// A shape's undo point shows on the window's "UNDO" button like a preset's.
void JoystickTabWiring::showUndoCount(int32_t count)
{
    palettes_.setUndoCount(count);
    // Raised after the count is set, so that listeners read the new value.
    palettes_.changed.raise();
}

void JoystickTabWiring::log(const std::string& text) { writeAppLog(ctx_.appLog(), text); }
void JoystickTabWiring::message(const std::string& text) { ctx_.prompter.message(text); }

bool JoystickTabWiring::shapeEditing() const
{
    const ShapeGeneratorModel& shapes = shapes_.model();
    // Either kind of drag counts as editing, resizing the shape or moving its centre.
    return shapes.sizingShape || shapes.movingCenter;
}

void JoystickTabWiring::openJoystickTab()
{
    // The wing's Joystick key lit, the encoder wheels away: the pad takes their room.
    palettes_.ports().wingLights->turnMidiDisplay(kWingJoystickNote);
    palettes_.ports().wheels->showEncoderWheels(false);
    palettes_.ports().wingLights->showActiveWheels("joystick");
    frmPalettes* window = window_.window();
    // Built once and kept for later openings; if the view has been destroyed since, the null
    // QPointer lets a new one be made. It is in place before tab_.open, so a tabChanged during
    // opening reaches it.
    if (window && !view_)
        view_ = new JoystickTabView(tab_, palettes_, *window);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, a width of 1280 pixels is converted instead.
    const int32_t screenWidth = pixelsToTwips(screen ? screen->size().width() : 1280);
    tab_.open(palettes_.width(), palettes_.height(), screenWidth);
}

void JoystickTabWiring::install(WindowFactories& windows)
{
    shapes_.install(windows);
    // The demo's moving head selected alone, then the tab shown.
    windows.add("palette-joystick", [this]() -> QWidget* {
        clickEmptyStage(stage_);
        // Guards icon 9: a show with 8 fixtures selects none, and the tab still opens.
        if (ctx_.show.fixtureCount >= 9)
            stage_.selectIcon(9, true);
        // Shown before the tab is clicked, because openJoystickTab makes a view only when the
        // window exists.
        frmPalettes* w = window_.showPalettes();
        palettes_.clickTab(PaletteTabButton::Joystick);
        return w->parentWidget();
    });
}

} // namespace brillor
