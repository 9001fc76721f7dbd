/*
 * Records the place, size, font and tab index of a window's tagged widgets in twips, and later
 * sets new geometry computed by the ControlLocations model. GetLocation must run first: it fills
 * the model and builds widgets_, a list parallel to the model's locations, joined by tab index.
 * The resize methods ask the model for placements and hand them to apply, which matches placement
 * i to the widgets in slot i. setDesignPlace edits one recorded location, so its effect appears at
 * the next resize.
 */
#include "ui/core/clsSizeFormControls.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <cmath>
#include <map>

namespace brillor {

namespace {
constexpr double kTwips = 15.0;

ControlKind kindOf(const QWidget* w)
{
    if (qobject_cast<const QComboBox*>(w))
        return ControlKind::ComboBox;
    if (qobject_cast<const QLabel*>(w))
        return ControlKind::Label;
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
        qobject_cast<const QPlainTextEdit*>(w))
        return ControlKind::TextBox;
    return ControlKind::Other;
}

// Rounds to the nearest pixel instead of cutting off: 100 twips / 15 = 6.67 gives 7.
int px(double twips) { return static_cast<int>(std::lround(twips / kTwips)); }
} // namespace

void clsSizeFormControls::tagForSize(QWidget* w) { w->setProperty(kTagProperty, QStringLiteral("Size")); }

void clsSizeFormControls::GetLocation(QWidget& window)
{
    std::vector<ControlGeometry> controls;
    std::vector<QWidget*> tagged;
    const QList<QWidget*> children = window.findChildren<QWidget*>();
    int32_t order = 0;
    for (QWidget* w : children) {
        const QString tag = w->property(kTagProperty).toString();
        // A widget's place in the window's own list is its tab index unless it carries one.
        const QVariant index = w->property("tabIndex");
        ControlGeometry g;
        g.tag = tag.toStdString();
        g.name = w->objectName().toStdString();
        g.tabIndex = index.isValid() ? index.toInt() : order;
        // Counts untagged children too, so a tagged widget that comes third among the children
        // gets index 2 even when the two before it are skipped.
        ++order;
        if (g.tag != ControlLocations::kTag)
            continue;
        const QRect r = w->geometry();
        g.left = r.x() * kTwips;
        g.top = r.y() * kTwips;
        g.width = r.width() * kTwips;
        g.height = r.height() * kTwips;
        g.fontSize = static_cast<float>(w->font().pointSizeF());
        g.kind = kindOf(w);
        controls.push_back(std::move(g));
        tagged.push_back(w);
    }
    // Read before the model call, which may change the number of locations.
    const std::size_t before = model_.locations.size();
    model_.GetLocation(controls, window.width() * kTwips, window.height() * kTwips);
    if (controls.empty() && before > 0)
        return; // the old record stays, with its widgets
    // Several widgets can share one tab index; a multimap keeps them all, and each location with
    // that index then gets the whole group.
    std::multimap<int32_t, QWidget*> byIndex;
    for (std::size_t k = 0; k < tagged.size(); ++k)
        byIndex.emplace(controls[k].tabIndex, tagged[k]);
    widgets_.assign(model_.locations.size(), {});
    for (std::size_t i = 0; i < model_.locations.size(); ++i) {
        auto [from, to] = byIndex.equal_range(model_.locations[i].tabIndex);
        for (auto it = from; it != to; ++it)
            widgets_[i].push_back(it->second);
    }
}

void clsSizeFormControls::apply(const std::vector<ControlPlacement>& placements, bool fonts)
{
    for (std::size_t i = 0; i < placements.size() && i < widgets_.size(); ++i) {
        const ControlPlacement& p = placements[i];
        for (const QPointer<QWidget>& w : widgets_[i]) {
            // A QPointer turns null when its widget is destroyed, so a control deleted since the
            // recording is skipped.
            if (!w)
                continue;
            // A placement without a height leaves the widget's present height alone.
            const int height = p.height ? px(*p.height) : w->height();
            w->setGeometry(px(p.left), px(p.top), px(p.width), height);
            if (fonts && p.fontSize) {
                QFont f = w->font();
                if (f.pointSize() != *p.fontSize) {
                    f.setPointSize(*p.fontSize);
                    w->setFont(f);
                }
            }
        }
    }
}

void clsSizeFormControls::ResizeControls(QWidget& window)
{
    apply(model_.ResizeControls(window.width() * kTwips, window.height() * kTwips), true);
}

bool clsSizeFormControls::setDesignPlace(const QWidget* w, const QRect& twips)
{
    // Stops at the first slot that holds the widget. The rectangle is in twips, unlike the pixel
    // rectangles Qt hands out.
    for (std::size_t i = 0; i < widgets_.size() && i < model_.locations.size(); ++i) {
        for (const QPointer<QWidget>& recorded : widgets_[i]) {
            if (recorded != w)
                continue;
            ControlLocation& l = model_.locations[i];
            if (l.left == twips.x() && l.top == twips.y() && l.width == twips.width() && l.height == twips.height())
                return false;
            l.left = twips.x();
            l.top = twips.y();
            l.width = twips.width();
            l.height = twips.height();
            return true;
        }
    }
    return false;
}

void clsSizeFormControls::ResizeControlsToPercentage(QWidget& window, float percentage)
{
    (void)window;
    // Passes false for fonts, so this path changes geometry and leaves text sizes as they are.
    apply(model_.ResizeControlsToPercentage(percentage), false);
}

} // namespace brillor
