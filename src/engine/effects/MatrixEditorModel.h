#pragma once
// The matrix editor "Gondi Matrix ": the chosen matrix and its grid size, the two frame
// stores the effects render into, the active mode, hand painting on the preview, the
// colour sliders, the text panel and the transport over the current playback. The window
// is a view over it; it is also what the palette window opens (MatrixEditorService) and
// what the output tick paints into while shown (MatrixPreview).

#include "engine/effects/ClsMatrix.h"
#include "engine/effects/ColourPanelModel.h"
#include "engine/effects/MatrixFrameWriter.h"
#include "engine/effects/MatrixPictureModes.h"
#include "engine/effects/TextFrames.h"
#include "engine/output/MatrixPreview.h"
#include "engine/palettes/MatrixEditorService.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace brillor {

class EffectSteps;

inline constexpr const char* kSelectMatrixHere = "Select Matrix Here";
inline constexpr const char* kErrorResizingMatrix = "error Resizing Matrix:";
inline constexpr const char* kErrorChoosingMatrix = "Error Resizing Matrix:";

enum class MatrixMode { Text, Image, Gif, Color, Audio };
// The colour panel's marked effect; Color Step renders into the text store.
enum class ColourOption { None, Gradient, Circle, ColorStep };

// The number in a text after every group separator is dropped; 0 when it is no number.
double matrixValue(const std::string& text, const std::string& groupSeparator);

// What the matrix editor asks of its window and of the windows around it.
class MatrixEditorPort : public FadeSliderPort {
public:
    virtual ~MatrixEditorPort() = default;
    // A message for the operator with an OK button.
    virtual void message(const std::string& text) = 0;
    // Whether the window is shown (the output tick paints the preview only then).
    virtual bool visible() const = 0;
    // The editor's state changed: redraw.
    virtual void changed() = 0;
    // "Edit Matrix": the addressing window on the matrix.
    virtual void editMatrix(const std::string& matrixName) = 0;
    // "Create Button": the save-sequence window for the playback.
    virtual void createButton(int32_t playback) = 0;
    // The desk: "CLEAR ALL", its "FADETIME Overide" box and its fade-up time text.
    virtual void clearAll() = 0;
    virtual void setUseFadetime(bool ticked) = 0;
    virtual std::string fadeTimeText() const = 0;
    // Audio mode's Preview: the sound effect's own set-up; false when it refused (the
    // operator was told), and Preview then writes nothing.
    virtual bool previewSoundToMatrix() = 0;
    // The main window's status line.
    virtual void status(const std::string& text) = 0;
    // A warning box with a title (the picture modes' "File not found." / "File Error").
    virtual void warn(const std::string& text, const std::string& title) = 0;
};

class MatrixEditorModel final : public MatrixEditorService, public MatrixPreview {
public:
    MatrixEditorModel(EffectSteps& steps, TextRaster* raster, MatrixEditorPort& port);

    MatrixEditorPort& port() const { return port_; }
    MatrixFrameWriter& writer() { return writer_; }

    // Window creation: the state of a fresh window, frames read with no matrix chosen.
    void load();

    // --- Matrix choice ---
    const std::vector<std::string>& matrixList() const { return list_; }
    const std::string& caption() const { return caption_; }
    void fillMatrixList();
    void chooseFromList(int32_t index);
    void chooseMatrix(const std::string& name);
    void pickFirstMatrix(const std::string& matrixLayer) override;
    void transferFromPlayback();
    void editMatrix();

    // --- Grid size ---
    std::string txtX = "10", txtY = "10";
    // The locale's group separator, dropped from typed sizes.
    std::string groupSeparator = ",";
    // Takes the size from txtX and txtY; a refused size keeps the old one. False if refused.
    bool resizeMatrix();
    void stepSize(bool columns, int32_t delta);
    int32_t gridColumns() const { return gridColumns_; }
    int32_t gridRows() const { return gridRows_; }
    const ClsMatrix& matrixGrid() const { return matrixGrid_; }
    int32_t upDownOffsetMax() const { return upDownOffsetMax_; }

    // --- Preview, pixels of the picture box ---
    void setPictureSize(int32_t width, int32_t height);
    float cellWidth() const { return cellWidth_; }
    float cellHeight() const { return cellHeight_; }
    float cellGap() const { return cellGap_; }
    // The colour each cell shows; -1 where nothing was painted since the last erase.
    const std::vector<int32_t>& previewCells() const { return cells_; }
    void erasePreview();
    // Set by every change of the preview; the view clears it when it has redrawn.
    bool previewDirty = true;
    int32_t stepLabel() const { return stepLabel_; }
    // MatrixPreview.
    bool isVisible() const override { return port_.visible(); }
    std::string myMatrixName() const override { return myMatrixName_; }
    void drawMatrix(int32_t x, int32_t y, int32_t colour, int32_t step) override;
    // The cell under a point, or -1: only a point inside a cell's pitch inside the grid.
    int32_t cellAt(double x, double y) const;

    // --- Hand painting: buttons 1 left, 2 right ---
    void paintMove(int32_t button, double x, double y);
    void paintRelease(int32_t button, double x, double y);
    SharedFrame shownFrame() const { return shownFrame_; }

    // --- Modes ---
    MatrixMode mode() const { return mode_; }
    void setMode(MatrixMode mode);
    ColourOption colourOption = ColourOption::None;
    // The store Preview and Create Button write: text for Text and Color Step.
    const ClsMatrix* activeStore() const;
    SharedMatrix textFrames;
    SharedMatrix pictureFrames;
    // Color mode: the gradient pointers and the colour effects.
    ColourPanelModel colourPanel{*this};
    // The Image and GIF modes: libraries, source picture, rotate-and-scroll settings.
    MatrixPictureModes pictures{*this};

    // --- Colour sliders (0 red, 1 green, 2 blue) ---
    int32_t slider(int32_t index) const { return sliders_[static_cast<std::size_t>(index)]; }
    void setSlider(int32_t index, int32_t value);
    void setColour(int32_t colour); // a picked colour onto the three sliders
    // A palette pick: moving onto the sliders only, then its end.
    void pickColour(int32_t colour);
    void pickEnd(bool leftButton);
    int32_t paintColor = 0xFFFFFF;

    // --- Text panel ---
    std::string TxtMsg = "Enter The Text To Scroll Here";
    TextConversion conversion = TextConversion::Text;
    TextFont font;
    int32_t fontColour = 0;
    int32_t backColour = 0xFFFFFF;
    int32_t offset = 0;
    int32_t offsetMin() const { return offsetMin_; }
    int32_t offsetMax() const { return offsetMax_; }
    ScrollDirection direction = ScrollDirection::Left;
    bool swing = false;
    // Renders the text into textFrames; false (nothing changed) when refused.
    bool buildTextFrames();
    // "Preview": builds the active mode's frames and writes the active store.
    void cmdPreview();

    // --- Transport and sequence commands on the current playback ---
    void cmdBack();
    void cmdFwd();
    void cmdPlay();
    void cmdStop();
    void cmdDelete();
    void cmdRecordAndAddScene();
    void cmdCreateNew();
    void cmdCreatePreset();
    int32_t speed = 0;
    void scrollSpeed(int32_t value);
    void pressSpeed();
    std::string chaseFadeTime = "1.00";

private:
    void tell(const std::string& text) const;
    void notify() const;
    void fitCells();
    void writeFrames(bool refresh);

    MatrixEditorPort& port_;
    EffectSteps& steps_;
    MatrixFrameWriter writer_;
    TextRaster* raster_;
    std::vector<std::string> list_;
    std::string caption_ = kSelectMatrixHere;
    std::string myMatrixName_;
    ClsMatrix matrixGrid_;
    int32_t gridColumns_ = 10, gridRows_ = 10;
    int32_t upDownOffsetMax_ = 100;
    int32_t pictureWidth_ = 400, pictureHeight_ = 200;
    float cellWidth_ = 20, cellHeight_ = 20, cellGap_ = 2;
    std::vector<int32_t> cells_;
    SharedFrame shownFrame_;
    int32_t stepLabel_ = 1;
    MatrixMode mode_ = MatrixMode::Image;
    std::array<int32_t, 3> sliders_{255, 255, 255};
    int32_t offsetMin_ = -10, offsetMax_ = 10;
};

} // namespace brillor
