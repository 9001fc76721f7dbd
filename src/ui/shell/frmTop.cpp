/*
 * Builds the bar's buttons, labels and menus once in the constructor, then lays them out and
 * colours them from the TopBar state in refresh(). Clicks on the two mode buttons go to
 * ModeSwitches. The other buttons and the menu entries go through commands_ or layers_, which are
 * null before attachCommands() and after detachCommands(), so handlers test them at the moment of
 * the click. Changes come back through two subscriptions, one to the bar and one to the commands,
 * and both simply call refresh(). The pop-up functions open their menu at the mouse pointer, so
 * the pointer has to be in place before they run.
 */
#include "ui/shell/frmTop.h"

#include "engine/shell/ModeSwitches.h"
#include "engine/shell/TopBar.h"
#include "engine/shell/TopBarCommands.h"
#include "engine/shell/ViewLayers.h"
#include "ui/core/SkinnedButton.h"
#include "ui/show/ShowMenus.h"

#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>

#include <functional>
#include <cmath>

namespace brillor {

namespace {
// Bar geometry comes in twips, 1440 to the inch; at 96 pixels to the inch that makes 15 per pixel,
// so a width of 1500 becomes 100 pixels.
constexpr double kTwipsPerPixel = 15.0;

// A view button answers the release of the left or the right button over it.
class LayerButtonFilter : public QObject {
public:
    // The button is passed as parent as well as being watched, so the filter is deleted together
    // with it.
    LayerButtonFilter(frmTop& bar, int index, QObject* parent) : QObject(parent), bar_(bar), index_(index) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt sends the release to the widget that took the press even when the pointer has left
        // it, hence the test against the rectangle: dragging off the button before letting go
        // cancels the action.
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* e = static_cast<QMouseEvent*>(event);
            auto* w = static_cast<QWidget*>(watched);
            const int button = e->button() == Qt::LeftButton ? 1 : e->button() == Qt::RightButton ? 2 : 0;
            if (button != 0 && w->isEnabled() && w->rect().contains(e->position().toPoint()))
                bar_.layerReleased(index_, button);
        }
        // The base filter returns false, so the button still gets the event and can draw itself
        // released.
        return QObject::eventFilter(watched, event);
    }

private:
    frmTop& bar_;
    int index_;
};

// A press of a mouse button on a command button, as the Windows button number.
class PressFilter : public QObject {
public:
    PressFilter(std::function<void(int button)> pressed, QObject* parent) : QObject(parent), pressed_(std::move(pressed))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A filter sees mouse events before a disabled widget discards them, so the enabled state
        // has to be tested here.
        if (event->type() == QEvent::MouseButtonPress && static_cast<QWidget*>(watched)->isEnabled()) {
            auto* e = static_cast<QMouseEvent*>(event);
            // The numbers are separate bits (1, 2, 4), so the middle button is 4 and not 3;
            // further buttons give 0 and are dropped.
            const int button = e->button() == Qt::LeftButton    ? 1
                               : e->button() == Qt::RightButton ? 2
                               : e->button() == Qt::MiddleButton ? 4
                                                                 : 0;
            if (button != 0)
                pressed_(button);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(int)> pressed_;
};

// NoFocus leaves the keyboard focus where it was when a bar button is clicked. The parent owns the
// button.
SkinnedButton* makeButton(QWidget* parent, const QString& name, const QString& caption, int32_t colour)
{
    auto* b = new SkinnedButton(caption, parent);
    b->setObjectName(name);
    b->setThemeColour(colour);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The menu owns the action it returns. Other menus can show the same action without taking it
// over, which shareEntriesWith() relies on.
QAction* menuEntry(QMenu* menu, const char* caption, const char* name)
{
    QAction* a = menu->addAction(QString::fromLatin1(caption));
    a->setObjectName(QString::fromLatin1(name));
    return a;
}
} // namespace

frmTop::frmTop(TopBar& bar, ModeSwitches& switches, QWidget* parent) : QWidget(parent), bar_(bar), switches_(switches)
{
    setObjectName(QStringLiteral("frmTop"));
    // refresh() touches every child widget, so the bar must not signal a change until the
    // constructor has made them all; the call at its end draws the first state.
    barChanged_ = bar_.changed.subscribe([this] { refresh(); });
    // Without auto fill a child widget does not paint its palette's window colour, and the black
    // would not show.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);

    QFont modeFont(QStringLiteral("Arial"));
    modeFont.setPointSize(12);
    modeFont.setBold(true);
    cmdPlaybackMode_ = makeButton(this, QStringLiteral("cmdPlaybackMode"), QStringLiteral("Playback Mode"),
                                  TopBar::kOtherModeColour);
    cmdPlaybackMode_->setToolTip(QStringLiteral("Show sceen that shows the programmed buttons"));
    cmdPlaybackMode_->setFont(modeFont);
    cmdProgramingMode_ = makeButton(this, QStringLiteral("cmdProgramingMode"), QStringLiteral("Programming Mode"),
                                    TopBar::kOtherModeColour);
    cmdProgramingMode_->setToolTip(
        QStringLiteral("Go to screen that allows the programming of a button or live scene manipulation"));
    cmdProgramingMode_->setFont(modeFont);
    connect(cmdPlaybackMode_, &QPushButton::clicked, this, [this] { switches_.cmdPlaybackMode_Click(); });
    connect(cmdProgramingMode_, &QPushButton::clicked, this, [this] { switches_.cmdProgramingMode_Click(); });

    // Captions and tips run in parallel with cmdTop_, and the same index is the command number
    // handed to cmdTop_Click(), so reordering one table means reordering them all.
    static const char* const topCaptions[10] = {"", "Tools", "New", "Load", "Save", "Patch", "3D", "BackUp",
                                                "Settings", ""};
    static const char* const tips[10] = {"Close Program",
                                         "Tools",
                                         "New Light Show",
                                         "Load light show/Configuration from LOCAL file",
                                         "Save Current Light Show/Configuration to LOCAL File",
                                         "Patch and add FIxtures",
                                         "3D Viewer",
                                         "Backup Current Show",
                                         "Settings ",
                                         "Help Options"};
    for (int i = 0; i < 10; ++i) {
        SkinnedButton* b =
            makeButton(this, QStringLiteral("cmdTop(%1)").arg(i), QString::fromLatin1(topCaptions[i]), 0x404040);
        b->setToolTip(QString::fromLatin1(tips[i]));
        // 0 and 9 carry no command.
        b->setVisible(i != 0 && i != 9);
        // Settings acts on the press and passes on which mouse button it was; clicked would report
        // only the left button, and only on release. It is therefore not connected to clicked as
        // well, or a left click would act twice.
        if (i == 8)
            b->installEventFilter(new PressFilter([this](int button) {
                if (commands_)
                    commands_->cmdTop_MouseDown(8, button);
            }, b));
        else
            connect(b, &QPushButton::clicked, this, [this, i] {
                if (commands_)
                    commands_->cmdTop_Click(i);
            });
        cmdTop_[static_cast<std::size_t>(i)] = b;
    }
    cmdBlackOut_ = makeButton(this, QStringLiteral("cmdBlackOut"), QString(), 0xFFFFFF);
    cmdBlackOut_->setToolTip(QStringLiteral("Blackout (Delete key on your keyboard)"));
    connect(cmdBlackOut_, &QPushButton::clicked, this, [this] {
        if (commands_)
            commands_->cmdBlackOut_Click();
    });

    // The slots are written without a range check, so kLayerButtons must not exceed the 21 entries
    // of cmdLayers_. The buttons start hidden and refresh() shows those the bar marks visible.
    for (int i = 0; i < TopBar::kLayerButtons; ++i) {
        SkinnedButton* b = makeButton(this, QStringLiteral("cmdLayers(%1)").arg(i), QString(), TopBar::kLayerColour);
        b->setCaptionColour(0x000000);
        b->setToolTip(QStringLiteral("Layer for Fixture Layout"));
        b->installEventFilter(new LayerButtonFilter(*this, i, b));
        b->hide();
        cmdLayers_[static_cast<std::size_t>(i)] = b;
    }

    // Names, captions, tips and handlers share the index k, which is also the button's place in
    // the row. refresh() writes new captions to entries 2 and 4 by number, so those two must keep
    // their places.
    static const char* const pageNames[7] = {"cmdClealAll",   "cmdReleasePage", "cmdCreateButtonGroup", "cmdResetPage",
                                             "cmdButtonMode", "cmdButtonWizard", "cmdMasterPause"};
    static const char* const pageCaptions[7] = {"Clear All",    "Release Page",  "Group Buttons", "Reset Page",
                                                "Default Mode", "Button Wizard", "Master Pause"};
    static const char* const pageTips[7] = {
        "Keyboard Shortcut is Escape + SHift Button",
        "Release all buttons on this page",
        "Create a button group by clicking this button and then drawing the group on the page below. This will "
        "allow you to create a visual cue list.",
        "Reset all button positions and delete button groups on this page.",
        "This changes the button mode when pressed, three modes are available. Default, Release always, and Stack "
        "always.",
        "",
        "Use your Pause/Break key as Keyboard Shortcut."};
    using Handler = void (TopBarCommands::*)();
    // Being static, the table can be used inside the click lambda without being captured, and it
    // outlives the constructor.
    static const Handler handlers[7] = {&TopBarCommands::cmdClealAll_Click,         &TopBarCommands::cmdReleasePage_Click,
                                        &TopBarCommands::cmdCreateButtonGroup_Click, &TopBarCommands::cmdResetPage_Click,
                                        &TopBarCommands::cmdButtonMode_Click,        &TopBarCommands::cmdButtonWizard_Click,
                                        &TopBarCommands::cmdMasterPause_Click};
    for (int k = 0; k < 7; ++k) {
        SkinnedButton* b =
            makeButton(this, QString::fromLatin1(pageNames[k]), QString::fromLatin1(pageCaptions[k]), 0x404040);
        b->setToolTip(QString::fromLatin1(pageTips[k]));
        b->hide();
        connect(b, &QPushButton::clicked, this, [this, k] {
            if (commands_)
                std::invoke(handlers[k], *commands_);
        });
        pageButtons_[static_cast<std::size_t>(k)] = b;
    }

    // This text only fills the label until the bar supplies a clock text that is not empty; the
    // label stays hidden until refresh() shows it.
    lblDateTime_ = new QLabel(QStringLiteral("12:20 PM"), this);
    lblDateTime_->setObjectName(QStringLiteral("lblDateTime"));
    lblDateTime_->setAlignment(Qt::AlignCenter);
    lblDateTime_->setAutoFillBackground(true);
    QPalette clock = lblDateTime_->palette();
    clock.setColor(QPalette::Window, QColor(64, 64, 64));
    clock.setColor(QPalette::WindowText, Qt::white);
    lblDateTime_->setPalette(clock);
    QFont clockFont(QStringLiteral("Arial"));
    clockFont.setPointSizeF(11.25);
    clockFont.setBold(true);
    lblDateTime_->setFont(clockFont);
    lblDateTime_->hide();

    // The pop-up menus; their entries act once the commands are attached.
    clkPatchMenu_ = new QMenu(QStringLiteral("Patch Menu"), this);
    // The order in which entries are added matters: shareEntriesWith() takes numbers 1 and 2, here
    // Edit Fixture and Create New Fixture Profile.
    clkPatchMenu_->setObjectName(QStringLiteral("clkPatchMenu"));
    connect(menuEntry(clkPatchMenu_, "Load / Patch New Fixture", "clkPatch"), &QAction::triggered, this,
            [this] { if (commands_) commands_->patchMenu(PatchMenuEntry::PatchFixture); });
    connect(menuEntry(clkPatchMenu_, "Edit Fixture", "clkEditFixture"), &QAction::triggered, this,
            [this] { if (commands_) commands_->patchMenu(PatchMenuEntry::EditFixture); });
    connect(menuEntry(clkPatchMenu_, "Create New Fixture Profile", "clkCreateNewProfile"), &QAction::triggered, this,
            [this] { if (commands_) commands_->patchMenu(PatchMenuEntry::CreateProfile); });
    clkHelp_ = new QMenu(QStringLiteral("Help Menu"), this);
    clkHelp_->setObjectName(QStringLiteral("clkHelp"));
    // Here too the positions are used elsewhere: 1 is the web site, which popupHelpMenu() enables
    // or disables, and 2 is the local help. A new entry belongs after them, or those numbers must
    // change.
    connect(menuEntry(clkHelp_, "Send Us Feedback/Bug Reports/Questions/Profile Request", "clkSendFeedback"),
            &QAction::triggered, this, [this] { if (commands_) commands_->helpMenu(HelpMenuEntry::Feedback); });
    connect(menuEntry(clkHelp_, "Product Website (Requires Internet Connection)", "clkOnlineHelp"), &QAction::triggered,
            this, [this] { if (commands_) commands_->helpMenu(HelpMenuEntry::Website); });
    connect(menuEntry(clkHelp_, "Help", "clkLocalHelp"), &QAction::triggered, this,
            [this] { if (commands_) commands_->helpMenu(HelpMenuEntry::LocalHelp); });
    connect(menuEntry(clkHelp_, "Credits", "clkAbout"), &QAction::triggered, this,
            [this] { if (commands_) commands_->helpMenu(HelpMenuEntry::Credits); });
    connect(menuEntry(clkHelp_, "Check For Update", "clkCheckForUpdate"), &QAction::triggered, this,
            [this] { if (commands_) commands_->helpMenu(HelpMenuEntry::CheckForUpdate); });
    ClkLayerMenu_ = new QMenu(QStringLiteral("layerMenu"), this);
    ClkLayerMenu_->setObjectName(QStringLiteral("ClkLayerMenu"));
    // The view entries need layers_ rather than commands_; attachCommands() sets both together.
    connect(menuEntry(ClkLayerMenu_, "Add View", "clkAddLayer"), &QAction::triggered, this,
            [this] { if (layers_) layers_->clkAddLayer(); });
    connect(menuEntry(ClkLayerMenu_, "Rename View", "clkRenameLayer"), &QAction::triggered, this,
            [this] { if (layers_) layers_->clkRenameLayer(); });
    connect(menuEntry(ClkLayerMenu_, "Delete View", "clkDeleterLayer"), &QAction::triggered, this,
            [this] { if (layers_) layers_->clkDeleterLayer(); });

    lblStatus_ = new QLabel(this);
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    // The label spans the whole bar, so it must not take mouse events itself.
    lblStatus_->setAttribute(Qt::WA_TransparentForMouseEvents);
    refresh();
}

// Only plain pointers are kept, so the commands, layers and tools menu must stay alive until
// detachCommands(). The closing refresh() is needed because the blackout, group and mode captions
// are drawn only while commands are attached.
void frmTop::attachCommands(TopBarCommands& commands, ViewLayers& layers, QMenu* tools)
{
    commands_ = &commands;
    layers_ = &layers;
    tools_ = tools;
    commandsChanged_ = commands.changed.subscribe([this] { refresh(); });
    refresh();
}

// The subscription goes before the pointers. Nothing is redrawn, so the buttons keep their last
// captions, but their clicks do nothing; view buttons fall back to selecting on a left release.
void frmTop::detachCommands()
{
    commandsChanged_ = {};
    commands_ = nullptr;
    layers_ = nullptr;
    tools_ = nullptr;
}

// Each call adds a separator to both menus, so call it once per menu bar. A menu that showMenu()
// does not find is skipped.
void frmTop::shareEntriesWith(QMenuBar& menuBar)
{
    if (QMenu* help = showMenu(menuBar, ShowMenu::Help)) {
        // Inserting before the old first action keeps the order: a Help menu of A, B becomes web
        // site, local help, separator, A, B. With an empty menu first is null, and Qt then
        // appends.
        QAction* first = help->actions().isEmpty() ? nullptr : help->actions().first();
        const QList<QAction*> entries = clkHelp_->actions();
        // Website and local help; feedback, credits and the update check are there already.
        help->insertAction(first, entries.at(1));
        help->insertAction(first, entries.at(2));
        help->insertSeparator(first);
        // The menu bar opens its Help menu without passing through popupHelpMenu(), so the state
        // is set here too. Both menus hold the same action, so a later change there shows in both.
        if (commands_)
            entries.at(1)->setEnabled(commands_->available(HelpMenuEntry::Website));
    }
    if (QMenu* fixture = showMenu(menuBar, ShowMenu::Fixture)) {
        const QList<QAction*> entries = clkPatchMenu_->actions();
        fixture->addSeparator();
        fixture->addAction(entries.at(1));
        fixture->addAction(entries.at(2));
    }
}

// With layers attached both mouse buttons are passed on. Without them a left release still selects
// the view through the mode switches, and a right release is ignored.
void frmTop::layerReleased(int index, int button)
{
    if (layers_)
        layers_->cmdLayers_MouseUp(index, button);
    else if (button == 1)
        switches_.selectLayer(index);
}

// Looks in the bar's state, not at the button texts, and takes the first visible match if two
// views share a caption.
bool frmTop::rightReleaseLayer(const std::string& caption)
{
    for (int i = 0; i < TopBar::kLayerButtons; ++i) {
        const TopBar::LayerButton& b = bar_.layers[static_cast<std::size_t>(i)];
        if (b.visible && b.caption == caption) {
            // The pointer must move first, because popup() opens menus at the current pointer
            // position.
            QCursor::setPos(cmdLayers(i)->mapToGlobal(cmdLayers(i)->rect().center()));
            layerReleased(i, 2);
            return true;
        }
    }
    return false;
}

// A null menu is a normal case: tools_ is null until commands are attached. QMenu::popup() returns
// at once and does not wait for a choice.
void frmTop::popup(QMenu* menu)
{
    if (menu)
        menu->popup(QCursor::pos());
}

void frmTop::popupPatchMenu() { popup(clkPatchMenu_); }

void frmTop::popupHelpMenu()
{
    // The product's web site is offered only when one is set.
    if (commands_)
        clkHelp_->actions().at(1)->setEnabled(commands_->available(HelpMenuEntry::Website));
    popup(clkHelp_);
}

void frmTop::popupToolsMenu() { popup(tools_); }

void frmTop::popupLayerMenu() { popup(ClkLayerMenu_); }

// The status label is in no layout, so it has to follow the bar's width by hand.
void frmTop::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    lblStatus_->setGeometry(0, 0, width(), height());
}

// The four values are rounded separately, so neighbours can differ by a pixel: boxes at 0 and 100
// twips, each 100 wide, become 0 to 7 and 7 to 14 pixels, though 200 twips alone round to 13.
void frmTop::place(QWidget* w, double left, double top, double width, double height)
{
    w->setGeometry(static_cast<int>(std::lround(left / kTwipsPerPixel)), static_cast<int>(std::lround(top / kTwipsPerPixel)),
                   static_cast<int>(std::lround(width / kTwipsPerPixel)),
                   static_cast<int>(std::lround(height / kTwipsPerPixel)));
}

// Redraws everything from the current state and keeps nothing between calls, so it can be called
// at any time after construction.
void frmTop::refresh()
{
    const BarGeometry& g = bar_.geometry();
    // Set before the rest because the status label at the end takes its size from height().
    setFixedHeight(static_cast<int>(std::lround(g.height / kTwipsPerPixel)));

    place(cmdPlaybackMode_, g.playbackLeft, g.modeTop, g.modeWidth, g.modeHeight);
    place(cmdProgramingMode_, g.programmingLeft, g.modeTop, g.modeWidth, g.modeHeight);
    cmdPlaybackMode_->setThemeColour(bar_.playbackModeColour);
    cmdProgramingMode_->setThemeColour(bar_.programmingModeColour);
    cmdPlaybackMode_->setEnabled(bar_.playbackButtonEnabled);
    cmdProgramingMode_->setEnabled(bar_.programmingButtonEnabled);

    // The hidden buttons 0 and 9 are placed as well, which keeps the index the same as in
    // commandButtonBox().
    for (int i = 0; i < 10; ++i) {
        const TwipsBox b = commandButtonBox(g, i);
        place(cmdTop_[static_cast<std::size_t>(i)], b.left, b.top, b.width, b.height);
    }
    place(cmdBlackOut_, g.blackoutLeft, g.rowTop, kBlackoutWidth, g.modeHeight);
    cmdBlackOut_->setVisible(bar_.blackoutVisible);
    if (commands_) {
        cmdBlackOut_->setThemeColour(commands_->blackoutColour());
        cmdBlackOut_->setText(QString::fromStdString(commands_->blackoutCaption()));
        // White text while the blackout colour is the "on" colour, black text otherwise.
        cmdBlackOut_->setCaptionColour(commands_->blackoutColour() == TopBarCommands::kBlackoutOn ? 0xFFFFFF : 0x000000);
        pageButtons_[2]->setText(QString::fromStdString(commands_->groupButtonText()));
        pageButtons_[4]->setText(QString::fromStdString(commands_->buttonModeCaption()));
    }

    // Layer buttons side by side from the middle of the second row.
    double left = g.layer0Left;
    // left moves on for hidden views too, so a button's place depends on its index alone: button 3
    // always starts three button widths after layer0Left, and hiding button 1 leaves a gap.
    for (int i = 0; i < TopBar::kLayerButtons; ++i) {
        const TopBar::LayerButton& layer = bar_.layers[static_cast<std::size_t>(i)];
        SkinnedButton* b = cmdLayers_[static_cast<std::size_t>(i)];
        b->setText(QString::fromStdString(layer.caption));
        b->setThemeColour(layer.colour);
        b->setCaptionColour(layer.colour == TopBar::kShownColour ? 0xFFFFFF : 0x000000);
        place(b, left, g.rowTop, kLayerButtonWidth, g.modeHeight);
        left += kLayerButtonWidth;
        b->setVisible(layer.visible);
    }

    // The row's position follows pageButtonsTopRow, but the seven buttons are shown or hidden
    // together.
    const PageButtonRow row = pageButtonRow(g, bar_.pageButtonsTopRow);
    for (int k = 0; k < 7; ++k) {
        SkinnedButton* b = pageButtons_[static_cast<std::size_t>(k)];
        place(b, row.left(k), row.top, kPageButtonWidth, row.height);
        b->setVisible(bar_.pageButtonsVisible);
    }

    // The clock takes the blackout button's place at the right end of the second row.
    place(lblDateTime_, g.clockLeft, g.clockTop, kClockWidth, g.modeHeight - 60 > 200 ? g.modeHeight - 60 : 300);
    // Setting the text only when it differs spares needless work on each refresh; an empty clock
    // text leaves the last one standing.
    if (lblDateTime_->text() != QString::fromStdString(bar_.clockText()) && !bar_.clockText().empty())
        lblDateTime_->setText(QString::fromStdString(bar_.clockText()));
    lblDateTime_->setVisible(bar_.clockVisible());
    // Siblings may overlap the clock, so it is brought to the front on each refresh.
    lblDateTime_->raise();

    // Console mode's status line fills the bar behind the buttons; the text sits at its
    // bottom left (WidgetStatusLine sets the margins).
    lblStatus_->setGeometry(0, 0, width(), height());
    lblStatus_->lower();
}

} // namespace brillor
