#include "GroupSubmasterWindows.h"

#include "ButtonPageWindows.h"
#include "ShortcutWiring.h"

#include "engine/Context.h"
#include "engine/buttons/ButtonPages.h"
#include "ui/buttons/PageGroupView.h"
#include "ui/buttons/frmPageSubmasters.h"
#include "ui/buttons/frmSequenceShortcuts.h"
#include "ui/core/SkinnedButton.h"
#include "ui/core/WindowFactories.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/programmer/HotKeyFilter.h"
#include "ui/shell/frmKeyPad.h"

#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QScreen>
#include <QSlider>
#include <QTimer>

namespace brillor {

namespace {

// Keeps the panel under the page window: wherever the page window is moved, sized or shown.
class FollowPages : public QObject {
public:
    FollowPages(std::function<void()> follow, QObject* parent) : QObject(parent), follow_(std::move(follow)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show)
            follow_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> follow_;
};

// A right-button release on a page group's mode button.
class ModeButtonFilter : public QObject {
public:
    ModeButtonFilter(std::function<void()> rightRelease, QObject* parent)
        : QObject(parent), rightRelease_(std::move(rightRelease))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            rightRelease_();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> rightRelease_;
};

} // namespace

std::filesystem::path GroupSubmasterWindows::sheetPicture()
{
    return p_.pages.backgroundOverride() ? p_.pages.backGroundImage() : std::filesystem::path{};
}

GroupSubmasterWindows::GroupSubmasterWindows(GroupSubmasterWindowsParts parts) : p_(std::move(parts))
{
    auto report = [this](const std::string& text) { p_.window.showStatusText(text); };
    GroupSubmasterPanelModel& panel = p_.submasters.panel;
    view_ = new frmPageSubmasters(panel);
    statusHeard_ = view_->status.subscribe(report);
    // The pages' sheet: the operator's background picture while it replaces the default.
    sheetSeat_ = view_->sheet.take(*this);
    nameStripHeard_ = view_->nameStripReleased.subscribe([this](int column, QPoint topLeft) { openKeyPad(column, topLeft); });
    frame_ = p_.window.mdiArea()->addSubWindow(view_, Qt::FramelessWindowHint);
    frame_->setObjectName(QStringLiteral("frmPageSubmasters"));
    frame_->setWindowTitle(QStringLiteral("Group Submaster"));
    frame_->setAttribute(Qt::WA_DeleteOnClose, false); // lives until the program ends
    frame_->hide();
    p_.keys.watch(*view_);
    // The panel redraws once per pass of the event loop, and shows itself with a page's columns.
    panelChanged_ = panel.changed.subscribe([this] {
        if (refreshQueued_)
            return;
        refreshQueued_ = true;
        QTimer::singleShot(0, view_, [this] {
            refreshQueued_ = false;
            view_->refresh();
        });
    });
    wirePageFaders();
    QMdiSubWindow* pageFrame = p_.pageWindows.frame();
    pageFrame->installEventFilter(new FollowPages([this] { placeUnderPages(); }, frame_));
    windowSeat_ = p_.submasters.window.take(*this);
}

void GroupSubmasterWindows::openMenu(int32_t)
{
    if (view_)
        view_->clkMenu()->popup(QCursor::pos());
}

void GroupSubmasterWindows::assignMidiNote(const std::string& name, const std::string& page)
{
    p_.shortcuts.assign().openForPanel(name, page);
}

void GroupSubmasterWindows::placeUnderPages()
{
    // Under the page window, a fifth of the screen high, as wide as the pages.
    const QRect pages = p_.pageWindows.frame()->geometry();
    const QScreen* screen = p_.window.screen();
    const int screenHeight = screen ? screen->geometry().height() : 1080;
    const int top = pages.bottom() + 1 + static_cast<int>(screenHeight * 0.005);
    const int areaHeight = p_.window.mdiArea()->viewport()->height();
    const int height = std::max(60, std::min(static_cast<int>(screenHeight * 0.21), areaHeight - top));
    frame_->setGeometry(0, top, std::max(1, pages.width()), height);
}

GroupSubmasterWindows::~GroupSubmasterWindows()
{
    delete keyPad_;
    delete frame_;
}

void GroupSubmasterWindows::wirePageFaders()
{
    frmSequenceShortcuts& page = p_.pageWindows.window();
    for (int32_t g = 1; g <= frmSequenceShortcuts::kGroups; ++g) {
        PageGroupView* view = page.group(g);
        QSlider* fader = view->fader();
        QObject::connect(fader, &QSlider::sliderMoved, fader, [this, g](int v) { p_.submasters.groups.sldrDimmer_Scroll(g, v); });
        QObject::connect(fader, &QSlider::sliderReleased, fader, [this, g] { p_.submasters.groups.sldrDimmer_MouseUp(g); });
        SkinnedButton* mode = view->modeButton();
        mode->setToolTip(QStringLiteral("Changes the submaster from controlling dimming of buttons in button group to "
                                        "speed of chases (right click to change)"));
        mode->installEventFilter(new ModeButtonFilter([this, g] { p_.submasters.groups.cmdFaderMode_MouseUp(g, 2); }, mode));
    }
}

void GroupSubmasterWindows::openKeyPad(int column, QPoint topLeft)
{
    if (!keyPad_) {
        keyPad_ = new frmKeyPad(p_.ctx.prompter, &p_.window);
    }
    keyPad_->open("crossFade", column, [this, column](double value) {
        p_.submasters.panel.updateCrossFadeTime(column, static_cast<float>(value));
    }, topLeft);
}

void GroupSubmasterWindows::install(WindowFactories& windows)
{
    windows.add("group-submasters", [this, &windows]() -> QWidget* {
        windows.open("button-pages:groups");
        placeUnderPages();
        frame_->show();
        frame_->raise();
        view_->refresh();
        return frame_;
    });
}

} // namespace brillor
