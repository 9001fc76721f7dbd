#include "EffectsTools.h"

#include "engine/Context.h"
#include "engine/core/AppLog.h"
#include "engine/core/Prompter.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/HotKeys.h"
#include "ui/core/FormOnTop.h"
#include "ui/core/FormPosition.h"
#include "ui/core/Twips.h"
#include "ui/core/WindowFactories.h"
#include "ui/effects/FogControllerView.h"
#include "ui/effects/frmFogControl.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/programmer/HotKeyFilter.h"
#include "ui/show/ShowMenus.h"
#include "ui/show/WidgetUserModeControls.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>

#include <algorithm>

namespace brillor {

EffectsTools::EffectsTools(Context& ctx, StageView& stage)
    : ctx_(ctx), playbacks_(ctx.playbackRegistry), stage_(stage), strobe_(ctx.show, playbacks_, *this),
      fogOutput_(ctx.show, *this)
{
}

bool EffectsTools::isFixtureSelected(int32_t fixture) const { return stage_.isSelected(fixture); }

void EffectsTools::pressFogKey()
{
    if (fog_)
        fog_->pressFog();
    refreshFogWindow();
}

void EffectsTools::releaseFogKey()
{
    if (fog_)
        fog_->releaseFogButton();
    refreshFogWindow();
}

void EffectsTools::hitFog() { fogOutput_.hit(fog_->fogValue(), fog_->fanValue()); }

void EffectsTools::releaseFog() { fogOutput_.release(); }

void EffectsTools::reportError(const std::string& text) { writeAppLog(ctx_.appLog(), "Error in hitFog: " + text); }

void EffectsTools::logError(std::string_view text) { writeAppLog(ctx_.appLog(), "hitFog: " + std::string(text)); }

EffectsTools::~EffectsTools()
{
    if (fogWindow_)
        delete fogWindow_->parentWidget();
}

void EffectsTools::start()
{
    strobe_.settings = readStrobeSettings(ctx_.settings);
    strobe_.recomputeChaseState();
    fogOutput_.redimFoggers(ctx_.show.channelCount);
    fog_ = std::make_unique<FogController>(ctx_.settings, static_cast<FogMachinePort&>(*this));
    started_ = true;
    ensureFogWindow();
}

void EffectsTools::unload()
{
    // A run that never started leaves zel.ini as it found it.
    if (!started_)
        return;
    started_ = false;
    writeStrobeSettings(ctx_.settings, strobe_.settings);
    if (fogWindow_ && !placementStore_.empty())
        saveRestoreFormPosition(*fogWindow_->parentWidget(), QStringLiteral("SET"), {}, placementStore_);
}

void EffectsTools::installFogWindow(frmPlayBackManager& mainWindow, WindowFactories& windows, HotKeyFilter& keys,
                                    WidgetUserModeControls& userMode, std::function<int32_t()> strobeTopTwips,
                                    std::filesystem::path placementStore)
{
    mainWindow_ = &mainWindow;
    placementStore_ = std::move(placementStore);
    keys_ = &keys;
    strobeTopTwips_ = std::move(strobeTopTwips);
    windows.add("fog", [this]() -> QWidget* { return openFogControl(); });
    windows.add("fog-control", [this]() -> QWidget* { return openFogControl(); });
    // Tools > "Fog Control" opens it too.
    fogEntry_ = fillToolsEntry(mainWindow, "mnuFogControl", [this] {
        // The window opens all the same, so its settings can be made ahead of the patch. The
        // reason is told once while it holds: again only after a machine came and went.
        if (!openFogControl())
            return;
        if (fogOutput_.anyMachine()) {
            noMachineTold_ = false;
        } else if (!noMachineTold_) {
            noMachineTold_ = true;
            ctx_.prompter.message(kNoFogMachine, MessageButtons::Ok, MessageIcon::Information, "Fog Control");
        }
    });
    QObject::connect(&userMode, &WidgetUserModeControls::lockChanged, &mainWindow, [this](bool enable) {
        fogLocked_ = !enable;
        if (fogWindow_)
            fogWindow_->fogController1->lockControl(fogLocked_);
    });
}

frmFogControl* EffectsTools::ensureFogWindow()
{
    if (!fog_ || !mainWindow_)
        return nullptr;
    if (!fogWindow_) {
        fogWindow_ = new frmFogControl(*fog_);
        fogWindow_->fogController1->lockControl(fogLocked_);
        QMdiSubWindow* frame = mainWindow_->mdiArea()->addSubWindow(fogWindow_, Qt::FramelessWindowHint);
        frame->hide();
        // The stored place is kept under the window's own name.
        frame->setObjectName(QStringLiteral("frmFogControl"));
        fogWindow_->setObjectName(QStringLiteral("fogControlView"));
        const QScreen* screen = mainWindow_->screen();
        const QSize screenPx = screen ? screen->size() : QSize(1280, 1024);
        const QRect twips = frmFogControl::placement(
            QSize(pixelsToTwips(screenPx.width()), pixelsToTwips(screenPx.height())),
            strobeTopTwips_ ? strobeTopTwips_() : 0);
        frame->setGeometry(twipsToPixels(twips.x()), twipsToPixels(twips.y()), twipsToPixels(twips.width()),
                           twipsToPixels(twips.height()));
        keys_->watch(*frame);
    }
    return fogWindow_;
}

frmFogControl* EffectsTools::openFogControl()
{
    if (!ensureFogWindow())
        return nullptr;
    ctx_.settings.markWindowOpened("frmFogControl");
    QWidget* frame = fogWindow_->parentWidget();
    // The line below the Fixture List can lie at or past the bottom of the work area (the
    // list sits low when the stage leaves it no room): the window then comes up as far down
    // as it still shows whole.
    const QSize area = mainWindow_->mdiArea()->viewport()->size();
    if (area.height() > 0 && frame->geometry().bottom() >= area.height())
        frame->move(frame->x(), std::max(0, area.height() - frame->height()));
    frame->show();
    frame->raise();
    setFormOnTop(*frame, formOnTop);
    return fogWindow_;
}

frmFogControl* EffectsTools::fogWindow() { return fogWindow_; }

void EffectsTools::hideFogWindow()
{
    if (fogWindow_)
        fogWindow_->parentWidget()->hide();
}

void EffectsTools::refreshFogWindow()
{
    if (fogWindow_)
        fogWindow_->fogController1->refresh();
}

} // namespace brillor
