#pragma once
// Draws a shape preview (numbered steps joined by lines, in twips of the 2580-twip square)
// on screen and into the library's pictures: the picture is the square at screen size,
// white lines 6 pixels wide on black with the step numbers black on black, written as a
// 24-bit BMP. No screen copy: the picture is drawn afresh.

#include "engine/effects/ShapePreview.h"

#include <QColor>
#include <QWidget>

#include <string>

class QPainter;

namespace brillor {

// Paints the preview's lines and numbers into a painter whose units are pixels of the
// 2580-twip square.
void paintShapePreview(QPainter& painter, const ShapePreview& preview, int lineWidth, const QColor& numbers);

// The library picture of a preview.
std::string shapePictureBmp(const ShapePreview& preview);

// A black square showing a preview (white lines 2 wide, white numbers), as the library
// window and the FX tool's frame show it.
class ShapePreviewView : public QWidget {
public:
    explicit ShapePreviewView(QWidget* parent = nullptr);
    void setPreview(const ShapePreview& preview);
    const ShapePreview& preview() const { return preview_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ShapePreview preview_;
};

} // namespace brillor
