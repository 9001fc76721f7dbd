#pragma once
// Places a widget by a rectangle given in twips, as the windows' layouts are written; returns
// the widget, so a layout line can create, place and keep it in one go.

#include "ui/core/Twips.h"

#include <QWidget>

#include <cstdint>

namespace brillor {

template <class W> W* placedInTwips(W* widget, int32_t left, int32_t top, int32_t width, int32_t height)
{
    widget->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
    return widget;
}

} // namespace brillor
