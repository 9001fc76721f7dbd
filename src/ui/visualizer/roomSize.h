#pragma once
// "Room Size": the 3D room's width, height and depth, and a picture for each of its six
// surfaces. A small modeless tool window on top of the visualizer; OK applies the sizes,
// marks the show changed and has the visualizer built again.

#include "engine/visualizer/RoomSizeModel.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace brillor {

class Prompter;

class roomSize : public QWidget {
    Q_OBJECT
public:
    roomSize(RoomSizeModel model, Prompter& prompter, QWidget* parent = nullptr);

    // The sizes through the visualizer's changeRoomSize (height, width, depth).
    std::function<void(float&, float&, float&)> changeRoomSize;

    QLineEdit* txtroomWidth() const { return width_; }
    QLineEdit* txtRoomHeigth() const { return height_; }
    QLineEdit* txtRoomDepth() const { return depth_; }
    QListWidget* lstWalls() const { return walls_; }
    QLabel* preview() const { return preview_; }

    void okButton_Click();
    void cancelButton_Click();
    void cmdSelectTexture_Click();
    void showWallPreview(int32_t k);

signals:
    // After OK: the visualizer is built again (queued by the caller).
    void rebuild();

private:
    RoomSizeModel model_;
    Prompter& prompter_;
    QLineEdit *width_ = nullptr, *height_ = nullptr, *depth_ = nullptr;
    QListWidget* walls_ = nullptr;
    QLabel* preview_ = nullptr;
};

} // namespace brillor
