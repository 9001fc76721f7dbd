#pragma once
// The coordinate panel at the foot of the visualizer window: boxes 0..5 (place and turns),
// box 6 (what is being edited), a clickable label and up/down arrows beside each box, and
// the drop-down button "Select Fixture To Move". A thin view over CoordinatePanel: every
// click and key goes to it, and refresh() shows its state again.

#include <QFrame>

#include <array>
#include <cstdint>

class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

namespace brillor {

class CoordinatePanel;

class frm3DCoordinates : public QFrame {
    Q_OBJECT
public:
    static constexpr int32_t kBoxWidthTwips = 1050;
    static constexpr int32_t kTitleWidthTwips = 4500;
    static constexpr int32_t kHeightTwips = 2250;

    frm3DCoordinates(CoordinatePanel& panel, QWidget* parent = nullptr);

    // The boxes, labels and list from the model; the elements show once the model says so.
    void refresh();
    // Lays out the right-hand column and the title for a window W twips wide.
    void place(int32_t rightBoxLeftTwips, int32_t rightLabelLeftTwips, int32_t titleLeftTwips);

    QLineEdit* box(int32_t k) const { return boxes_[static_cast<std::size_t>(k)]; }
    QLabel* label(int32_t k) const { return labels_[static_cast<std::size_t>(k)]; }
    QToolButton* upArrow(int32_t k) const { return up_[static_cast<std::size_t>(k)]; }
    QToolButton* downArrow(int32_t k) const { return down_[static_cast<std::size_t>(k)]; }
    QToolButton* fixtureList() const { return cmdFixtureList_; }
    // The box index of a widget, -1 when it is none of boxes 0..5.
    int32_t boxIndexOf(const QObject* widget) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillMenu();
    void setElementsVisible(bool visible);

    CoordinatePanel& panel_;
    std::array<QLineEdit*, 7> boxes_{};
    std::array<QLabel*, 6> labels_{};
    std::array<QToolButton*, 6> up_{}, down_{};
    QToolButton* cmdFixtureList_ = nullptr;
    QMenu* menu_ = nullptr;
    bool shown_ = false;
};

} // namespace brillor
