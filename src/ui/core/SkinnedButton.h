#pragma once
// The desk's skinned button: a flat button in a theme colour (a Windows colour number) with
// a caption colour, a latched pressed look, and optional drop-down items that pop up as a
// menu from the arrow at its right edge. Every skinned button of the program is one of these.

#include <QPushButton>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <vector>

namespace brillor {

class SkinnedButton : public QPushButton {
    Q_OBJECT
public:
    struct Item {
        QString caption;
        QString key;
        QVariant data;
    };

    explicit SkinnedButton(const QString& caption = {}, QWidget* parent = nullptr);

    // Windows colour numbers (0x00BBGGRR).
    void setThemeColour(int32_t colour);
    int32_t themeColour() const { return themeColour_; }
    void setCaptionColour(int32_t colour);
    int32_t captionColour() const { return captionColour_; }
    // The colour of a rim around the face (a Windows colour number), -1 for none, when the
    // face fills the whole button.
    void setBackColour(int32_t colour);
    int32_t backColour() const { return backColour_; }

    // Where the caption sits; centred unless set (a box laid over the button's lower half).
    void setCaptionAlignment(Qt::Alignment alignment)
    {
        captionAlignment_ = alignment;
        update();
    }

    // The latched pressed look, independent of the mouse.
    void setPressedLook(bool pressed);
    bool pressedLook() const { return pressedLook_; }

    // Drop-down items; with none the button has no arrow.
    void setItems(std::vector<Item> items);
    const std::vector<Item>& items() const { return items_; }
    void clearItems() { setItems({}); }

signals:
    // An item of the drop-down was chosen (index into items()).
    void itemChosen(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QRect arrowRect() const;
    void showItems();

    int32_t themeColour_ = 0x404040;
    int32_t captionColour_ = 0xFFFFFF;
    int32_t backColour_ = -1;
    bool pressedLook_ = false;
    Qt::Alignment captionAlignment_ = Qt::AlignCenter;
    std::vector<Item> items_;
};

// A button of a tool panel: named for lookups and tests, never taking the keyboard focus
// from the window's hot keys.
SkinnedButton* panelButton(QWidget* parent, const char* name, const QString& caption);

} // namespace brillor
