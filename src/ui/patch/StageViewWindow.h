#pragma once
// The stage view window (`fixture`): one painted widget for every tile of the shown view,
// scaled to fit by the model. Presses, moves, releases and keys go to the StageView model
// in window twips (15 per pixel) with the Windows button and modifier codes; every 65 ms
// of output ticks the model's simulation tick runs and the tiles that changed repaint.

#include "engine/core/Subscription.h"
#include "engine/patch/StageView.h"
#include "ui/core/TickPace.h"
#include "ui/core/WorkAreaCover.h"
#include "ui/patch/StageTilePainter.h"

#include <QPixmap>
#include <QRegion>
#include <QWidget>

#include <functional>
#include <vector>

class QAction;
class QLineEdit;
class QMenu;
class QRubberBand;

namespace brillor {

class StageViewWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTwipsPerPixel = 15;
    static constexpr int kSimulationMs = 65;

    explicit StageViewWindow(StageView& model, QWidget* parent = nullptr);
    ~StageViewWindow() override;

    StageView& model() { return model_; }
    // The command line, where other windows type into.
    QLineEdit* commandLine() const { return txtCommandLine; }
    // One simulation tick: the tiles and matrix cells whose look changed are marked for
    // repainting, and nothing else.
    void simulationTimerTick();
    // Called after every output tick with its time: every kSimulationMs of them a simulation
    // tick runs while the window shows. The simulation rests while the window is hidden and
    // after a tick that found nothing to change, until the live levels move, a tile changes
    // its look or the model asks for a pass; showing the window runs the next one whatever.
    // While other windows of the work area wholly cover it, it waits as well.
    void outputTick(int64_t nowMs);
    // From now on only simulationTimerTick() runs the simulation (the window is closing, or
    // a test ticks by hand).
    void stopSimulation() { simulationStopped_ = true; }
    bool simulationResting() const { return resting_; }
    // What the last tick marked for repainting, widget pixels.
    const QRegion& lastTickRepaint() const { return lastTickRepaint_; }
    // The tile of a fixture in widget pixels; empty when it is not shown.
    QRect tileRect(int32_t fixture) const;
    int shownTileCount() const;
    // The colour dialog for the back colour of unselected names.
    void changeTextBackground_Click();

    // Window load: keeps the frame above the other windows when [Fixture Window] "On Top"
    // says so, and from now on stores the frame's place in the placement store whenever it
    // is deactivated or closed.
    void loadPlacement(std::filesystem::path store);
    // Puts the frame where it was last stored; false (and nothing moves) when no place is stored.
    bool restorePlacement();
    void storePlacement();
    bool keepOnTop() const { return keepOnTop_; }
    // The matrix picture of a shown matrix view, widget pixels; empty when none is shown.
    QRect matrixRect() const;
    // The matrix popup ("Edit Matrix", "Delete Matrix"); tests choose through the hook.
    void showMatrixPopup(const QPoint& globalPos);
    std::function<QAction*(QMenu&)> matrixPopupChoice;
    // The frame takes the border the double-click question chose.
    void applyBorder();
    void placeStageWindow();
    // The window in the main window's work area, or the window itself when it has no frame.
    QWidget* frame();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void modelChanged();
    // Whether a simulation tick now would change anything: the levels moved since the last
    // one, a tile's look changed, or the model asks for a pass.
    bool somethingToSimulate() const;
    void rest();
    void updateBand();
    // The shown matrix's cells: each pixel fixture's cell (picture twips) and mixed colour.
    void forEachMatrixCell(const std::function<void(int32_t fixture, QRect cell, int32_t colour)>& visit) const;
    // A cell of the matrix picture in widget pixels.
    QRect matrixCellPixels(const QRect& cell) const;
    // The back colour and the background picture scaled to the window, made when either changes.
    const QPixmap& backdrop();
    // What of each shown tile no later tile covers, widget pixels, by fixture; worked out
    // again only when a tile moves, resizes, shows or hides. Null when tiles cannot hide
    // one another (a fractional device pixel ratio): every tile is then painted whole.
    const std::vector<std::vector<QRect>>* exposedParts(const std::vector<QRect>& tiles, qreal dpr);

    StageView& model_;
    Subscription stageChanged_, placeAsked_;
    TickPace simulationPace_{kSimulationMs};
    WorkAreaCover cover_;
    bool simulationStopped_ = false;
    QLineEdit* txtCommandLine = nullptr;
    QRubberBand* band_ = nullptr;
    StageTilePainter tiles_;
    std::vector<uint64_t> tickRevisions_;  // each tile's revision at the last tick
    std::vector<int32_t> tickCellColours_; // each matrix cell's colour at the last tick
    QRegion lastTickRepaint_;
    bool resting_ = false;
    std::vector<QRect> shownTiles_; // each tile's place at the last paint
    std::vector<QRect> exposedFor_; // the places exposed_ was worked out for
    qreal exposedDpr_ = 0;
    bool exposedKnown_ = false;
    std::vector<std::vector<QRect>> exposed_; // by fixture
    QPixmap background_; // as decoded from backgroundPath_
    std::filesystem::path backgroundPath_;
    QPixmap backdrop_;
    std::filesystem::path placementStore_; // empty until loadPlacement
    std::string storedPlacement_;          // as the last run left it
    bool keepOnTop_ = false;
};

} // namespace brillor
