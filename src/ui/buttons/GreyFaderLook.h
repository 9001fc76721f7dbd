#pragma once
// A master fader shows its value as its back colour: the grey RGB(a, a, a), a = value x 2.5
// (0 black, 100 nearly white), on the page's group faders and the Group Submaster panel's.

#include "engine/buttons/GroupSubmasterPanelModel.h"
#include "ui/core/StyleSheetIfChanged.h"

#include <QSlider>
#include <QString>

namespace brillor {

inline QString greyFaderStyle(int32_t value)
{
    const int a = GroupSubmasterPanelModel::grey(value);
    return QStringLiteral("QSlider { background: rgb(%1,%1,%1); }").arg(a);
}

inline void showValueAsGrey(QSlider* fader, int32_t value)
{
    setStyleSheetIfChanged(fader, greyFaderStyle(value));
}

} // namespace brillor
