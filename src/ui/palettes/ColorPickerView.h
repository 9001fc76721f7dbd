#pragma once
// The Color tab's colour picker: the chart of the picker's mode, drawn by us to the chart
// descriptions and stretched to the picture, the cursor marker and the white/amber check
// box. Its mouse goes to the palette window's model; what the model samples is the very
// image painted here.

#include "engine/palettes/PaletteController.h"

#include <QImage>
#include <QWidget>

class QCheckBox;

namespace brillor {

class ColorPickerView : public QWidget {
public:
    ColorPickerView(PaletteController& model, QWidget* parent);

    // Places the picture (twips, less the scroll) and paints the mode's chart into it.
    void place(const ColorPicker::Layout& layout, int32_t scrollX, int32_t scrollY);
    // The picture as painted, for the model's picks.
    PickerPicture picture() const;
    const QImage& image() const { return image_; }
    QCheckBox* chkAdustWhite() const { return check_; }

    // One chart, width x height pixels.
    static QImage renderChart(int32_t mode, QSize size);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    PaletteController& model_;
    QCheckBox* check_;
    QImage image_;
    int32_t paintedMode_ = -1;
    QSize chartSize_;
};

} // namespace brillor
