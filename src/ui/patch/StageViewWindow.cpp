/*
 * Draws the stage model and hands mouse and key input back to it, converting between widget pixels
 * and the model's twips. outputTick() decides whether a simulation step is worth running;
 * simulationTimerTick() runs it and asks for a repaint of just the tiles and matrix cells that
 * differ from the last step. paintEvent() lays down backdrop, matrix picture and tiles in that
 * order, leaving out what later tiles cover. Place, border and on-top state belong to the frame,
 * which is the surrounding sub-window when there is one, so loadPlacement() has to come after the
 * stage is put into it.
 */
#include "ui/patch/StageViewWindow.h"

#include "engine/core/IniFile.h"
#include "engine/core/WindowPlacement.h"
#include "engine/show/ZelIni.h"
#include "ui/core/FormOnTop.h"
#include "ui/core/Twips.h"
#include "ui/core/WorkAreaCover.h"
#include "ui/programmer/HotKeyFilter.h"
#include "ui/show/WindowsColour.h"

#include <QColorDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <QRubberBand>

#include <algorithm>
#include <array>
#include <cmath>

namespace brillor {

namespace {

// The code of the one button that caused an event; buttons other than these three give 0.
int windowsButton(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

// The sum of the codes of all buttons held down, so left and right together give 3.
int windowsButtons(Qt::MouseButtons b)
{
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

constexpr QRgb kStageBack = qRgb(0x40, 0x40, 0x40);

// The key of the stage window's place in the placement store.
constexpr std::string_view kPlacementKey = "fixture";

// x() and y() count from the parent, so for a frame in the work area the place is relative to that
// area, not to the screen.
TwipsRect twipsOf(const QWidget& w)
{
    return {static_cast<float>(pixelsToTwips(w.x())), static_cast<float>(pixelsToTwips(w.y())),
            static_cast<float>(pixelsToTwips(w.width())), static_cast<float>(pixelsToTwips(w.height()))};
}

} // namespace

StageViewWindow::StageViewWindow(StageView& model, QWidget* parent) : QWidget(parent), model_(model)
{
    setObjectName(QStringLiteral("fixture"));
    setWindowTitle(QStringLiteral("Fixture Layout Viewer"));
    // Qt no longer clears the background before a paint, so paintEvent() must cover every pixel of
    // the area it is given.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(320, 200);
    txtCommandLine = new QLineEdit(this);
    txtCommandLine->setObjectName(QStringLiteral("txtCommandLine"));
    txtCommandLine->setFixedWidth(300);
    band_ = new QRubberBand(QRubberBand::Rectangle, this);
    stageChanged_ = model_.changed.subscribe([this] { modelChanged(); });
    placeAsked_ = model_.placeStageWindow.subscribe([this] { placeStageWindow(); });
    // The model gets a size at once; resizeEvent() may not come before the window is first shown.
    model_.setWindowSize(width() * kTwipsPerPixel, height() * kTwipsPerPixel);
}

StageViewWindow::~StageViewWindow() = default; // the model is gone by now: leave it alone

// Runs one step of the model, then compares each tile's revision and each matrix cell's colour
// with those noted at the previous step. The differences become the repaint region, and a step
// without any may put the simulation to rest.
void StageViewWindow::simulationTimerTick()
{
    if (!model_.simulationTimer)
        return;
    // Asked before the step and the loops below: they bring the noted revisions up to date, after
    // which a moved tile would no longer show as a difference.
    const bool levelsMoved = somethingToSimulate();
    model_.simulationTick();
    // Repaint only the tiles and matrix cells whose look changed. A few of them are joined
    // into one region; past that their bounding rectangle is repainted instead, as a region
    // of hundreds of overlapping rectangles costs more to build and to clip to than it saves.
    constexpr int kRegionParts = 32;
    QRect bounds;
    int parts = 0;
    // The region is joined only once the parts are counted: a busy tick needs the bounds alone.
    std::array<QRect, kRegionParts> firstParts;
    auto mark = [&](const QRect& r) {
        bounds |= r;
        if (parts < kRegionParts)
            firstParts[static_cast<std::size_t>(parts)] = r;
        // Counts on past the array's end, which is how the overflow is noticed: a 33rd part is
        // held only in the bounds, and 33 > 32 then selects the bounds.
        ++parts;
    };
    const int32_t n = model_.iconCount();
    // Fixtures count from 1, so three icons need four entries and entry 0 stays unused. New
    // entries start at the highest 64-bit value, which differs from any ordinary revision, so a
    // new tile is marked at its first step.
    tickRevisions_.resize(static_cast<std::size_t>(std::max(n, 0)) + 1, ~uint64_t{0});
    for (int32_t f = 1; f <= n; ++f) {
        uint64_t& seen = tickRevisions_[static_cast<std::size_t>(f)];
        if (seen == model_.icon(f).revision)
            continue;
        // Noted for tiles without a rectangle too, or a hidden tile would look changed at every
        // step and keep the simulation awake.
        seen = model_.icon(f).revision;
        const QRect r = tileRect(f);
        if (!r.isEmpty())
            mark(r);
    }
    forEachMatrixCell([this, &mark](int32_t f, QRect cell, int32_t colour) {
        const auto i = static_cast<std::size_t>(f);
        if (tickCellColours_.size() <= i)
            tickCellColours_.resize(i + 1, -1);
        // Unseen cells start at -1 rather than 0, so a black cell, whose colour is 0, still counts
        // as changed the first time.
        if (tickCellColours_[i] == colour)
            return;
        tickCellColours_[i] = colour;
        mark(matrixCellPixels(cell));
    });
    QRegion dirty;
    if (parts > kRegionParts)
        dirty = bounds;
    else
        for (int i = 0; i < parts; ++i)
            dirty += firstParts[static_cast<std::size_t>(i)];
    lastTickRepaint_ = dirty;
    if (!dirty.isEmpty())
        update(dirty);
    // Hidden (a window made but never shown has had no hide to rest it), or a tick that
    // found nothing to change: the simulation rests until the window shows or things move.
    if (!isVisible() || (dirty.isEmpty() && !levelsMoved))
        rest();
}

// Tells whether a step could change anything: a pending change or held mouse, levels that differ
// from those last simulated, or icons whose number or revisions differ from what the last step
// noted. It changes nothing itself, so a resting window can ask it at each pace.
bool StageViewWindow::somethingToSimulate() const
{
    if (model_.callchange || model_.mouseHeld)
        return true;
    const ShowState& show = model_.show();
    if (show.dmxLevels != show.simulationPreviousLevels)
        return true;
    const int32_t n = model_.iconCount();
    if (tickRevisions_.size() != static_cast<std::size_t>(std::max(n, 0)) + 1)
        return true;
    for (int32_t f = 1; f <= n; ++f)
        if (tickRevisions_[static_cast<std::size_t>(f)] != model_.icon(f).revision)
            return true;
    return false;
}

// Only sets a flag; outputTick() goes on asking somethingToSimulate() and wakes the simulation
// when the answer is yes.
void StageViewWindow::rest() { resting_ = true; }

// Called at each output tick, with the tick's time in milliseconds. The pace is asked last in the
// first test, so a stopped or hidden window does not consult it.
void StageViewWindow::outputTick(int64_t nowMs)
{
    if (simulationStopped_ || !model_.simulationTimer || !isVisible() || !simulationPace_.due(nowMs))
        return;
    if (resting_ && !somethingToSimulate())
        return;
    // Wholly under other windows of the work area its tiles are drawn for nobody: the
    // simulation waits, and the first pace after the window is uncovered catches up, as the
    // levels it missed still differ from the ones it saw last. A held mouse keeps it going.
    if (!model_.mouseHeld && cover_.covered(*this))
        return;
    // Cleared before the step, because the step itself may call rest(); clearing it afterwards
    // would undo that.
    resting_ = false;
    simulationTimerTick();
}

void StageViewWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Makes the first due tick after showing run a step even if no level has moved meanwhile.
    resting_ = false;
    simulationPace_.restart();
}

void StageViewWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    rest();
}

// The tile's place in widget pixels, or an empty rectangle for a number out of range, a hidden
// icon or one in matrix pixel mode. Callers take empty to mean that there is nothing to draw.
QRect StageViewWindow::tileRect(int32_t f) const
{
    if (f < 1 || f > model_.iconCount() || !model_.icon(f).Visible || model_.icon(f).matrixPixelMode())
        return {};
    const FixtureIcon& t = model_.icon(f);
    // The size is rounded up, so a part pixel at the edge is included: at 15 twips a pixel, 1000
    // twips become 67 pixels. The tile painter rounds up as well, and hidesWhatIsUnder() relies on
    // both sizes being equal.
    return QRect(t.Left / kTwipsPerPixel, t.Top / kTwipsPerPixel, (t.Width + kTwipsPerPixel - 1) / kTwipsPerPixel,
                 (t.Height + kTwipsPerPixel - 1) / kTwipsPerPixel);
}

int StageViewWindow::shownTileCount() const
{
    int n = 0;
    for (int32_t f = 1; f <= model_.iconCount(); ++f)
        n += tileRect(f).isEmpty() ? 0 : 1;
    return n;
}

// Visits the fixtures of the matrix layer now shown, in ascending number, with the cell in twips
// from the matrix picture's corner. Painting and the change check both go through here, so they
// agree on cells and colours.
void StageViewWindow::forEachMatrixCell(
    const std::function<void(int32_t fixture, QRect cell, int32_t colour)>& visit) const
{
    if (!model_.isCurrentLayerMatrix() || !model_.pctMatrix.visible)
        return;
    const ShowState& show = model_.show();
    for (int32_t f = 1; f <= show.fixtureCount && f < static_cast<int32_t>(show.fixtures.size()); ++f) {
        // A fixture is passed over unless it belongs to this matrix and its type number leads to
        // an existing type, which is dereferenced just below.
        const PlacedFixture& pf = show.fixtures[static_cast<std::size_t>(f)];
        if (pf.fixtureMatrixFlag != "YesMatrix" || pf.fixtureMatrixName != model_.currentFixtureLayer ||
            pf.fixtureType <= 0 || pf.fixtureType >= static_cast<int32_t>(show.fixtureTypes.size()) ||
            !show.fixtureTypes[static_cast<std::size_t>(pf.fixtureType)])
            continue;
        // Added in 64 bits so that a large start channel cannot overflow. Start channel 101 with a
        // red channel of 2 reads entry 103; an entry outside the list gives colour 0, as does text
        // that is not a number.
        const int64_t slot = static_cast<int64_t>(pf.fixtureStartChannel) +
                             show.fixtureTypes[static_cast<std::size_t>(pf.fixtureType)]->redChannel;
        const int32_t colour = slot >= 0 && slot < static_cast<int64_t>(show.channelValueText.size())
                                   ? std::atoi(show.channelValueText[static_cast<std::size_t>(slot)].c_str())
                                   : 0;
        // The fixture's matrix position counts from 1 and the cells from 0, so X 1 is column 0.
        const StageView::CellRect c = model_.matrixCellRect(pf.fixtureMatrixX - 1, pf.fixtureMatrixY - 1);
        if (c.width > 0 && c.height > 0)
            visit(f, QRect(c.left, c.top, c.width, c.height), colour);
    }
}

// Turns a cell into the widget pixels to repaint. The edges are widened to whole pixels so that no
// partly covered pixel keeps its old colour: at 15 twips a pixel, a cell from 20 to 40 twips spans
// 1.33 to 2.67 and takes pixels 1 and 2. The result is cut to the picture.
QRect StageViewWindow::matrixCellPixels(const QRect& cell) const
{
    const QRect m = matrixRect();
    const QRectF r(m.left() + cell.left() / double(kTwipsPerPixel), m.top() + cell.top() / double(kTwipsPerPixel),
                   cell.width() / double(kTwipsPerPixel), cell.height() / double(kTwipsPerPixel));
    return r.toAlignedRect() & m;
}

// Keeps the background picture scaled to the window, so that a paint only copies from it. It is
// made again when the path or the window's size in device pixels changes, and stays null when
// there is no picture or it does not load.
const QPixmap& StageViewWindow::backdrop()
{
    const bool newPicture = model_.backgroundPicture != backgroundPath_;
    if (newPicture) {
        backgroundPath_ = model_.backgroundPicture;
        background_ = QPixmap(QString::fromStdString(backgroundPath_.string()));
    }
    // Without the null test, a window with no picture would come in here at every paint, as an
    // empty pixmap never has the window's size.
    if (newPicture || (!background_.isNull() && backdrop_.size() != size() * devicePixelRatioF())) {
        backdrop_ = QPixmap();
        if (!background_.isNull()) {
            backdrop_ = QPixmap(size() * devicePixelRatioF());
            // The pixmap holds device pixels but is drawn on in widget pixels: 800 by 600 at a
            // ratio of 2 is stored as 1600 by 1200, and rect() still fills it.
            backdrop_.setDevicePixelRatio(devicePixelRatioF());
            // Shows through wherever the picture is transparent.
            backdrop_.fill(QColor(kStageBack));
            QPainter p(&backdrop_);
            p.drawPixmap(rect(), background_);
        }
    }
    return backdrop_;
}

// Draws back to front, with tiles in ascending fixture number so that a higher number covers a
// lower one. exposedParts() assumes this same order; changing one without the other would leave
// holes or draw hidden tiles.
void StageViewWindow::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    const QRect area = event->rect();
    // The source rectangle is in the pixmap's device pixels: an area starting at 10, 20 is read
    // from 20, 40 at a ratio of 2.
    if (const QPixmap& back = backdrop(); !back.isNull())
        p.drawPixmap(area, back, QRectF(area.topLeft() * back.devicePixelRatio(), area.size() * back.devicePixelRatio()));
    else
        p.fillRect(area, QColor(kStageBack));
    const QRect m = matrixRect();
    if (!m.isEmpty() && m.intersects(area)) {
        // The matrix picture: one cell per pixel fixture, in its mixed colour.
        p.fillRect(m, Qt::black);
        // Clip, offset and scale serve the cells alone, which are given in twips; the tiles after
        // restore() need plain widget pixels again.
        p.save();
        p.setClipRect(m);
        p.translate(m.topLeft());
        p.scale(1.0 / kTwipsPerPixel, 1.0 / kTwipsPerPixel);
        // A selected fixture's cell gets a red bar across its top, over the cell's colour.
        forEachMatrixCell([this, &p](int32_t f, QRect c, int32_t colour) {
            p.fillRect(c, fromWindowsColour(colour));
            if (model_.isSelected(f))
                p.fillRect(QRect(c.left(), c.top(), c.width(), StageView::kMatrixSelectBar), Qt::red);
        });
        p.restore();
    }
    // Has to come before the first tile is painted, so that pictures of an older generation are
    // dropped and not drawn once more.
    tiles_.setPictureGeneration(model_.pictureGeneration());
    const qreal dpr = devicePixelRatioF();
    const int32_t n = model_.iconCount();
    shownTiles_.resize(static_cast<std::size_t>(std::max(n, 0)) + 1);
    for (int32_t f = 1; f <= n; ++f)
        shownTiles_[static_cast<std::size_t>(f)] = tileRect(f);
    const std::vector<std::vector<QRect>>* exposed = exposedParts(shownTiles_, dpr);
    std::vector<QRect> parts;
    for (int32_t f = 1; f <= n; ++f) {
        const QRect& r = shownTiles_[static_cast<std::size_t>(f)];
        if (r.isEmpty() || !r.intersects(area))
            continue;
        // Without known exposed parts each tile is painted whole, and the later ones simply cover
        // the earlier.
        if (!exposed) {
            tiles_.paint(p, r.topLeft(), f, model_.icon(f), dpr);
            continue;
        }
        // Only what shows of the tile: on a crowded stage most of it lies under later tiles.
        parts.clear();
        // The painter counts from the tile's corner: a part at 110, 50 of a tile at 100, 40 is
        // passed on as 10, 10.
        for (const QRect& part : (*exposed)[static_cast<std::size_t>(f)])
            if (const QRect shown = part & area; !shown.isEmpty())
                parts.push_back(shown.translated(-r.topLeft()));
        // A wholly covered tile must be skipped here, since the painter takes an empty list to
        // mean the whole tile.
        if (!parts.empty())
            tiles_.paint(p, r.topLeft(), f, model_.icon(f), dpr, parts);
    }
}

// Works out, for each tile, the rectangles that no later tile covers. It returns null if even one
// shown tile does not fully hide what lies under it, for then covered parts still matter. The
// result belongs to the window and holds until a call with other tiles or another ratio.
const std::vector<std::vector<QRect>>* StageViewWindow::exposedParts(const std::vector<QRect>& tiles, qreal dpr)
{
    // The answer is reused while no rectangle has moved. An empty exposed_ stands for a remembered
    // null, as a successful result has at least the unused entry 0.
    if (exposedKnown_ && exposedDpr_ == dpr && exposedFor_ == tiles)
        return exposed_.empty() ? nullptr : &exposed_;
    exposedKnown_ = true;
    exposedDpr_ = dpr;
    exposedFor_ = tiles;
    // Emptied before the test below, so that its early return is remembered as null.
    exposed_.clear();
    for (std::size_t f = 1; f < tiles.size(); ++f)
        if (!tiles[f].isEmpty() &&
            !tiles_.hidesWhatIsUnder(model_.icon(static_cast<int32_t>(f)), tiles[f].size(), dpr))
            return nullptr;
    exposed_.resize(tiles.size());
    // The tiles in buckets of a coarse grid, so that each finds the later tiles over it
    // without walking them all.
    QRect all;
    for (const QRect& r : tiles)
        all |= r;
    // Cells of 64 pixels, larger on a stage spread far beyond the window, so that the grid
    // stays within 256 cells a side.
    const int cell = std::max(64, std::max(all.width(), all.height()) / 256 + 1);
    // A spread 1000 pixels wide has cells of 64 and so 16 columns; one of 30000 has cells of 118
    // and 255 columns.
    const int columns = all.width() / cell + 1, rows = all.height() / cell + 1;
    std::vector<std::vector<std::size_t>> buckets(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    // Visits every bucket that the rectangle touches: one 100 pixels wide, starting 50 from the
    // left edge, reaches offset 149 and so columns 0 to 2. The rectangle must lie within the
    // joined bounds, or the index would leave the grid.
    auto eachBucket = [&](const QRect& r, auto&& visit) {
        for (int y = (r.top() - all.top()) / cell; y <= (r.bottom() - all.top()) / cell; ++y)
            for (int x = (r.left() - all.left()) / cell; x <= (r.right() - all.left()) / cell; ++x)
                visit(buckets[static_cast<std::size_t>(y) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(x)]);
    };
    for (std::size_t f = 1; f < tiles.size(); ++f)
        if (!tiles[f].isEmpty())
            eachBucket(tiles[f], [f](std::vector<std::size_t>& b) { b.push_back(f); });
    std::vector<std::size_t> over;
    for (std::size_t f = 1; f < tiles.size(); ++f) {
        const QRect& r = tiles[f];
        if (r.isEmpty())
            continue;
        over.clear();
        // Only tiles with a higher number are drawn over this one. Sharing a bucket does not yet
        // mean overlapping, hence the second test.
        eachBucket(r, [&](const std::vector<std::size_t>& b) {
            for (const std::size_t later : b)
                if (later > f && tiles[later].intersects(r))
                    over.push_back(later);
        });
        // Two tiles that share several buckets find each other once in each, so repeats are
        // removed before the costlier region work.
        std::sort(over.begin(), over.end());
        over.erase(std::unique(over.begin(), over.end()), over.end());
        // Starts as the whole tile and loses each covering tile in turn. If a later tile lies over
        // the right half, one rectangle for the left half remains; once nothing is left, the other
        // tiles need no look.
        QRegion shows(r);
        for (const std::size_t later : over) {
            shows -= tiles[later];
            if (shows.isEmpty())
                break;
        }
        exposed_[f].assign(shows.begin(), shows.end());
    }
    return &exposed_;
}

void StageViewWindow::resizeEvent(QResizeEvent*)
{
    model_.setWindowSize(width() * kTwipsPerPixel, height() * kTwipsPerPixel);
    // Centred at the bottom edge: in a window 800 wide, the field of 300 starts at 250.
    txtCommandLine->move(width() / 2 - txtCommandLine->width() / 2, height() - txtCommandLine->height());
}

// The signal carries no word of what changed, so the whole window is repainted.
void StageViewWindow::modelChanged() { update(); }

void StageViewWindow::updateBand()
{
    if (!model_.rubberBandShown()) {
        band_->hide();
        return;
    }
    const QPoint a(static_cast<int>(model_.startx / kTwipsPerPixel), static_cast<int>(model_.starty / kTwipsPerPixel));
    const QPoint b(static_cast<int>(model_.oldx / kTwipsPerPixel), static_cast<int>(model_.oldy / kTwipsPerPixel));
    // A drag up or to the left gives the corners in reverse order; normalized() turns them into a
    // rectangle with a positive size.
    band_->setGeometry(QRect(a, b).normalized());
    band_->show();
}

// Empty when the picture is hidden or the layer is not a matrix. Hit tests against it then fail,
// and the mouse goes to the stage itself.
QRect StageViewWindow::matrixRect() const
{
    const StageView::MatrixPicture& m = model_.pctMatrix;
    if (!m.visible || !model_.isCurrentLayerMatrix())
        return {};
    return QRect(m.left / kTwipsPerPixel, m.top / kTwipsPerPixel, m.width / kTwipsPerPixel, m.height / kTwipsPerPixel);
}

void StageViewWindow::showMatrixPopup(const QPoint& globalPos)
{
    QMenu clkMatrix(QStringLiteral("Matrix"), this);
    clkMatrix.setObjectName(QStringLiteral("clkMatrix"));
    QAction* edit = clkMatrix.addAction(QStringLiteral("Edit Matrix"));
    edit->setObjectName(QStringLiteral("clkEditMatrix"));
    QAction* del = clkMatrix.addAction(QStringLiteral("Delete Matrix"));
    del->setObjectName(QStringLiteral("ClkDeleteMatrix"));
    // matrixPopupChoice, when set, picks the entry in place of the real menu. A menu closed
    // without a choice gives null, which matches neither action.
    QAction* chosen = matrixPopupChoice ? matrixPopupChoice(clkMatrix) : clkMatrix.exec(globalPos);
    if (chosen == edit)
        model_.editMatrix();
    else if (chosen == del)
        model_.deleteMatrix();
}

void StageViewWindow::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    const QRect m = matrixRect();
    if (m.contains(event->position().toPoint())) {
        // A press on the matrix picture works in the picture's own twips.
        const QPointF at = (event->position() - m.topLeft()) * kTwipsPerPixel;
        if (model_.matrixMouseDown(windowsButton(event->button()), windowsShiftMask(event->modifiers()), at.x(), at.y()))
            showMatrixPopup(event->globalPosition().toPoint());
        return;
    }
    const QPointF at = event->position() * kTwipsPerPixel;
    model_.Form_MouseDown(windowsButton(event->button()), windowsShiftMask(event->modifiers()), at.x(), at.y());
    updateBand();
}

void StageViewWindow::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = event->position() * kTwipsPerPixel;
    // A move event has no single button of its own, so the mask of those held is passed instead.
    model_.Form_MouseMove(windowsButtons(event->buttons()), windowsShiftMask(event->modifiers()), at.x(), at.y());
    updateBand();
}

void StageViewWindow::mouseReleaseEvent(QMouseEvent* event)
{
    // The model's flag decides here, not the pointer's place, so a release outside the picture
    // still ends a press made on it. The coordinates may then be negative or beyond the picture.
    if (model_.pressedOnMatrix) {
        const QPointF at = (event->position() - matrixRect().topLeft()) * kTwipsPerPixel;
        model_.matrixMouseUp(windowsButton(event->button()), windowsShiftMask(event->modifiers()), at.x(), at.y());
        return;
    }
    const QPointF at = event->position() * kTwipsPerPixel;
    model_.Form_MouseUp(windowsButton(event->button()), windowsShiftMask(event->modifiers()), at.x(), at.y());
    updateBand();
}

void StageViewWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (matrixRect().contains(event->position().toPoint()))
        return; // the matrix picture has no double-click of its own
    // The model first learns the frame's real state; applyBorder() then carries over whatever
    // doubleClick() leaves there.
    model_.windowHasBorder = !frame()->windowFlags().testFlag(Qt::FramelessWindowHint);
    model_.doubleClick();
    applyBorder();
}

void StageViewWindow::applyBorder()
{
    QWidget* f = frame();
    const bool bordered = !f->windowFlags().testFlag(Qt::FramelessWindowHint);
    if (bordered == model_.windowHasBorder)
        return;
    // Changing a window flag hides the widget in Qt, so a frame that was visible has to be shown
    // again.
    const bool shown = f->isVisible();
    f->setWindowFlag(Qt::FramelessWindowHint, !model_.windowHasBorder);
    f->setWindowTitle(model_.windowHasBorder ? QStringLiteral("Fixture Layout Viewer") : QString());
    if (shown)
        f->show();
}

void StageViewWindow::placeStageWindow()
{
    // The right half of the work area, half its height, below the top of the work area.
    QWidget* f = frame();
    const QWidget* area = f->parentWidget();
    // Without a parent a screen of 1920 by 1080 is assumed, which puts the window at 960 with a
    // height of 540.
    const QSize screen = area ? area->size() : QSize(1920, 1080);
    f->setGeometry(screen.width() / 2, 0, screen.width() / 2 - twipsToPixels(100), screen.height() / 2);
}

// 33 and 34 are the Windows key codes of Page Up and Page Down, the form in which the model takes
// them.
void StageViewWindow::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_PageUp)
        model_.Form_KeyUp(33, windowsShiftMask(event->modifiers()));
    else if (event->key() == Qt::Key_PageDown)
        model_.Form_KeyUp(34, windowsShiftMask(event->modifiers()));
    else
        QWidget::keyReleaseEvent(event);
}

void StageViewWindow::changeEvent(QEvent* event)
{
    // The icon size follows the settings file each time the window is activated.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        model_.restoreIconSize();
    QWidget::changeEvent(event);
}

void StageViewWindow::changeTextBackground_Click()
{
    const QColor c = QColorDialog::getColor(Qt::white, this);
    // Red is the lowest byte: red 255, green 128 and blue 0 give 33023. A cancelled dialog passes
    // 0 and false, which keeps it apart from a chosen black.
    model_.changeTextBackground(c.isValid() ? c.red() + 256 * c.green() + 65536 * c.blue() : 0, c.isValid());
}

// The widget that place, border and on-top state apply to. It is looked up each time, because the
// stage gets its sub-window only after construction.
QWidget* StageViewWindow::frame()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        return sub;
    return this;
}

void StageViewWindow::loadPlacement(std::filesystem::path store)
{
    placementStore_ = std::move(store);
    storedPlacement_ = readIniString(placementStore_, "Startup", kPlacementKey, "");
    QWidget* f = frame();
    keepOnTop_ = !model_.settingsFile.empty() && ZelIni(model_.settingsFile).stageOnTop();
    setFormOnTop(*f, keepOnTop_ ? formOnTop : formNotOnTop);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(f)) {
        sub->removeEventFilter(this);
        sub->installEventFilter(this);
        // The place is also stored when the frame loses activation, that is, when the active flag
        // was set before the change and is gone after it.
        connect(sub, &QMdiSubWindow::windowStateChanged, this,
                [this](Qt::WindowStates before, Qt::WindowStates now) {
                    if (before.testFlag(Qt::WindowActive) && !now.testFlag(Qt::WindowActive))
                        storePlacement();
                });
    }
}

bool StageViewWindow::restorePlacement()
{
    // The place stored by the last run, read once at load: what this run stores while it
    // starts up must not move the window at the later placements of the start.
    if (storedPlacement_.empty())
        return false;
    QWidget* f = frame();
    const TwipsRect rect = restoredPlacement(storedPlacement_, twipsOf(*f));
    auto px = [](float twips) { return twipsToPixels(static_cast<int32_t>(std::lround(twips))); };
    f->setGeometry(px(rect.left), px(rect.top), px(rect.width), px(rect.height));
    return true;
}

void StageViewWindow::storePlacement()
{
    // Until loadPlacement() has named a store there is nowhere to write.
    if (placementStore_.empty())
        return;
    TwipsRect rect = twipsOf(*frame());
    std::error_code ec;
    // With an error code given, a folder that cannot be made raises no exception here.
    std::filesystem::create_directories(placementStore_.parent_path(), ec);
    saveRestoreFormPosition(placementStore_, kPlacementKey, "SET", "", rect);
}

bool StageViewWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Closing the frame only hides it; its place is kept then too. (Not on any hide: the
    // main window hides its children before the stage has its place at start-up.)
    if (watched == frame() && event->type() == QEvent::Close)
        storePlacement();
    return QWidget::eventFilter(watched, event);
}

bool StageViewWindow::event(QEvent* event)
{
    // Each tile's tool tip is its fixture's whole name, which the tile may have to shorten.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        // Fixtures count from 1, so a result of 0 or less means no tile under the pointer, and a
        // tip still showing is taken away.
        const int32_t f = model_.hitTestIcon(help->pos().x() * kTwipsPerPixel, help->pos().y() * kTwipsPerPixel);
        if (f > 0)
            QToolTip::showText(help->globalPos(), QString::fromStdString(model_.icon(f).myFixtureName), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

} // namespace brillor
