#include "FxToolWiring.h"

#include "ColourEffectsWiring.h"
#include "ShapeGeneratorWiring.h"

#include "engine/Context.h"
#include "engine/effects/ShapeLibraryModel.h"
#include "engine/palettes/PaletteController.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/DeskController.h"
#include "engine/programmer/DeskSelection.h"
#include "engine/programmer/ToolWindowMenu.h"
#include "ui/core/FormOnTop.h"
#include "ui/core/Twips.h"
#include "ui/core/WindowFactories.h"
#include "ui/effects/ShapeGeneratorWin.h"
#include "ui/effects/dialogFileShapes.h"
#include "ui/programmer/GroupsMenuView.h"
#include "ui/programmer/HotKeyFilter.h"

#include <QCursor>
#include <QMenu>
#include <QMenuBar>

namespace brillor {

namespace {
constexpr int32_t kDemoHead = 9;
// The window's first place, in twips.
constexpr int32_t kLeft = 4545, kTop = 3840;
} // namespace

FxToolWiring::FxToolWiring(FxToolParts parts)
    : p_(parts), controls_(parts.shapes.model(), *this),
      library_(p_.library, p_.shapes.shapeFiles().shapeSaved, p_.groups, p_.hotKeys, *this)
{
    undoCountShown_ = p_.shapes.shapeFiles().undoCountChanged.subscribe([this](int32_t count) {
        p_.palettes.setUndoCount(count);
        p_.palettes.changed.raise();
    });
}

FxToolWiring::~FxToolWiring() { delete window_.data(); }

ShapeApply& FxToolWiring::shapeFiles() { return p_.shapes.shapeFiles(); }
ShapeGeneratorWin* FxToolWiring::fxTool() const { return window_; }
dialogFileShapes* FxToolWiring::library() const { return library_.window(); }

void FxToolWiring::refillChannels() { p_.colour.effects().panel.getCHannelsForSelectedFixtures(); }

void FxToolWiring::refreshShape(int32_t listSelected)
{
    if (!window_ || !window_->isVisible())
        return;
    if (listSelected < 2)
        p_.shapes.model().RefreshShape_Click();
    p_.colour.effects().panel.getCHannelsForSelectedFixtures();
    window_->sync();
}

ShapeGeneratorWin* FxToolWiring::openFxTool()
{
    if (!window_) {
        // A new load: the channel types, captions, range, lists and centres.
        p_.colour.effects().panel.visible = true;
        controls_.load();
        window_ = new ShapeGeneratorWin(p_.shapes.model(), controls_, p_.colour.effects());
        windowHeard_.clear();
        windowHeard_.push_back(window_->openLibrary.subscribe([this](bool append) { openLibrary(append); }));
        windowHeard_.push_back(window_->saveShape.subscribe([this] { saveShape(); }));
        windowHeard_.push_back(window_->groupsMenu.subscribe([this] { p_.groups.popup(QCursor::pos(), window_); }));
        window_->setAttribute(Qt::WA_DeleteOnClose);
        window_->move(twipsToPixels(kLeft), twipsToPixels(kTop));
        // Its keys reach the desk's hot keys unless the rotation and number boxes hold them.
        auto* keys = new HotKeyFilter(p_.hotKeys, window_);
        keys->keepKeys = [this] { return !controls_.keysReachHotKeys(); };
        window_->setKeyFilter(keys);
    }
    window_->sync();
    window_->show();
    setFormOnTop(*window_, formOnTop);
    window_->raise();
    return window_;
}

dialogFileShapes* FxToolWiring::openLibrary(bool append) { return library_.open(append); }

bool FxToolWiring::applyShape(const std::string& entry, bool atEnd)
{
    const std::filesystem::path file = p_.shapes.shapeFiles().shapePath(entry);
    const bool applied = p_.shapes.model().ShapeGenerator(atEnd, false, file.empty() ? std::filesystem::path(entry) : file,
                                                          0, 0, 0, 0, false);
    if (applied)
        p_.desk.play(p_.ctx.show.currentPlayback, true);
    return applied;
}

void FxToolWiring::saveShape() { p_.shapes.shapeFiles().saveCurrentShapeFunction({}); }

QMenu* FxToolWiring::addShapesMenu(QMenuBar& bar, QMenu* after)
{
    auto* menu = new QMenu(QStringLiteral("Shapes"), &bar);
    menu->setObjectName(QStringLiteral("shapegen"));
    QAction* a = menu->addAction(QStringLiteral("Apply saved shape to Selected fixtures ( start at current step )"));
    a->setObjectName(QStringLiteral("applysavedshapecurrent"));
    QObject::connect(a, &QAction::triggered, menu, [this] { openLibrary(false); });
    a = menu->addAction(QStringLiteral("Apply saved shape to Selected Fixtures ( append to last step )"));
    a->setObjectName(QStringLiteral("applysavedshape"));
    QObject::connect(a, &QAction::triggered, menu, [this] { openLibrary(true); });
    a = menu->addAction(QStringLiteral("Save current fixtures shape"));
    a->setObjectName(QStringLiteral("savecurrentshape"));
    QObject::connect(a, &QAction::triggered, menu, [this] { saveShape(); });
    a = menu->addAction(QStringLiteral("Display Sequence shape of Current Fixture"));
    a->setObjectName(QStringLiteral("showcurrentshape"));
    a->setEnabled(false);
    // Beside the menu it follows.
    const QList<QAction*> actions = bar.actions();
    const qsizetype at = after ? actions.indexOf(after->menuAction()) : -1;
    if (at >= 0 && at + 1 < actions.size())
        bar.insertMenu(actions[at + 1], menu);
    else
        bar.addMenu(menu);
    return menu;
}

void FxToolWiring::install(WindowFactories& windows)
{
    windows.add(toolwindows::kFxTool, [this]() -> QWidget* { return openFxTool(); });
    windows.add(std::string(toolwindows::kFxTool) + ":demo", [this]() -> QWidget* {
        Context& ctx = p_.ctx;
        int32_t doc = ctx.show.currentPlayback;
        const std::filesystem::path sweep =
            ctx.programFolder / "Sequences" / "Demo" / "Page 1" / "Pan Tilt Sweep.ASQ";
        ctx.playbackRegistry.loadSequenceInDoc(doc, sweep.string(), true, 0, 100);
        clickEmptyStage(p_.stage);
        if (ctx.show.fixtureCount >= kDemoHead)
            p_.stage.selectIcon(kDemoHead, true);
        ShapeGeneratorWin* w = openFxTool();
        p_.shapes.model().RefreshShape_Click();
        w->sync();
        return w;
    });
    windows.add("shape-library", [this]() -> QWidget* {
        dialogFileShapes* w = openLibrary(false);
        const auto& entries = p_.library.entries;
        const auto circle = std::find(entries.begin(), entries.end(), "Circle.ASH");
        if (circle != entries.end()) {
            p_.library.select(static_cast<int32_t>(circle - entries.begin()));
            w->sync();
        }
        return w;
    });
}

} // namespace brillor
