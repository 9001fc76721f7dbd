#pragma once
// The "Color Pallette" window: the gradient to pick from (the pointer held on it while the
// left button is down), the swatch, the three component boxes and "Done". A view over
// ColorWindow; the boxes are written only from the model, so nothing re-enters a write.

#include <QDialog>

#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;

namespace brillor {

class ColorWindow;

class ColorGradientView;

class Colorpick : public QDialog {
public:
    Colorpick(ColorWindow& model, QWidget* parent = nullptr);
    ~Colorpick() override;

    // Captions and boxes again from the model (after the opener set the mix kind).
    void sync();
    QWidget* gradient() const;
    QLabel* swatch() const { return swatch_; }
    QLineEdit* redText() const { return redText_; }
    QLineEdit* greenText() const { return greenText_; }
    QLineEdit* blueText() const { return blueText_; }
    QPushButton* doneButton() const { return done_; }

    // The gradient's mouse, at a point of the gradient (clamped to it).
    void pickAt(int32_t column, int32_t row);
    void showSwatch(int32_t colour);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    ColorWindow& model_;
    ColorGradientView* gradient_ = nullptr;
    QLabel* swatch_ = nullptr;
    QLabel* labels_[3] = {};
    QLineEdit* redText_ = nullptr;
    QLineEdit* greenText_ = nullptr;
    QLineEdit* blueText_ = nullptr;
    QPushButton* done_ = nullptr;
};

} // namespace brillor
