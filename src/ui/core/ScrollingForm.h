#pragma once
// clsScrolling applied to a widget: its direct children become the control records (kind
// from their class, "tag" from their property of that name, a "scrollKind" property of
// "Wheel" for the program's encoder control), and the results go back to the children and
// the window's two scroll bars. Twips are 15 per pixel.

#include "engine/core/clsScrolling.h"

#include <QPointer>

#include <vector>

class QScrollBar;
class QWidget;

namespace brillor {

class ScrollingForm {
public:
    ScrollingForm(ScrollHook& hook, QWidget& window, QScrollBar& vertical, QScrollBar& horizontal);

    void initializeMe(bool firstTime);
    void formResize();
    // Moves the content by the bars' change since the last move.
    void pScrollForm();
    void pScrollFormSpecial();
    void unhookTheMoFo() { model_.unhookTheMoFo(); }
    clsScrolling& model() { return model_; }

private:
    ScrollWindow describe();
    void apply(const std::vector<ScrollControl>& before);

    QWidget& window_;
    QScrollBar& vertical_;
    QScrollBar& horizontal_;
    clsScrolling model_;
    // The children as last measured, with their places in twips.
    std::vector<QPointer<QWidget>> widgets_;
    std::vector<ScrollControl> controls_;
};

} // namespace brillor
