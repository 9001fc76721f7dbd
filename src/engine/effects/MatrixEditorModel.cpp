/*
 * Keeps the matrix editor's state: the chosen matrix, its grid size, a preview of cell colours and
 * two frame stores, textFrames and pictureFrames. Choosing a matrix sets caption and grid first,
 * then reads the playback's frames into both stores. Effects and hand painting change a store, and
 * writeFrames passes the one picked by activeStore on to the steps. The preview travels the other
 * way: drawMatrix receives cells and a step number, and that stepLabel_ then decides which frame
 * painting changes.
 */
#include "engine/effects/MatrixEditorModel.h"

#include "engine/core/VbNumbers.h"
#include "engine/effects/ColorParts.h"
#include "engine/effects/EffectSteps.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/patch/MatrixMembership.h"
#include "engine/show/ShowState.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace brillor {

namespace {

// Upper limit for columns times rows: 181 x 181 = 32761 passes, 182 x 181 = 32942 is refused.
constexpr int32_t kMaxCells = 32767;

std::string trimmed(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

} // namespace

double matrixValue(const std::string& text, const std::string& groupSeparator)
{
    std::string s = text;
    // An empty separator would be found again and again with nothing to erase, and the loop would
    // never end.
    if (!groupSeparator.empty())
        for (auto at = s.find(groupSeparator); at != std::string::npos; at = s.find(groupSeparator, at))
            s.erase(at, groupSeparator.size());
    s = trimmed(s);
    // from_chars takes neither leading blanks nor a plus sign, so both are removed before it
    // reads.
    if (!s.empty() && s[0] == '+')
        s.erase(0, 1);
    double value = 0;
    const char* end = s.data() + s.size();
    const auto [ptr, ec] = std::from_chars(s.data(), end, value);
    // The whole text has to be used up: 12px stops early at ptr and counts as 0, not 12.
    if (s.empty() || ec != std::errc() || ptr != end)
        return 0;
    return value;
}

MatrixEditorModel::MatrixEditorModel(EffectSteps& steps, TextRaster* raster, MatrixEditorPort& port)
    : port_(port), steps_(steps), writer_(steps, port), raster_(raster)
{
    load();
}

void MatrixEditorModel::tell(const std::string& text) const
{
    port_.message(text);
}

void MatrixEditorModel::notify() const
{
    port_.changed();
}

void MatrixEditorModel::load()
{
    caption_ = kSelectMatrixHere;
    myMatrixName_.clear();
    txtX = txtY = "10";
    matrixGrid_ = ClsMatrix();
    matrixGrid_.setWidth(10);
    matrixGrid_.setHeight(10);
    gridColumns_ = gridRows_ = 10;
    upDownOffsetMax_ = 100;
    cellWidth_ = 20;
    cellGap_ = 2;
    paintColor = 0xFFFFFF;
    sliders_ = {255, 255, 255};
    shownFrame_.reset();
    stepLabel_ = 1;
    // The text panel's start values; the offset range follows the 10 x 10 grid.
    TxtMsg = "Enter The Text To Scroll Here";
    conversion = TextConversion::Text;
    font = TextFont{};
    fontColour = 0;
    backColour = 0xFFFFFF;
    offsetMin_ = -matrixGrid_.Height();
    offsetMax_ = matrixGrid_.Height();
    offset = 0;
    direction = ScrollDirection::Left;
    swing = false;
    colourOption = ColourOption::Gradient;
    colourPanel.initGradientEditor();
    mode_ = MatrixMode::Image;
    pictures.reset();
    fitCells();
    erasePreview();
    transferFromPlayback();
    // The window opens in Image mode with the picture library listed.
    pictures.loadImageLibrary();
    fillMatrixList();
}

// --- Matrix choice ---

void MatrixEditorModel::fillMatrixList() { list_ = matrixNames(steps_.show()); }

void MatrixEditorModel::chooseFromList(int32_t index)
{
    if (index < 0 || index >= static_cast<int32_t>(list_.size()))
        return;
    const std::string name = list_[static_cast<std::size_t>(index)];
    // The order matters: chooseMatrix sets the caption and grid width that transferFromPlayback
    // passes to the writer.
    chooseMatrix(name);
    myMatrixName_ = name;
    transferFromPlayback();
    notify();
}

void MatrixEditorModel::chooseMatrix(const std::string& name)
{
    // The caption and size boxes take the new matrix even if resizeMatrix then refuses its size;
    // the old grid stays in that case.
    caption_ = name;
    const MatrixExtent e = getMatrixExtent(steps_.show(), name);
    txtX = std::to_string(e.columns);
    txtY = std::to_string(e.rows);
    erasePreview();
    if (!resizeMatrix())
        return;
}

void MatrixEditorModel::pickFirstMatrix(const std::string& matrixLayer)
{
    fillMatrixList();
    if (!list_.empty()) {
        const auto it = std::find(list_.begin(), list_.end(), matrixLayer);
        const std::string name = it != list_.end() ? *it : list_.front();
        chooseMatrix(name);
        myMatrixName_ = name;
    }
    transferFromPlayback();
    notify();
}

void MatrixEditorModel::transferFromPlayback()
{
    SharedMatrix frames = writer_.transferFromPlayback(caption_, matrixGrid_.Width());
    // Both names refer to the same store here, so painting into pictureFrames also shows in
    // textFrames until one of them is given another store.
    textFrames = frames;
    pictureFrames = frames;
}

void MatrixEditorModel::editMatrix()
{
    port_.editMatrix(caption_);
}

// --- Grid size ---

bool MatrixEditorModel::resizeMatrix()
{
    const double columns = matrixValue(txtX, groupSeparator);
    const double rows = matrixValue(txtY, groupSeparator);
    const int64_t w = std::llround(columns);
    const int64_t h = std::llround(rows);
    std::string cause;
    if (w < 1 || h < 1)
        cause = "the columns and rows must be numbers above 0";
    else if (w * h > kMaxCells)
        cause = "Width x Height is above " + std::to_string(kMaxCells);
    // Nothing has been changed up to this point, so a refusal leaves grid and preview as they
    // were; the typed text stays in the boxes.
    if (!cause.empty()) {
        tell(std::string(kErrorResizingMatrix) + cause);
        return false;
    }
    matrixGrid_.setWidth(roundHalfEven16(columns));
    matrixGrid_.setHeight(roundHalfEven16(rows));
    gridColumns_ = roundHalfEven(columns);
    gridRows_ = roundHalfEven(rows);
    upDownOffsetMax_ = gridColumns_ * gridRows_;
    fitCells();
    erasePreview();
    return true;
}

void MatrixEditorModel::stepSize(bool columns, int32_t delta)
{
    std::string& box = columns ? txtX : txtY;
    const int32_t now = roundHalfEven(matrixValue(box, groupSeparator));
    // A box without a number counts as 0, and the floor of 1 stops stepping down. The box keeps
    // the new number even when resizeMatrix refuses it.
    box = std::to_string(std::max(1, now + delta));
    resizeMatrix();
    notify();
}

// --- Preview ---

void MatrixEditorModel::setPictureSize(int32_t width, int32_t height)
{
    pictureWidth_ = std::max(width, 1);
    pictureHeight_ = std::max(height, 1);
    fitCells();
}

void MatrixEditorModel::fitCells()
{
    if (gridColumns_ <= 0 || gridRows_ <= 0)
        return;
    // The gap is taken once per cell, so cell plus gap is the picture size divided by the count: a
    // width of 400 with 10 columns gives (400 - 20) / 10 = 38, a pitch of 40.
    cellHeight_ = (static_cast<float>(pictureHeight_) - cellGap_ * static_cast<float>(gridRows_)) /
                  static_cast<float>(gridRows_);
    cellWidth_ = (static_cast<float>(pictureWidth_) - cellGap_ * static_cast<float>(gridColumns_)) /
                 static_cast<float>(gridColumns_);
}

void MatrixEditorModel::erasePreview()
{
    // -1 marks an unpainted cell; black is 0, so even black counts as a change when it is drawn
    // next.
    cells_.assign(static_cast<std::size_t>(std::max(gridColumns_, 0)) * static_cast<std::size_t>(std::max(gridRows_, 0)),
                  -1);
    previewDirty = true;
}

void MatrixEditorModel::drawMatrix(int32_t x, int32_t y, int32_t colour, int32_t step)
{
    if (step > 0 && x >= 0 && y >= 0 && x < gridColumns_ && y < gridRows_) {
        // Row by row: x = 3, y = 2 in 10 columns is cell 23. The comparison keeps repeated draws
        // of the same colour from asking for a redraw.
        const auto i = static_cast<std::size_t>(y) * static_cast<std::size_t>(gridColumns_) + static_cast<std::size_t>(x);
        if (i < cells_.size() && cells_[i] != colour) {
            cells_[i] = colour;
            previewDirty = true;
        }
    }
    if (stepLabel_ != step) {
        stepLabel_ = step;
        previewDirty = true;
    }
}

int32_t MatrixEditorModel::cellAt(double x, double y) const
{
    const int32_t pitchX = roundHalfEven(cellGap_ + cellWidth_);
    const int32_t pitchY = roundHalfEven(cellHeight_ + cellGap_);
    if (pitchX <= 0 || pitchY <= 0 || x < 0 || y < 0)
        return -1;
    // With pitches 40 and 20, the point (95, 45) gives column 2, row 2 and cell 2 * 10 + 2 = 22;
    // the gap after a cell counts as part of it.
    const int32_t column = roundHalfEven(x) / pitchX;
    const int32_t row = roundHalfEven(y) / pitchY;
    if (column >= gridColumns_ || row >= gridRows_)
        return -1;
    return row * gridColumns_ + column;
}

// --- Hand painting ---

void MatrixEditorModel::paintMove(int32_t button, double x, double y)
{
    if (button != 1 && button != 2)
        return;
    if (!pictureFrames)
        return;
    // Steps count from 1 and frames from 0, so step 1 paints frame 0.
    shownFrame_ = pictureFrames->GetFrame(stepLabel_ - 1);
    if (!shownFrame_)
        return;
    const int32_t cell = cellAt(x, y);
    if (cell < 0)
        return;
    const int32_t colour = button == 1 ? paintColor : 0;
    // Only the frame changes during the move; the steps are written once, at paintRelease.
    if (shownFrame_->GetColor(cell) != colour)
        shownFrame_->SetColor(cell, colour);
}

void MatrixEditorModel::paintRelease(int32_t button, double x, double y)
{
    if ((button != 1 && button != 2) || !pictureFrames)
        return;
    shownFrame_ = pictureFrames->GetFrame(stepLabel_ - 1);
    if (!shownFrame_)
        return;
    const int32_t cell = cellAt(x, y);
    if (cell >= 0)
        shownFrame_->SetColor(cell, button == 1 ? paintColor : 0);
    // Also reached when the button is let go outside the grid, because earlier moves may have
    // painted cells that still have to be written.
    writeFrames(true);
    notify();
}

// --- Modes ---

void MatrixEditorModel::setMode(MatrixMode mode)
{
    mode_ = mode;
    if (mode == MatrixMode::Image)
        pictures.loadImageLibrary();
    else if (mode == MatrixMode::Gif)
        pictures.loadGifLibrary();
    notify();
}

const ClsMatrix* MatrixEditorModel::activeStore() const
{
    // The pointer does not keep the store alive and can be null, for example for pictureFrames
    // after cmdCreateNew.
    const bool text = mode_ == MatrixMode::Text || (mode_ == MatrixMode::Color && colourOption == ColourOption::ColorStep);
    return (text ? textFrames : pictureFrames).get();
}

void MatrixEditorModel::setSlider(int32_t index, int32_t value)
{
    if (index < 0 || index > 2)
        return;
    sliders_[static_cast<std::size_t>(index)] = std::clamp(value, 0, 255);
    paintColor = joinColor(sliders_[0], sliders_[1], sliders_[2]);
    colourPanel.colourChanged(paintColor);
    notify();
}

void MatrixEditorModel::setColour(int32_t colour)
{
    const ColorParts parts = splitColor(colour);
    sliders_ = {std::clamp(parts.red, 0, 255), std::clamp(parts.green, 0, 255), std::clamp(parts.blue, 0, 255)};
    paintColor = joinColor(sliders_[0], sliders_[1], sliders_[2]);
    colourPanel.colourChanged(paintColor);
    notify();
}

void MatrixEditorModel::pickColour(int32_t colour)
{
    colourPanel.pickMove();
    setColour(colour);
}

void MatrixEditorModel::pickEnd(bool leftButton)
{
    colourPanel.pickEnd(leftButton);
    notify();
}

// --- Text and Preview ---

bool MatrixEditorModel::buildTextFrames()
{
    if (!raster_)
        return false;
    const int32_t w = matrixGrid_.Width();
    const int32_t h = matrixGrid_.Height();
    const std::string text = convertText(TxtMsg, conversion);
    const int32_t tw = text.empty() ? 0 : raster_->textWidth(text, font);
    // Counted before rendering, so a text needing too many frames is refused while textFrames
    // still holds the old ones.
    const int64_t frames = textFrameCount(w, h, tw, direction, swing);
    if (frames > kMaxMatrixFrames) {
        tell(kTooManyFrames + std::to_string(frames) + " (at most " + std::to_string(kMaxMatrixFrames) + ")");
        return false;
    }
    // The surface leaves one matrix of room around the text: with w = h = 10 and tw = 60 it is 80
    // x 30 and the text starts at (10, 10 + offset).
    const TextSurface surface = raster_->render(text, font, fontColour, backColour, 2 * w + tw, 3 * h, w, h + offset);
    textFrames = cutTextFrames(surface, w, h, tw, direction, swing);
    return true;
}

void MatrixEditorModel::writeFrames(bool refresh)
{
    writer_.writeFramesToSteps(activeStore(), caption_, matrixGrid_.Width(), refresh, stepLabel_, speed);
    if (!refresh)
        chaseFadeTime = port_.fadeTimeText();
}

void MatrixEditorModel::cmdPreview()
{
    switch (mode_) {
    case MatrixMode::Text:
        if (!buildTextFrames())
            return;
        break;
    case MatrixMode::Audio:
        if (!port_.previewSoundToMatrix())
            return;
        break;
    case MatrixMode::Color: {
        if (!colourPanel.effectPicked)
            return; // nothing to show yet: the wall keeps what it shows
        // The colour effects' source picture cut by the picture effect; travelling rings
        // take a step after each main frame.
        const bool made = colourOption == ColourOption::Circle
                              ? pictures.renderPictureFrames([this] { colourPanel.stepCircleEffect(); })
                              : pictures.renderPictureFrames();
        // Called before the result is checked, so it also runs when no frames were made.
        colourPanel.reportCircleFailure();
        if (!made)
            return;
        break;
    }
    case MatrixMode::Image:
        if (!pictures.renderPictureFrames())
            return;
        break;
    case MatrixMode::Gif:
        pictures.gifFramesToMatrix();
        break;
    }
    if (caption_ != kSelectMatrixHere)
        writeFrames(false);
    notify();
}

// --- Transport ---

void MatrixEditorModel::cmdBack()
{
    // Cleared before the step changes, so cells the next step does not draw cannot keep old
    // colours.
    erasePreview();
    steps_.playbacks().stepBackWards(steps_.current());
    notify();
}

void MatrixEditorModel::cmdFwd()
{
    erasePreview();
    steps_.playbacks().StepFoward(steps_.current());
    notify();
}

void MatrixEditorModel::cmdPlay()
{
    erasePreview();
    steps_.playbacks().registry().playLoadedSequence(steps_.current(), false, false, false);
    notify();
}

void MatrixEditorModel::cmdStop()
{
    erasePreview();
    steps_.playbacks().stopLoadedSequence(steps_.current());
    notify();
}

void MatrixEditorModel::cmdDelete() { steps_.playbacks().deleteScene(steps_.current()); }

void MatrixEditorModel::cmdRecordAndAddScene()
{
    if (!pictureFrames) {
        pictureFrames = std::make_shared<ClsMatrix>();
        pictureFrames->setWidth(matrixGrid_.Width());
        pictureFrames->setHeight(matrixGrid_.Height());
    }
    // paintMove takes frame stepLabel_ - 1 as the shown one, so this index is the frame after it:
    // at step 3 the new frame goes to index 3.
    pictureFrames->SetFrame(stepLabel_, std::make_shared<ClsColours>());
    steps_.show().sequenceChanged = true;
    steps_.playbacks().pressRecord(steps_.current(), true);
}

void MatrixEditorModel::cmdCreateNew()
{
    // textFrames is left alone; hand painting does nothing until pictureFrames is filled again.
    pictureFrames.reset();
    port_.clearAll();
    notify();
}

void MatrixEditorModel::cmdCreatePreset()
{
    // The steps are written before the save window is asked for, so the current frames are in them
    // by then. Audio mode writes nothing here.
    if (mode_ != MatrixMode::Audio)
        writeFrames(false);
    port_.setUseFadetime(false);
    port_.createButton(steps_.current());
    notify();
}

void MatrixEditorModel::scrollSpeed(int32_t value)
{
    speed = value;
    // The slider is set before the text is read back, so chaseFadeTime is not taken from the
    // earlier setting.
    port_.setFadeTimeSlider(value);
    chaseFadeTime = port_.fadeTimeText();
    notify();
}

void MatrixEditorModel::pressSpeed()
{
    // A press ticks the override only while steps_ reports running; otherwise it changes nothing.
    if (steps_.running())
        port_.setUseFadetime(true);
}

} // namespace brillor
