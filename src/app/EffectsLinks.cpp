#include "EffectsLinks.h"

#include "EffectsTools.h"
#include "StageWindows.h"

#include "engine/buttons/ButtonPages.h"
#include "engine/buttons/SchedulerService.h"
#include "ui/core/Twips.h"
#include "ui/show/MainWindowShowHooks.h"

#include <QWidget>

namespace brillor {

EffectsLinks::EffectsLinks(EffectsLinksParts parts) : p_(std::make_unique<EffectsLinksParts>(std::move(parts)))
{
    EffectsLinksParts& p = *p_;
    // The fog window's top edge: the line 100 twips below the Fixture List.
    p.effects.installFogWindow(p.window, p.windows, *p.keyFilter, p.userModeControls, [&p]() -> int32_t {
        QWidget* fixtureList = p.stageWindows->fixtureListFrame();
        if (!fixtureList)
            return 0;
        const QRect r = fixtureList->geometry();
        return pixelsToTwips(r.y() + r.height()) + 100;
    }, p.placementStore);
    // Strobe all and its end go into a schedule being recorded, as button presses do.
    strobeRecorded_ = p.effects.strobe().eventForSchedule.subscribe([&p](std::string_view file, std::string_view type) {
        p.buttonPages.presses.port.scheduler().recordEvent(std::string(file), std::string(type));
    });
}

EffectsLinks::~EffectsLinks() = default;

} // namespace brillor
