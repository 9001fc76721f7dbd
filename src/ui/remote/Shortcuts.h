#pragma once
// "MASTER Shortcuts": a tool window on top of the others with up to 511 buttons bound to
// sequence files. A click (or Space on a focused button) presses a button, the right
// button points the desk's master commands at it, files dropped from the file manager bind
// buttons, numbers typed on the keypad press one. Its "Menu" arranges the buttons, sets the
// font size, switches the button numbers on and off and opens the Sequences folder.

#include "engine/remote/MasterShortcutsModel.h"

#include <QWidget>

#include <filesystem>
#include <vector>

class QMenuBar;
class QPushButton;
class QSlider;
class QAction;

namespace brillor {

class Shortcuts : public QWidget {
    Q_OBJECT
public:
    Shortcuts(MasterShortcutsModel& model, std::filesystem::path programFolder, std::filesystem::path placementStore,
              QWidget* parent = nullptr);
    ~Shortcuts() override;

    QPushButton* button(int32_t b) const { return buttons_.at(static_cast<std::size_t>(b)); }
    QMenuBar* menuBar() const { return menuBar_; }
    // Faces, captions, font and title from the model.
    void refresh();
    // The Windows key code of a Qt key event (keypad digits 96..105, keypad plus 107).
    static int32_t windowsKeyCode(int qtKey, bool keypad);
    // Binds the files to the button under the point (window coordinates); false when no
    // button is there.
    bool dropAt(const QPoint& point, const std::vector<std::filesystem::path>& files);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void layOut();
    void scrollTo(int value);
    int32_t buttonAt(const QPoint& point) const;

    MasterShortcutsModel& model_;
    std::filesystem::path programFolder_;
    std::filesystem::path placementStore_;
    QMenuBar* menuBar_ = nullptr;
    QAction* showNumbers_ = nullptr;
    QSlider* slider_ = nullptr;
    std::vector<QPushButton*> buttons_; // 0: the hidden template
    bool oneColumn_ = false;
    Subscription modelChanged_;
};

} // namespace brillor
