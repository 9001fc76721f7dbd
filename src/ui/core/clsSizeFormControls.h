#pragma once
// A window's controls following its size: the widgets whose "tag" property is exactly
// "Size" are recorded once (GetLocation, while the window has its design size) and placed
// again from that record at each resize (ResizeControls). Each record is tied to its
// widgets when it is made, so a resize walks the record once. Positions are twips at 15
// per pixel.

#include "engine/core/ControlLocations.h"

#include <QPointer>
#include <QWidget>

#include <vector>

namespace brillor {

class clsSizeFormControls {
public:
    static constexpr const char* kTagProperty = "tag";

    // Marks a widget as taking part.
    static void tagForSize(QWidget* w);

    void GetLocation(QWidget& window);
    void ResizeControls(QWidget& window);
    void ResizeControlsToPercentage(QWidget& window, float percentage);
    // A recorded control that the window's own code lays out again at the design size (a
    // column built when a page loads): its record takes the new design place, in twips.
    // Answers whether the record changed; the caller rescales once after its changes.
    bool setDesignPlace(const QWidget* w, const QRect& twips);
    int32_t SetFontSize() const { return model_.SetFontSize(); }
    int32_t SetFontSizeNew(float size) const { return model_.SetFontSizeNew(size); }
    double getXSize() const { return model_.getXSize(); }
    double getYSize() const { return model_.getYSize(); }
    const ControlLocations& model() const { return model_; }

private:
    void apply(const std::vector<ControlPlacement>& placements, bool fonts);

    ControlLocations model_;
    // The widgets of each recorded entry (those with its tab index).
    std::vector<std::vector<QPointer<QWidget>>> widgets_;
};

} // namespace brillor
