/*
 * Shows a column of controls for each playback in a strip that scrolls sideways. refresh() walks
 * the panel's columns, builds widgets for a playback it meets for the first time, and copies the
 * model's values into them. Sliders and buttons report to the panel with their playback number,
 * and PlaybackSubmastersWindow calls refresh() when the panel says it has changed. A column is
 * found again by its playback number and stays where it was first built.
 */
#include "Submaster.h"

#include "engine/buttons/PlaybackSubmasterPanel.h"
#include "ui/core/Twips.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace brillor {

namespace {

// Column template places, in twips from the column's background.
QRect px(int left, int top, int width, int height)
{
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

const QString kGrey = QStringLiteral("background: #808080;");
const QString kActive = QStringLiteral("background: #C04000;"); // the activated playback window's colour

} // namespace

Submaster::Submaster(PlaybackSubmasterPanel& panel, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowCloseButtonHint), panel_(panel)
{
    setObjectName(QStringLiteral("Submaster"));
    setWindowTitle(QStringLiteral("Playback Sub-Master Panel"));
    // The whole window is dark grey, also the part of the scroll area right of the columns.
    setStyleSheet(QStringLiteral("#Submaster, #submasterStrip, #submasterScroll { background: #404040; }"));
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("submasterScroll"));
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Made without a parent because setWidget() hands it to the scroll area, which then owns it.
    strip_ = new QWidget;
    strip_->setObjectName(QStringLiteral("submasterStrip"));
    scroll_->setWidget(strip_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll_);
    resize(twipsToPixels(9135), twipsToPixels(4335));
    refresh();
}

// Null for a playback whose column has not been built yet.
const Submaster::ColumnView* Submaster::column(int playback) const
{
    auto it = columns_.find(playback);
    return it == columns_.end() ? nullptr : &it->second;
}

// Makes the widgets for one playback, places them and connects them, but leaves the values to
// refresh(). The playback must not have a column yet, as the entry's pointers are overwritten.
// Object names end in the playback number, so each widget can be found by name.
Submaster::ColumnView& Submaster::build(int playback, int leftPixels)
{
    ColumnView& c = columns_[playback];
    const QString n = QString::number(playback);
    auto* bg = new QFrame(strip_);
    bg->setObjectName("shpPlayBackground" + n);
    bg->setGeometry(px(120, 60, 735, 3930).translated(leftPixels, 0));
    c.shpPlayBackground = bg;
    // The template measures from the strip, but the controls are children of the background, so
    // its corner is taken off each place. Label1 at (195, 60) thus lands 75 twips right of the
    // background's left edge and level with its top.
    const QRect origin = px(120, 60, 0, 0);
    auto place = [&](QWidget* w, QRect r) { w->setGeometry(r.translated(-origin.x(), -origin.y())); };
    c.Label1 = new QLabel(bg);
    c.Label1->setObjectName("Label1_" + n);
    c.Label1->setAlignment(Qt::AlignCenter);
    QFont bold = c.Label1->font();
    bold.setBold(true);
    c.Label1->setFont(bold);
    place(c.Label1, px(195, 60, 555, 210));
    c.Chmastelabel = new QLabel(bg);
    c.Chmastelabel->setObjectName("Chmastelabel" + n);
    c.Chmastelabel->setAlignment(Qt::AlignCenter);
    c.Chmastelabel->setStyleSheet(QStringLiteral("color: white;"));
    place(c.Chmastelabel, px(210, 330, 555, 255));
    c.VSlider1 = new QSlider(Qt::Vertical, bg);
    c.VSlider1->setObjectName("VSlider1_" + n);
    c.VSlider1->setRange(0, 100);
    place(c.VSlider1, px(240, 615, 495, 2295));
    c.chasernamelbl = new QLabel(bg);
    c.chasernamelbl->setObjectName("chasernamelbl" + n);
    c.chasernamelbl->setAlignment(Qt::AlignCenter);
    c.chasernamelbl->setWordWrap(true);
    c.chasernamelbl->setStyleSheet(QStringLiteral("color: white;"));
    place(c.chasernamelbl, px(135, 2925, 720, 330));
    c.cmdGo = new QPushButton(QStringLiteral("GO!"), bg);
    c.cmdGo->setObjectName("cmdGo" + n);
    place(c.cmdGo, px(225, 3150, 525, 405));
    c.cmdPlayPause = new QPushButton(QStringLiteral("Menu"), bg);
    c.cmdPlayPause->setObjectName("cmdPlayPause" + n);
    c.cmdPlayPause->setStyleSheet(QStringLiteral("background: #C00000; color: white;"));
    place(c.cmdPlayPause, px(180, 3600, 615, 300));

    // The operator's drag moves the playback (start and stop); a value set otherwise only
    // dims it.
    connect(c.VSlider1, &QSlider::valueChanged, this, [this, playback, slider = c.VSlider1](int v) {
        // A drag sends valueChanged as well as sliderMoved, so without this return each step would
        // reach the panel twice. Keys and the wheel come through here.
        if (slider->isSliderDown())
            return; // the drag itself reports below
        panel_.VSlider1_Scroll(playback, v);
    });
    connect(c.VSlider1, &QSlider::sliderMoved, this, [this, playback](int v) { panel_.VSlider1_Scroll(playback, v); });
    connect(c.cmdGo, &QPushButton::clicked, this, [this, playback] { panel_.cmdGo_Click(playback); });
    connect(c.cmdPlayPause, &QPushButton::clicked, this, [this, playback] {
        panel_.cmdPlayPause_Click(playback);
        // Asks for this window to be the active one again once the panel has handled the click.
        activateWindow();
    });
    // A child added to a parent that is already visible stays hidden until shown, which matters
    // for columns built by a later refresh. The controls inside appear with their background.
    bg->show();
    return c;
}

void Submaster::refresh()
{
    int right = 0;
    for (const auto& [playback, model] : panel_.columns()) {
        auto it = columns_.find(playback);
        // The model's offset is read only when the column is built; later refreshes change values
        // and colours but not its place.
        ColumnView& c = it != columns_.end() ? it->second : build(playback, twipsToPixels(model.offsetTwips));
        {
            // Without the block, the model's own value would go back to the panel as an operator's
            // change, and the panel's answer could bring another refresh.
            const QSignalBlocker block(c.VSlider1);
            c.VSlider1->setValue(model.fader);
        }
        c.Label1->setText(QString::fromStdString(model.numberText));
        c.Chmastelabel->setText(QString::fromStdString(model.percentText));
        c.chasernamelbl->setText(QString::fromStdString(model.name));
        // The style has no selector, so it also reaches the controls inside; the "Menu" button
        // keeps its red because it sets its own background.
        c.shpPlayBackground->setStyleSheet(panel_.activePlayback() == playback ? kActive : kGrey);
        right = std::max(right, c.shpPlayBackground->geometry().right());
    }
    // The scroll area does not resize the strip, so its size is set here: the farthest column's
    // right edge plus a margin of 120 twips. With no columns, only the margin is left.
    strip_->setFixedSize(right + twipsToPixels(120), twipsToPixels(4080));
}

// Ignoring the event stops Qt from closing the window, and hide() takes it off the screen instead.
// The notice is raised after that, and its listener in PlaybackSubmastersWindow stores the place.
// It is raised only on this path, so a plain hide() from elsewhere stores nothing.
void Submaster::closeEvent(QCloseEvent* event)
{
    // The panel lives as long as the program: a close only hides it.
    event->ignore();
    hide();
    hidden.raise();
}

} // namespace brillor
