#include "ui/buttons/frmSequenceShortcuts.h"

#include "engine/buttons/ButtonPageModel.h"
#include "engine/buttons/ShortcutWindowSize.h"
#include "ui/buttons/PageGroupView.h"
#include "ui/core/SkinnedButton.h"
#include "ui/core/Twips.h"

#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

namespace brillor {

namespace {
int px(float twips) { return twipsToPixels(static_cast<int32_t>(twips)); }

constexpr int32_t kTabWidth = 1395;
constexpr int32_t kTabHeight = 450;
} // namespace

frmSequenceShortcuts::frmSequenceShortcuts(ButtonPageModel& model, const ZelIni& settings, QWidget* parent)
    : QWidget(parent), model_(model), settings_(settings), tabStrip_(new QWidget(this)),
      addPage_(new SkinnedButton(QStringLiteral("Add New Page"), tabStrip_)), sizeIcon_(new QToolButton(this)),
      newButtonArea_(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Sequence Shortcuts"));
    setObjectName(QStringLiteral("frmSequenceShortcuts"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
    setPalette(pal);

    tabStrip_->move(px(180), 0);
    addPage_->setGeometry(px(45), 0, px(kTabWidth), px(kTabHeight));
    addPage_->setThemeColour(0x808080);
    connect(addPage_, &QPushButton::clicked, this, [this] { model_.cmdPages_Click(0); });

    // The groups lie under the cells.
    for (int32_t g = 1; g <= kGroups; ++g)
        groups_.push_back(new PageGroupView(this));
    for (int32_t i = 1; i <= kCells; ++i) {
        auto* cell = new ButtonCell(i, this);
        cell->hide();
        cells_.push_back(cell);
    }
    newButtonArea_->setText(QStringLiteral("New Button Area"));
    newButtonArea_->setWordWrap(true);
    newButtonArea_->setAlignment(Qt::AlignCenter);
    newButtonArea_->setStyleSheet(QStringLiteral("color: #808080; font: bold 11.25pt Arial; background: transparent;"));
    sizeIcon_->setToolTip(QStringLiteral("Expand or collapse the window"));
    sizeIcon_->setArrowType(ShortcutWindowSize::expanded(settings_) ? Qt::DownArrow : Qt::UpArrow);
    sizeIcon_->setFixedSize(px(810), px(720) / 2);
    connect(sizeIcon_, &QToolButton::clicked, this, [this] { cmdSizeUpDown_Click(); });
    model_.changed = [this] { requestRefresh(); };
    refreshFromModel();
}

frmSequenceShortcuts::~frmSequenceShortcuts() { model_.changed = nullptr; }

void frmSequenceShortcuts::requestRefresh()
{
    if (refreshQueued_)
        return;
    refreshQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        refreshQueued_ = false;
        refreshFromModel();
    });
}

void frmSequenceShortcuts::paintEvent(QPaintEvent*)
{
    const QString file = backgroundPicture ? QString::fromStdString(backgroundPicture().string()) : QString();
    if (file != backgroundFile_) {
        backgroundFile_ = file;
        background_ = file.isEmpty() ? QPixmap() : QPixmap(file);
    }
    if (background_.isNull())
        return;
    QPainter p(this);
    p.drawPixmap(rect(), background_);
}

void frmSequenceShortcuts::refreshFromModel()
{
    update();
    rebuildTabs();
    drawGroups();
    drawCells();
}

void frmSequenceShortcuts::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    tabStrip_->resize(std::max(px(kTabWidth) * 2, width() - px(900) + px(180)), px(kTabHeight) + 2);
    if (isVisible())
        model_.windowWidth = static_cast<float>(pixelsToTwips(width()));
    placeIcons();
}

void frmSequenceShortcuts::placeIcons()
{
    sizeIcon_->move(width() / 2 - sizeIcon_->width() / 2, height() - sizeIcon_->height());
    sizeIcon_->raise();
    // The New Button Area: the bottom-right corner.
    newButtonArea_->setGeometry(width() - px(1160), height() - px(1305), px(1160), px(1305));
}

int frmSequenceShortcuts::screenHeightTwips() const
{
    const QScreen* s = screen();
    return pixelsToTwips(s ? s->geometry().height() : 1080);
}

int frmSequenceShortcuts::storedHeight() const
{
    return twipsToPixels(ShortcutWindowSize::height(settings_, screenHeightTwips()));
}

void frmSequenceShortcuts::cmdSizeUpDown_Click()
{
    const UserMode mode = userMode ? userMode() : UserMode::ProgrammerUser;
    QWidget* frame = parentWidget() ? parentWidget() : this;
    const auto h = ShortcutWindowSize::cmdSizeUpDown_Click(settings_, mode, pixelsToTwips(frame->height()),
                                                           screenHeightTwips());
    if (!h)
        return;
    sizeIcon_->setArrowType(ShortcutWindowSize::expanded(settings_) ? Qt::DownArrow : Qt::UpArrow);
    frame->resize(frame->width(), twipsToPixels(*h));
}

void frmSequenceShortcuts::rebuildTabs()
{
    const auto& tabs = model_.tabs();
    while (tabs_.size() > tabs.size()) {
        delete tabs_.back();
        tabs_.pop_back();
    }
    while (tabs_.size() < tabs.size()) {
        const int32_t t = static_cast<int32_t>(tabs_.size() + 1);
        auto* tab = new SkinnedButton(QString(), tabStrip_);
        tab->setGeometry(px(45 + kTabWidth * t), 0, px(kTabWidth), px(kTabHeight));
        connect(tab, &QPushButton::clicked, this, [this, t] { model_.cmdPages_Click(t); });
        tab->show();
        tabs_.push_back(tab);
    }
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        tabs_[i]->setText(QString::fromStdString(tabs[i].caption));
        tabs_[i]->setToolTip(QString::fromStdString(tabs[i].name));
        tabs_[i]->setThemeColour(tabs[i].selected ? 0x00FF00 : 0x808080);
        tabs_[i]->setCaptionColour(tabs[i].hasRunning ? 0x00FF00 : 0xFFFFFF);
    }
    addPage_->setThemeColour(0x808080);
}

QImage frmSequenceShortcuts::preview(const std::string& name)
{
    if (previewsOfLoad_ != model_.pageLoads) {
        previews_.clear();
        previewsOfLoad_ = model_.pageLoads;
    }
    const QString key = QString::fromStdString(name);
    auto it = previews_.find(key);
    if (it == previews_.end()) {
        const auto file = model_.pageFolder(model_.currentPage) / (name + ".bmp");
        it = previews_.insert(key, QImage(QString::fromStdString(file.string())));
    }
    return *it;
}

void frmSequenceShortcuts::drawCells()
{
    const FaceMetrics metrics = ButtonCell::metrics();
    const bool wing = wingMode && wingMode();
    const int32_t count = model_.currentPageButtonCount();
    for (int32_t i = 1; i <= kCells; ++i) {
        ButtonCell* c = cell(i);
        if (i > count) {
            c->hide();
            continue;
        }
        const PageButton& b = model_.button(i);
        const QImage picture = b.kind == ButtonKind::Sequence ? preview(b.name) : QImage();
        FaceInput in;
        in.name = b.name;
        in.on = b.isOn();
        in.hasPreview = !picture.isNull();
        in.fadingOut = b.fadingOut;
        in.shortcut = model_.shortcutLabel(i);
        in.wingMode = wing;
        in.hasTimer = model_.hasActiveButtonTimer(b.name, model_.currentPage);
        in.fadeBar = model_.fadeBar(i);
        c->setContent(b, model_.pagePressMode, ButtonFace::layout(in, metrics), picture);
        c->move(px(b.left), px(b.top));
        c->show();
        c->raise();
    }
}

void frmSequenceShortcuts::drawGroups()
{
    const auto& groups = model_.groups();
    for (int32_t g = 1; g <= kGroups; ++g) {
        PageGroupView* view = group(g);
        if (g > static_cast<int32_t>(groups.size())) {
            view->hideGroup();
            continue;
        }
        view->showGroup(groups[static_cast<std::size_t>(g - 1)]);
        const int32_t next = g <= static_cast<int32_t>(model_.groupNextButton.size())
                                 ? model_.groupNextButton[static_cast<std::size_t>(g - 1)]
                                 : 0;
        if (next > 0 && next <= model_.currentPageButtonCount())
            view->highlight(true, model_.button(next).left, model_.button(next).top);
        else
            view->highlight(false, 0, 0);
    }
}

} // namespace brillor
