#pragma once
// Where the mouse wheel goes when it turns over the palette window away from a control that
// takes it itself. The controls that follow the wheel (the encoder wheels and the sliders)
// note, when the pointer moves over them, a point just inside themselves (their top left
// corner plus one pixel, in the window's coordinates); a turn then visits those controls in
// the order they were added and gives it to each shown one that holds the point. A control
// answers whether the turn ends with it (a slider) or goes on (an encoder wheel).

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace brillor {

class PaletteWheelRoutes : public QObject {
public:
    // A turn (key flags, rotation: positive away from the operator); true ends the routing.
    using Turn = std::function<bool(int32_t keys, int32_t rotation)>;

    explicit PaletteWheelRoutes(QWidget& window);

    void add(QWidget& control, Turn turn);
    // Notes the pointer's moves over a control that does not report them itself.
    void watch(QWidget& control);
    // The pointer moved over control.
    void hovered(const QWidget& control);
    // Gives the turn to the controls under the noted point; answers whether one ended it.
    bool route(int32_t keys, int32_t rotation);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Route {
        QPointer<QWidget> control;
        Turn turn;
    };
    QWidget& window_;
    std::vector<Route> routes_;
    std::optional<QPoint> point_;
};

} // namespace brillor
