/*
 * Carries a widget's layout to the scrolling model in twips and the model's results back in
 * pixels. initializeMe measures the direct children into two lists that run in step; the scroll
 * calls let the model change the kept records, then move the widgets whose record changed.
 * formResize deals with the window and its bars and leaves the children alone. Scrolling moves
 * nothing until initializeMe has run, and children added later join in only when it runs again.
 */
#include "ui/core/ScrollingForm.h"
#include "ui/core/Twips.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>
#include <QWidget>

namespace brillor {

namespace {

ScrollControlKind kindOf(const QWidget* w)
{
    // Asked before the class tests, so the property decides whatever class the control has.
    if (w->property("scrollKind").toString() == QLatin1String("Wheel"))
        return ScrollControlKind::Wheel;
    if (auto* label = qobject_cast<const QLabel*>(w))
        return label->pixmap().isNull() ? ScrollControlKind::Label : ScrollControlKind::Image;
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
        qobject_cast<const QPlainTextEdit*>(w))
        return ScrollControlKind::TextBox;
    if (qobject_cast<const QAbstractSpinBox*>(w))
        return ScrollControlKind::UpDown;
    if (qobject_cast<const QAbstractButton*>(w))
        return ScrollControlKind::Button;
    if (qobject_cast<const QScrollBar*>(w))
        return ScrollControlKind::ScrollBar;
    if (qobject_cast<const QAbstractItemView*>(w))
        return ScrollControlKind::List;
    // An exact class test, since a cast would also accept the many widgets derived from QFrame.
    if (w->metaObject() == &QFrame::staticMetaObject)
        return ScrollControlKind::Shape;
    return ScrollControlKind::Other;
}
} // namespace

ScrollingForm::ScrollingForm(ScrollHook& hook, QWidget& window, QScrollBar& vertical, QScrollBar& horizontal)
    : window_(window), vertical_(vertical), horizontal_(horizontal), model_(hook)
{
}

// Refills widgets_ as it measures but leaves controls_ to the caller, who must store the returned
// records at once or the two lists no longer match by index.
ScrollWindow ScrollingForm::describe()
{
    ScrollWindow w;
    w.width = window_.width() * kTwipsPerPixel;
    w.height = window_.height() * kTwipsPerPixel;
    w.innerWidth = window_.contentsRect().width() * kTwipsPerPixel;
    w.innerHeight = window_.contentsRect().height() * kTwipsPerPixel;
    widgets_.clear();
    for (QWidget* child : window_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // A child that is a window of its own, such as a dialog, has a place on the screen and
        // doesn't scroll with the content.
        if (child->isWindow())
            continue;
        ScrollControl c;
        c.kind = kindOf(child);
        c.tag = child->property("tag").toString().toStdString();
        // isHidden tells whether the child itself was hidden. isVisible would also be false for
        // each child of a form not yet shown.
        c.visible = !child->isHidden();
        c.left = child->x() * kTwipsPerPixel;
        c.top = child->y() * kTwipsPerPixel;
        c.width = child->width() * kTwipsPerPixel;
        c.height = child->height() * kTwipsPerPixel;
        w.controls.push_back(c);
        widgets_.push_back(child);
    }
    return w;
}

void ScrollingForm::initializeMe(bool firstTime)
{
    const ScrollWindow w = describe();
    controls_ = w.controls;
    // The widget itself names the hooked window. Asking for its native handle would make it
    // and every sibling a native window, whose stacking on the display then parts from the
    // stacking that Qt paints: a click would reach a window drawn underneath.
    model_.initializeMe(w, reinterpret_cast<intptr_t>(&window_), firstTime);
}

void ScrollingForm::formResize()
{
    ScrollWindow w;
    w.width = window_.width() * kTwipsPerPixel;
    w.height = window_.height() * kTwipsPerPixel;
    w.innerWidth = window_.contentsRect().width() * kTwipsPerPixel;
    w.innerHeight = window_.contentsRect().height() * kTwipsPerPixel;
    auto state = [](const QScrollBar& bar) {
        ScrollBarState s;
        s.left = bar.x() * kTwipsPerPixel;
        s.top = bar.y() * kTwipsPerPixel;
        s.width = bar.width() * kTwipsPerPixel;
        s.height = bar.height() * kTwipsPerPixel;
        s.visible = !bar.isHidden();
        s.enabled = bar.isEnabled();
        s.minimum = bar.minimum();
        s.maximum = bar.maximum();
        s.smallChange = bar.singleStep();
        s.largeChange = bar.pageStep();
        return s;
    };
    // Both states go in as the bars stand now, and are written back to the bars after the model
    // has worked on them.
    ScrollBarState v = state(vertical_);
    ScrollBarState h = state(horizontal_);
    model_.formResize(w, v, h, kTwipsPerPixel, kTwipsPerPixel);
    auto put = [](QScrollBar& bar, const ScrollBarState& s) {
        bar.setGeometry(s.left / kTwipsPerPixel, s.top / kTwipsPerPixel, s.width / kTwipsPerPixel,
                        s.height / kTwipsPerPixel);
        // Keeps the range from turning round: a minimum of 0 with a maximum of -300 becomes 0 to
        // 0. A narrower range can also pull the bar's value in, which makes Qt emit valueChanged.
        bar.setRange(s.minimum, std::max(s.minimum, s.maximum));
        bar.setSingleStep(s.smallChange);
        bar.setPageStep(s.largeChange);
    };
    put(vertical_, v);
    put(horizontal_, h);
    vertical_.setVisible(v.visible);
    horizontal_.setEnabled(h.enabled);
}

void ScrollingForm::apply(const std::vector<ScrollControl>& before)
{
    // Only the controls the move touched: the others stay wherever they are now.
    for (std::size_t i = 0; i < widgets_.size(); ++i) {
        // The pointer turns null when the child has been deleted since it was measured. Its entry
        // stays in the list, so the indexes of the others still match.
        QWidget* w = widgets_[i];
        const ScrollControl& c = controls_[i];
        // Compares record with record, not with the widget's real place. A left edge going from
        // 300 to 150 twips moves the widget to x 10.
        if (w && (c.left != before[i].left || c.top != before[i].top))
            w->move(c.left / kTwipsPerPixel, c.top / kTwipsPerPixel);
    }
}

void ScrollingForm::pScrollForm()
{
    // Copied first because the call below changes controls_ in place; the copy is how apply tells
    // which controls moved.
    const std::vector<ScrollControl> before = controls_;
    model_.pScrollForm(controls_, vertical_.value(), horizontal_.value());
    apply(before);
}

// Takes the same path as pScrollForm, with the model's special call deciding the new places.
void ScrollingForm::pScrollFormSpecial()
{
    const std::vector<ScrollControl> before = controls_;
    model_.pScrollFormSpecial(controls_, vertical_.value(), horizontal_.value());
    apply(before);
}

} // namespace brillor
