/*
 * Builds a tile for each placed fixture, fits the tiles to the window, and finds the tile or
 * matrix cell under the pointer. The show keeps places in stage units and the icons keep them in
 * window twips; both lists count from 1, with slot 0 of the icons as a template. A layout pass
 * fills the tiles and ends in setFixturePosition, which first works out offsets and scales;
 * toStage undoes the placement with those same values, so they must still be the ones the tile was
 * placed with. Matrix pixels are not placed as tiles: they are cells of pctMatrix, and hit tests
 * divide by the cell size.
 */
#include "engine/patch/StageView.h"

#include "engine/core/FileHelpers.h"
#include "engine/core/IniFile.h"
#include "engine/core/ProfileLoader.h"
#include "engine/core/VbNumbers.h"
#include "engine/patch/FixtureLayout.h"
#include "engine/patch/MatrixMembership.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace brillor {

namespace {
const std::string kFirstView = "View 1";

// A fixture with no view of its own belongs to the first view.
bool shownOn(const PlacedFixture& p, const std::string& layer)
{
    return p.fixtureView.empty() ? layer == kFirstView : p.fixtureView == layer;
}
} // namespace

// analyses_ is declared before the icons, hooks and prompter_, so it is built while those do not
// exist yet. It may keep the reference to this object but must not call back through it while
// being constructed.
StageView::StageView(ShowState& show, Prompter& prompter)
    : show_(show), analyses_(show, *this, prompter), prompter_(prompter)
{
}

// The last usable fixture number. Slot 0 of the list is not a fixture, hence the minus one, and
// the smaller of the two counts keeps loops inside the list when the show's count runs ahead of
// it.
int32_t StageView::fixtureCount() const
{
    return std::min<int32_t>(show_.fixtureCount, static_cast<int32_t>(show_.fixtures.size()) - 1);
}

void StageView::logOnce(const std::string& text)
{
    // insert reports whether the text was new, so a repeated text is dropped here.
    if (logged_.insert(text).second)
        hooks_->log(text);
}

void StageView::fixtureLayout(int32_t start, bool doNotFind)
{
    // Names, shows and analyses the run; the pictures and the matrix look follow here.
    brillor::fixtureLayout(analyses_, *this, start, doNotFind);
    // Hiding needs no pictures or sizes, only a new placement.
    if (doNotFind) {
        setFixturePosition();
        return;
    }
    // Read after the call above, which can add icons. Start 5 with a count of 3 covers fixtures 5
    // to 7, cut short if fewer icons exist.
    const int32_t last = std::min(start + show_.layoutFixtureCount - 1, iconCount());
    IconFiles looked;
    for (int32_t n = std::max(start, 1); n <= last && n <= fixtureCount(); ++n) {
        FixtureIcon& i = icon(n);
        i.setBackcolor(backColor());
        i.changesize(sldrSize_ / 100.0, sldrSize_ / 100.0);
        const PlacedFixture& p = fixture(n);
        if (p.fixtureMatrixFlag == "YesMatrix")
            continue;
        loadIconPicture(n, looked);
    }
    // Runs over the whole show, not just the fixtures of this run.
    for (int32_t n = 1; n <= fixtureCount() && n <= iconCount(); ++n)
        if (fixture(n).fixtureMatrixFlag == "YesMatrix")
            icon(n).placeInMatrixPixelMode();
    setFixturePosition();
}

void StageView::loadIconPicture(int32_t n, IconFiles& looked)
{
    // Both look-ups are emptied before the checks below, so they are forgotten even for a fixture
    // that ends up without a picture.
    icon(n).forgetGobos(); // a new type, or a profile edit, may name other gobo pictures
    goboFiles_.clear();    // and a picture may have been added since
    const PlacedFixture& p = fixture(n);
    // Type slots count from 1 and a slot may be null; either case leaves the tile as it is.
    if (p.fixtureType <= 0 || p.fixtureType >= static_cast<int32_t>(show_.fixtureTypes.size()) ||
        !show_.fixtureTypes[static_cast<std::size_t>(p.fixtureType)] || programFolder.empty())
        return;
    // The fixtures of one type share its picture: its file is looked up once a pass.
    const std::string& iconPath = show_.fixtureTypes[static_cast<std::size_t>(p.fixtureType)]->iconpath;
    // The entry starts as an empty path and stays empty when the file is missing, so a missing
    // picture is also looked up just once a pass.
    auto [at, added] = looked.try_emplace(iconPath);
    if (added) {
        at->second = profileIconFile(programFolder, iconPath);
        if (!at->second.empty() && !fileExists(at->second))
            at->second.clear();
    }
    const std::filesystem::path& file = at->second;
    if (file.empty())
        return;
    FixtureIcon& i = icon(n);
    i.picture = file;
    ++i.revision; // the file may hold a new picture under the same name
}

void StageView::refreshIcons()
{
    ++pictureGeneration_;
    IconFiles looked;
    for (int32_t n = 1; n <= iconCount() && n < static_cast<int32_t>(show_.fixtures.size()); ++n)
        loadIconPicture(n, looked);
    changed.raise();
}

std::filesystem::path StageView::findFixtureProfile(const std::string& theProfileName) const
{
    auto lower = [](std::string text) {
        // The unsigned char parameter matters: std::tolower is undefined for negative values,
        // which a plain char can hold for accented letters.
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text;
    };
    const std::string wanted = lower(theProfileName + ".fix");
    auto sortedEntries = [](const std::filesystem::path& folder, bool folders) {
        std::vector<std::filesystem::path> out;
        std::error_code ec;
        // The error code versions do not throw, so a missing or unreadable folder simply gives an
        // empty or shorter list. Each entry's type check has its own code, so one bad entry does
        // not end the loop.
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code typeError;
            if (folders ? it->is_directory(typeError) : it->is_regular_file(typeError))
                out.push_back(it->path());
        }
        // Directory order is unspecified; sorting makes the same profile win each time when two
        // makers have one of that name.
        std::sort(out.begin(), out.end());
        return out;
    };
    for (const auto& maker : sortedEntries(programFolder / "Fixtures", true))
        for (const auto& file : sortedEntries(maker, false))
            if (lower(file.filename().string()) == wanted)
                return file;
    return {};
}

std::string StageView::myFixtureName(int32_t fixture) const
{
    return fixture >= 1 && fixture <= iconCount() ? icon(fixture).myFixtureName : std::string();
}

void StageView::setFixtureName(int32_t fixture, const std::string& name)
{
    if (fixture < 1)
        return;
    // Naming a fixture is what creates its icon. Naming fixture 7 when 4 exist also creates 5 and
    // 6 with default values. Growing the vector can move the icons, so references to them must not
    // be held across this call.
    if (fixture > iconCount())
        icons_.resize(static_cast<std::size_t>(fixture) + 1);
    icon(fixture).setFixtureName(name, std::to_string(fixture));
}

void StageView::setIconVisible(int32_t fixture, bool visible)
{
    if (fixture >= 1 && fixture <= iconCount())
        icon(fixture).Visible = visible;
}

void StageView::unloadIcon(int32_t fixture)
{
    // Only the last icon can go without renumbering the others, and the lower bound protects the
    // template in slot 0.
    if (fixture >= 1 && fixture == iconCount())
        icons_.pop_back();
}

void StageView::unloadIconsFrom(int32_t fixture)
{
    if (fixture < 1 || fixture > iconCount())
        return;
    // Keeps slots 0 to fixture - 1: from 4, icons 1 to 3 remain; from 1, only the template does.
    icons_.resize(static_cast<std::size_t>(fixture));
    changed.raise();
}

// Gives the place in stage units, unscaled, and nothing for a tile that is hidden, out of range or
// on another view.
std::optional<StageTile> StageView::visibleTile(int32_t f) const
{
    if (f < 1 || f > iconCount() || !icon(f).Visible || f > fixtureCount())
        return std::nullopt;
    const PlacedFixture& p = fixture(f);
    const std::string layer = currentFixtureLayer.empty() ? kFirstView : currentFixtureLayer;
    if (!shownOn(p, layer))
        return std::nullopt;
    return StageTile{p.fixtureIconLeft, p.fixtureIconTop};
}

// A view counts as a matrix view when at least one pixel fixture carries its name as matrix name.
bool StageView::isCurrentLayerMatrix() const
{
    for (int32_t f = 1; f <= fixtureCount(); ++f)
        if (fixture(f).fixtureMatrixFlag == "YesMatrix" && fixture(f).fixtureMatrixName == currentFixtureLayer)
            return true;
    return false;
}

void StageView::setMatrixCellSize()
{
    const MatrixExtent e = getMatrixExtent(show_, currentFixtureLayer);
    if (e.columns <= 0 || e.rows <= 0)
        return;
    // The 45 twips taken off are the gap after each cell. A picture 10240 wide with 10 columns
    // gives cells of 979, and 979 + 45 steps by 1024 again.
    matrixCellWidth = roundHalfEven(static_cast<float>(pctMatrix.width) / static_cast<float>(e.columns) - 45.0f);
    matrixCellHeight = roundHalfEven(static_cast<float>(pctMatrix.height) / static_cast<float>(e.rows) - 45.0f);
}

void StageView::changeFixtureLayer(const std::string& layer)
{
    // Hiding the picture first makes setFixturePosition measure it anew for the current window.
    // The cell size comes after that because it divides the new picture size.
    pctMatrix.visible = false;
    currentFixtureLayer = layer;
    layerButtons_->changeButtonColors(layer);
    setFixturePosition();
    setMatrixCellSize();
    if (!isCurrentLayerMatrix())
        return;
    // Showing a matrix selects its pixels and nothing else.
    for (int32_t f = 1; f <= fixtureCount() && f <= iconCount(); ++f) {
        const bool pixel = fixture(f).fixtureMatrixFlag == "YesMatrix";
        if (pixel) {
            icon(f).setSelected(fixture(f).fixtureMatrixName == currentFixtureLayer, anyFixturesHiglighted());
        } else {
            icon(f).setSelected(false, anyFixturesHiglighted());
            icon(f).setBackcolor(backColor());
        }
    }
}

void StageView::setWindowSize(int32_t widthTwips, int32_t heightTwips)
{
    width = widthTwips;
    height = heightTwips;
    setFixturePosition();
}

void StageView::setScaleValues()
{
    const int32_t n = fixtureCount();
    int32_t maxTop = 0, maxLeft = 0, minLeft = 0;
    stageTopOffset = 0;
    for (int32_t f = 1; f <= n; ++f) {
        const PlacedFixture& p = fixture(f);
        // The highest tile above the stage's top edge sets the shift: a top of -300 gives 300,
        // which brings that tile back to 0.
        if (p.fixtureIconTop < 0)
            stageTopOffset = std::max(stageTopOffset, -p.fixtureIconTop);
        // The first fixture seeds the extremes, so a rig lying wholly at negative places is not
        // measured against 0.
        maxTop = f == 1 ? p.fixtureIconTop : std::max(maxTop, p.fixtureIconTop);
        maxLeft = f == 1 ? p.fixtureIconLeft : std::max(maxLeft, p.fixtureIconLeft);
        minLeft = f == 1 ? p.fixtureIconLeft : std::min(minLeft, p.fixtureIconLeft);
    }
    // Room for a tile beyond the lowest one, summed in 64 bits so that a huge place cannot
    // overflow.
    int64_t extentY = n > 0 ? static_cast<int64_t>(maxTop) + 1500 : 0;
    if (extentY < 0)
        extentY = 0;
    const int64_t sumY = stageTopOffset + extentY;
    // Only shrinks, never enlarges. With a lowest top of 9000 and no shift the stage needs 10500,
    // so a window 8640 high gives about 0.82.
    stageScaleY = height < sumY ? static_cast<float>(height) / static_cast<float>(sumY) : 1.0f;
    // Zero or negative; users take its absolute value. It keeps 100 units free at the left: a
    // leftmost place of 40 gives -60, and 40 + 60 is 100.
    stageLeftOffset = n > 0 && minLeft - 100 < 0 ? minLeft - 100 : 0;
    int64_t extentX = n > 0 ? static_cast<int64_t>(maxLeft) + 4000 : 0;
    if (extentX < 0)
        extentX = 0;
    const int64_t sumX = std::abs(stageLeftOffset) + extentX;
    stageScaleX = width < sumX ? static_cast<float>(width) / static_cast<float>(sumX) : 1.0f;
}

void StageView::setFixturePosition()
{
    if (currentFixtureLayer.empty())
        currentFixtureLayer = kFirstView;
    const int32_t n = fixtureCount();
    if (n > 0)
        iconShutterOpen.resize(static_cast<std::size_t>(n) + 1, true);
    setScaleValues();
    if (playbacks_->playBackRunning())
        main_->selectedFixtureType = 0;
    // While icons and fixtures differ in number, as in a half-built layout, no tile is moved; the
    // repaint notice is still raised.
    if (iconCount() == n) {
        for (int32_t f = 1; f <= n; ++f) {
            FixtureIcon& i = icon(f);
            const PlacedFixture& p = fixture(f);
            if (!shownOn(p, currentFixtureLayer)) {
                i.Visible = false;
                continue;
            }
            if (p.fixtureMatrixFlag == "YesMatrix") {
                // The first pixel met opens the picture and the others find it visible, so it is
                // measured once per view change and a window resize leaves it alone.
                if (!pctMatrix.visible) {
                    // Two thirds of the window, centred; kept until the next view change.
                    pctMatrix.width = roundHalfEven(static_cast<float>(width) / 1.5f);
                    pctMatrix.height = roundHalfEven(static_cast<float>(height) / 1.5f);
                    pctMatrix.top = height / 2 - pctMatrix.height / 2;
                    pctMatrix.left = width / 2 - pctMatrix.width / 2;
                    pctMatrix.visible = true;
                    // A matrix shown before any view change (at start-up) needs its cells too.
                    if (matrixCellWidth == 0 && matrixCellHeight == 0)
                        setMatrixCellSize();
                }
                continue;
            }
            i.Top = roundHalfEven(stageScaleY * static_cast<float>(p.fixtureIconTop + stageTopOffset + 50));
            i.Left = roundHalfEven(stageScaleX * static_cast<float>(std::abs(stageLeftOffset) + p.fixtureIconLeft));
            i.Visible = true;
        }
    }
    changed.raise();
}

int32_t StageView::hitTestIcon(double x, double y) const
{
    if (isCurrentLayerMatrix()) {
        const int32_t stepX = matrixCellWidth + 45, stepY = matrixCellHeight + 45;
        if (!pressedOnMatrix || stepX <= 0 || stepY <= 0)
            return 0; // cells too small to hit (a matrix wider than its picture)
        // Whole-number division gives the 0-based cell: with steps of 1024, x = 2100 falls in
        // column 2. A press in the gap counts for the cell before it.
        return returnFixtureAtMatrixCell(roundHalfEven(x) / stepX, roundHalfEven(y) / stepY);
    }
    // Counts down so that the higher fixture number wins where tiles overlap.
    for (int32_t f = iconCount(); f >= 1; --f) {
        const FixtureIcon& i = icon(f);
        if (i.Visible && i.Left <= x && x <= i.Left + i.Width && i.Top <= y && y <= i.Top + i.Height)
            return f;
    }
    return 0;
}

StageView::CellRect StageView::matrixCellRect(int32_t column, int32_t row) const
{
    return {column * (matrixCellWidth + 45), row * (matrixCellHeight + 45), matrixCellWidth, matrixCellHeight};
}

int32_t StageView::returnFixtureAtMatrixCell(int32_t column, int32_t row) const
{
    // The matrix look-up counts columns and rows from 1, the cells here from 0.
    return matrixCellFixture(show_, currentFixtureLayer, column + 1, row + 1);
}

bool StageView::matrixMouseDown(int button, int shift, double x, double y)
{
    // Must be set before the press is passed on, since hitTestIcon finds no pixel on a matrix view
    // without it. The right button sets it too, and it holds until the release.
    pressedOnMatrix = true;
    if (button == 2)
        return true;
    Form_MouseDown(button, shift, x, y);
    return false;
}

void StageView::matrixMouseUp(int button, int shift, double x, double y)
{
    pressedOnMatrix = false;
    Form_MouseUp(button, shift, x, y);
}

void StageView::editMatrix() { hooks_->editMatrix(currentFixtureLayer); }

void StageView::deleteMatrix()
{
    // The hook takes no argument, so the name has to be stored before it is called.
    main_->matrixToDelete = currentFixtureLayer;
    hooks_->deleteMatrix();
    layerButtons_->refreshCurrentLayer();
}

StageTile StageView::toStage(int32_t f) const
{
    const FixtureIcon& i = icon(f);
    if (fixture(f).fixtureMatrixFlag == "YesMatrix")
        return {roundHalfEven(static_cast<float>(i.Left - std::abs(stageLeftOffset))),
                roundHalfEven(static_cast<float>(i.Top - stageTopOffset - 50))};
    // Reverses setFixturePosition. At scale 0.5 with a left offset of -100, a place of 900 was
    // shown at 500, and 500 * 2 - 100 gives 900. Rounding to whole twips can shift the result
    // slightly when the scale is below 1.
    const float left = static_cast<float>(i.Left) * std::fabs(1.0f / stageScaleX) - std::abs(stageLeftOffset);
    const float top = static_cast<float>(i.Top) * std::fabs(1.0f / stageScaleY) - stageTopOffset - 50;
    return {roundHalfEven(left), roundHalfEven(top)};
}

void StageView::setIconSize(int32_t percent)
{
    if (percent == sldrSize_)
        return;
    // The comparison above uses the raw value, so a request outside the range is clamped here and
    // then applied and stored.
    sldrSize_ = std::clamp(percent, 50, 100);
    for (int32_t f = 1; f <= fixtureCount() && f <= iconCount(); ++f)
        icon(f).changesize(sldrSize_ / 100.0, sldrSize_ / 100.0);
    if (!settingsFile.empty())
        writeIniString(settingsFile, "FixtureLayout", "Size", std::to_string(sldrSize_));
    changed.raise();
}

void StageView::restoreIconSize()
{
    const std::string text = settingsFile.empty() ? "100" : readIniString(settingsFile, "FixtureLayout", "Size", "100");
    const int32_t s = std::clamp(static_cast<int32_t>(leadingNumber(text)), 50, 100);
    if (s == sldrSize_)
        return;
    // A stored 50 is reached by way of 55, so coming from 100 the tiles are resized and the
    // setting written twice, ending at 50.
    if (s == 50)
        setIconSize(55);
    setIconSize(s);
}

void StageView::mouseWheel(int32_t, int32_t rotation, int32_t, int32_t)
{
    if (rotation <= 0) {
        if (sldrSize_ >= 55)
            setIconSize(sldrSize_ - 5);
    } else if (sldrSize_ <= 94) {
        // The bound stops a step from passing 99, so after wheeling down from 100 to 95 the wheel
        // does not go back up to 100.
        setIconSize(sldrSize_ + 5);
    }
}

void StageView::changeTextBackground(int32_t colour, bool chosen)
{
    if (!chosen)
        return;
    // The two refused values skip the settings file and the tiles; only 255 brings up a message.
    if (colour != 255 && colour != 0) {
        desk_->fixtureWindowBackColor = colour;
        if (!settingsFile.empty())
            writeIniString(settingsFile, "Fixture Window", "BackColor", std::to_string(colour));
        for (int32_t f = 1; f <= fixtureCount() && f <= iconCount(); ++f)
            icon(f).setBackcolor(colour);
        changed.raise();
        return;
    }
    if (colour == 255)
        prompter_.message("Sorry this is a reserved color");
    desk_->fixtureWindowBackColor = 16777215; // in memory only
}

} // namespace brillor
