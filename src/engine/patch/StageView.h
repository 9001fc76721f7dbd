#pragma once
// The stage view's model: one tile per placed fixture, the views, the fit-to-window scale,
// the mouse selection, the control-wing stepping and the live simulation. The window turns
// Qt events into the press, move and release calls below (window twips, Windows button and
// modifier codes) and paints the tiles; its 65 ms timer calls simulationTick.

#include "engine/core/Notice.h"
#include "engine/core/Prompter.h"
#include "engine/mainwindow/MouseWheelTarget.h"
#include "engine/patch/FixtureAnalyses.h"
#include "engine/patch/FixtureIcon.h"
#include "engine/patch/StageHooks.h"
#include "engine/patch/StageHooksRecorder.h"
#include "engine/patch/StageIcons.h"
#include "engine/show/DeskScalars.h"
#include "engine/show/MainState.h"
#include "engine/show/StageViewService.h"

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace brillor {

class StageView : public StageViewService, public StageIcons, public MouseWheelTarget {
public:
    StageView(ShowState& show, Prompter& prompter);

    // Where the stage reaches the rest of the program (the window wires them at start-up).
    void setHooks(StageHooks* hooks) { hooks_ = hooks ? hooks : &ownHooks_; }
    // The strobe is made over the stage, so the models come in once all are made.
    void setPeers(StagePeers peers)
    {
        strobe_ = &peers.strobe;
        playbacks_ = &peers.playbacks;
        layerButtons_ = &peers.layerButtons;
    }
    void setMainState(MainState* state) { main_ = state ? state : &ownMain_; }
    void setDesk(DeskScalars* desk) { desk_ = desk ? desk : &ownDesk_; }
    MainState& mainState() { return *main_; }
    Prompter& prompter() { return prompter_; }
    DeskScalars& desk() { return *desk_; }
    std::filesystem::path programFolder;
    // Raised when the tiles must be laid out again or repainted.
    Notice<> changed;

    // Start-up's calls.
    void setBackgroundPicture(const std::filesystem::path& picture) override { backgroundPicture = picture; }
    void clearBackgroundPicture() override { backgroundPicture.clear(); }
    void setSimulationTimer(bool on) override { simulationTimer = on; }
    void loadWindows() override
    {
        simulationTimer = show_.fixtureCount > 0;
        hooks_->loadFixtureList();
    }
    void layoutFixtures(int start) override { fixtureLayout(start, false); }
    // Builds (or, with doNotFind, hides) the tiles of fixtures start .. start +
    // layoutFixtureCount - 1, then places them.
    void fixtureLayout(int32_t start, bool doNotFind);
    void findDimmersAndFoggers() override { analyses_.getFixtureDimmersandFoggers(); }
    void showStageView() override { setFixturePosition(); }

    // The icons.
    int32_t iconCount() const override { return static_cast<int32_t>(icons_.size()) - 1; }
    std::string myFixtureName(int32_t fixture) const override;
    void setFixtureName(int32_t fixture, const std::string& name) override;
    void setIconVisible(int32_t fixture, bool visible) override;
    // Drops the icon of the fixture when it is the last one (the patch lost its last row).
    void unloadIcon(int32_t fixture);
    // Drops the tiles of the fixture and of every later one (a cleared show keeps none).
    void unloadIconsFrom(int32_t fixture);
    std::optional<StageTile> visibleTile(int32_t fixture) const override;
    FixtureIcon& icon(int32_t fixture) { return icons_[static_cast<std::size_t>(fixture)]; }
    const FixtureIcon& icon(int32_t fixture) const { return icons_[static_cast<std::size_t>(fixture)]; }

    FixtureAnalyses& analyses() { return analyses_; }
    ShowState& show() { return show_; }

    // Views and placement.
    void changeFixtureLayer(const std::string& layer);
    bool isCurrentLayerMatrix() const;
    void setScaleValues();
    void setFixturePosition();
    // On a matrix view: the pixel fixture of the cell under (x, y), picture twips, while a
    // press on the matrix picture lasts; elsewhere the topmost visible tile at window twips.
    int32_t hitTestIcon(double x, double y) const;

    // The matrix picture of a shown matrix view, window twips; each cell is followed by a
    // gap of 45 twips both ways.
    struct MatrixPicture {
        int32_t left = 0, top = 0, width = 0, height = 0;
        bool visible = false;
    };
    MatrixPicture pctMatrix;
    int32_t matrixCellWidth = 0, matrixCellHeight = 0;
    bool pressedOnMatrix = false;
    struct CellRect {
        int32_t left, top, width, height;
    };
    // A cell (0-based) in picture twips, and the red bar that marks a selected cell.
    CellRect matrixCellRect(int32_t column, int32_t row) const;
    static constexpr int32_t kMatrixSelectBar = 24;
    int32_t returnFixtureAtMatrixCell(int32_t column, int32_t row) const;
    // Press and release on the matrix picture, picture twips. The press answers true when
    // it was the right button, which only opens the matrix popup.
    bool matrixMouseDown(int button, int shift, double x, double y);
    void matrixMouseUp(int button, int shift, double x, double y);
    // The matrix popup's commands, on the shown matrix.
    void editMatrix();
    void deleteMatrix();

    // The window's frame: with a border it can be moved and sized. A double-click off the
    // tiles offers to switch it; placeStageWindow asks the window back to its default place.
    bool windowHasBorder = false;
    Notice<> placeStageWindow;
    // A tile's window place back to stage units.
    StageTile toStage(int32_t fixture) const;
    void setWindowSize(int32_t widthTwips, int32_t heightTwips);

    // Mouse, in window twips; button 1 left, 2 right; shift Shift 1, Ctrl 2, Alt 4.
    void Form_MouseDown(int button, int shift, double x, double y);
    void Form_MouseMove(int button, int shift, double x, double y);
    void Form_MouseUp(int button, int shift, double x, double y);
    void doubleClick();
    // Key release: Page Up 33, Page Down 34.
    void Form_KeyUp(int keyCode, int shift);

    // Queries.
    std::string returnFixtureSelectList() const;
    int32_t returnFirstFixture() const;
    int32_t returnLastFixture() const;
    int32_t returnSelectCount() const;
    bool anyFixturesHiglighted() const;
    bool isSelected(int32_t fixture) const;
    void selectIcon(int32_t fixture, bool selected);

    // Control-wing stepping.
    void selectNextFixture();
    void selectPreviousFixture();
    void selectAndHighlightFixture(int32_t fixture);
    void getOutOfHighLightForPresetSave();
    void releaseAllHighlight(int32_t except);

    // Icon size in percent (the hidden size slider, 50..100): resizes every tile and is kept
    // in [FixtureLayout] "Size". restoreIconSize reads it back when the window is activated;
    // a stored size outside 50..100 is clamped.
    void setIconSize(int32_t percent);
    void restoreIconSize();
    int32_t iconSize() const { return sldrSize_; }
    // The wheel over the stage: steps of 5 within 50..99.
    void mouseWheel(int32_t keys, int32_t rotation, int32_t x, int32_t y) override;
    // The back colour of unselected names, as the colour dialog chose it (chosen false: the
    // dialog was cancelled and nothing changes). Red and black are refused.
    void changeTextBackground(int32_t colour, bool chosen);
    std::filesystem::path settingsFile; // zel.ini; empty: nothing is stored

    // Loads every tile's picture again from its fixture type's icon path, after a type's
    // picture changed; a tile whose picture file is missing keeps the one it shows.
    void refreshIcons();
    // Grows with every refreshIcons, so that decoded pictures are read from their files again.
    uint64_t pictureGeneration() const { return pictureGeneration_; }
    // The profile file theProfileName + ".fix" (letter case forgiven) in one of the makers'
    // folders under the program folder's Fixtures, folders and files taken in name order;
    // empty when there is none. Files lying in Fixtures itself are not searched.
    std::filesystem::path findFixtureProfile(const std::string& theProfileName) const;

    // One simulation tick: the tiles follow dmxLevels.
    void simulationTick();

    // The rubber band, while drawn: press point and pointer, window twips.
    bool rubberBandShown() const { return mouseHeld && rubberBandActive && bandDrawn_; }

    std::filesystem::path backgroundPicture;
    bool simulationTimer = false;
    std::string currentFixtureLayer;
    bool callchange = false;
    bool editWasCalled = false;
    double oldx = 0, oldy = 0, startx = 0, starty = 0;
    float stageScaleX = 1, stageScaleY = 1;
    float getScaledTop() const { return stageScaleY; }
    int32_t stageTopOffset = 0, stageLeftOffset = 0;
    int32_t width = 15360, height = 8640; // the window, twips
    bool mouseHeld = false;
    int32_t heldTicks = 0;
    bool rubberBandActive = false, rubberBandMulti = false;
    int32_t clickedIcon = 0;
    bool iconPressed = false;
    std::vector<bool> iconShutterOpen;

private:
    // The fixture type's picture onto the fixture's tile, when its file exists. The files
    // already looked up in one pass, by their stored icon path (empty: no file).
    using IconFiles = std::map<std::string, std::filesystem::path, std::less<>>;
    void loadIconPicture(int32_t fixture, IconFiles& looked);
    // The cell size that fills the matrix picture with the shown matrix's columns and rows;
    // kept when the view holds no cells.
    void setMatrixCellSize();
    uint64_t pictureGeneration_ = 0;
    std::filesystem::path goboFolder_; // the program folder the tiles' gobo look-ups used
    // Gobo texts resolved on disk, shared by every tile: a rig of one type names the same
    // few pictures a thousand times. Emptied with the tiles' own look-ups.
    std::map<std::string, std::filesystem::path, std::less<>> goboFiles_;
    const std::filesystem::path& goboFile(const std::string& text);
    int32_t fixtureCount() const;
    const PlacedFixture& fixture(int32_t f) const { return show_.fixtures[static_cast<std::size_t>(f)]; }
    int32_t backColor() const { return desk_->fixtureWindowBackColor; }
    void deselectOthers(int shift);
    void logOnce(const std::string& text);
    void simulateFixture(int32_t f);
    // What the simulation does with a channel, read from its role word.
    enum class ChannelRole : uint8_t { Other, Colour, StrobeIntensity, Dimmer, Gobo };
    static ChannelRole roleOf(std::string_view word);
    static bool actsOnTheTile(ChannelRole role);
    // The roles of a fixture type's channels, read again from its role words when they
    // differ from the words they were read from; the words are compared once a tick, as a
    // profile edit may change them between two ticks.
    struct TypeRoles {
        const ClsFixture* type = nullptr;
        uint64_t checkedAtTick = 0;
        std::array<std::string, ClsFixture::maxChannels> words;
        std::array<ChannelRole, ClsFixture::maxChannels> roles{};
        // The channels whose role acts on the tile (colour, strobe intensity, dimmer,
        // gobo), in channel order: a moved pan or tilt changes nothing but the shutter.
        std::vector<int32_t> acting;
        // The value ranges of each acting channel up to the first without a text, as the
        // type held them when last compared: a tick reads them a thousand times.
        struct Range {
            int16_t from = 0, too = 0;
            std::optional<int32_t> colour; // the text as a whole colour number
            std::string text;
        };
        std::array<std::vector<Range>, ClsFixture::maxChannels> ranges;
    };
    // Channel j's ranges as the type holds them now, and whether `kept` still reads them.
    static void readRanges(const ClsFixture& T, int32_t j, std::vector<TypeRoles::Range>& ranges);
    static bool sameRanges(const ClsFixture& T, int32_t j, const std::vector<TypeRoles::Range>& kept);
    // What a moved channel of an acting role shows on its tile: the level's range gives the
    // colour, the dimmer level or the gobo picture.
    void actOnTile(FixtureIcon& tile, int32_t j, const std::vector<TypeRoles::Range>& ranges, ChannelRole role,
                   int32_t L, bool shutterClosed);
    const TypeRoles& channelRoles(int32_t typeSlot, const ClsFixture& type);
    std::vector<TypeRoles> typeRoles_; // by type slot
    std::vector<TypeRoles::Range> spareRanges_; // ranges read for a channel past the table
    uint64_t simulationTicks_ = 0;

    ShowState& show_;
    FixtureAnalyses analyses_;
    std::vector<FixtureIcon> icons_{1}; // element 0 is the template
    StageHooksRecorder ownHooks_;
    StageHooks* hooks_ = &ownHooks_;
    StrobeCaptionPort* strobe_ = &ownHooks_;
    PlaybackRunningPort* playbacks_ = &ownHooks_;
    LayerButtonsPort* layerButtons_ = &ownHooks_;
    MainState ownMain_;
    MainState* main_ = &ownMain_;
    DeskScalars ownDesk_;
    DeskScalars* desk_ = &ownDesk_;
    std::vector<int32_t> dragOffsetX_, dragOffsetY_;
    bool bandDrawn_ = false;
    std::set<std::string> logged_;
    Prompter& prompter_;
    int32_t sldrSize_ = 100;
};

} // namespace brillor
