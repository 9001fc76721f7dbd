#pragma once
// A vertical colour gradient with two captions that read upwards, painted into a picture:
// the group submaster window's name strips. Setting a colour to a new value repaints at
// once when a picture is set; setting the value it already has does nothing.

#include <QImage>
#include <QString>

#include <cstdint>

namespace brillor {

class cLogo {
public:
    cLogo();

    QString Caption;
    QString secondCaption;
    // The picture to paint into; null: nothing is painted.
    void setDrawingObject(QImage* picture) { picture_ = picture; }

    // Windows colour numbers (0x00BBGGRR).
    int32_t StartColor() const { return start_; }
    void setStartColor(int32_t colour);
    int32_t EndColor() const { return end_; }
    void setEndColor(int32_t colour);

    void Draw();
    // How often the picture was painted.
    int paints() const { return paints_; }

private:
    QImage* picture_ = nullptr;
    int32_t start_ = 0;
    int32_t end_ = 0;
    int paints_ = 0;
};

} // namespace brillor
