#pragma once
// One preset button of the palette window: a single widget that paints the trio of label,
// picture and outline frame from a PresetButton (twips, placed by the window). A press is
// handed on with the Windows mouse button (1 left, 2 right).

#include "engine/palettes/PresetButton.h"

#include <QPixmap>
#include <QWidget>

#include <functional>

namespace brillor {

class PresetButtonView : public QWidget {
    Q_OBJECT
public:
    explicit PresetButtonView(QWidget* parent);

    // Takes the model's state; scrollX and scrollY (twips) are taken off its places.
    void setButton(int32_t index, const PresetButton& button, int32_t scrollX, int32_t scrollY);
    int32_t index() const { return index_; }
    const PresetButton& button() const { return button_; }

    // The shift state the last press was made with.
    int32_t lastShift() const { return lastShift_; }

signals:
    void pressed(int32_t index, int32_t mouseButton);
    // The release of a press.
    void released(int32_t index, int32_t mouseButton);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The widget's top-left corner in twips (the union of frame and label).
    int32_t originLeft() const;
    int32_t originTop() const;

    int32_t index_ = 0;
    int32_t lastShift_ = 0;
    PresetButton button_;
    QPixmap picture_;
    std::filesystem::path loadedPicture_;
};

} // namespace brillor
