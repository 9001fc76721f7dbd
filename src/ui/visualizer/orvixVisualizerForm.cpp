#include "ui/visualizer/orvixVisualizerForm.h"

#include "engine/show/ChannelDisplayColours.h"
#include "engine/visualizer/DefaultScenePictures.h"
#include "engine/visualizer/SceneBuild.h"
#include "engine/visualizer/VisualizerFeed.h"
#include "engine/visualizer/VisualizerScene.h"
#include "ui/core/FormPosition.h"
#include "ui/core/Twips.h"
#include "ui/visualizer/QtTextureStore.h"
#include "ui/visualizer/SceneViews.h"

#include <QCloseEvent>
#include <QVBoxLayout>

namespace brillor {

namespace {
constexpr int kFeedIntervalMs = 45;
}

orvixVisualizerForm::orvixVisualizerForm(VisualizerWindowParts parts, QWidget* parent)
    : QWidget(parent, Qt::Tool), parts_(std::move(parts)), textures_(std::make_unique<QtTextureStore>()),
      scene_(std::make_unique<VisualizerScene>(textures_.get(), parts_.models))
{
    setObjectName(QStringLiteral("orvixVisualizerForm"));
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    resize(twipsToPixels(8850), twipsToPixels(8145));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    view_ = makeSceneView(*scene_, *textures_, this);
    layout->addWidget(view_);
    scene_->refreshed = [this] { view_->update(); };
    // A left click picks: the picked fixture is marked, the places are stored.
    scene_->fixturePicked = [this](const ScenePick& pick) {
        for (int32_t number : scene_->fixtureNumbers())
            scene_->highlightFixture(number, number == pick.number ? 255 : 0);
        readBack();
        view_->update();
    };
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(kFeedIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &orvixVisualizerForm::HiResTimer1_Timer);
    load();
}

orvixVisualizerForm::~orvixVisualizerForm()
{
    unload();
    scene_->refreshed = nullptr;
}

VisualizerScene& orvixVisualizerForm::scene() { return *scene_; }
VisualizerFeed& orvixVisualizerForm::feed() { return *feed_; }
SceneBuild& orvixVisualizerForm::build() { return *build_; }
const QtTextureStore& orvixVisualizerForm::textures() const { return *textures_; }

void orvixVisualizerForm::load()
{
    ShowState& show = parts_.show;
    // An older program folder may lack the default pictures: they are drawn here.
    for (const std::string& problem : writeMissingScenePictures(parts_.programFolder))
        if (parts_.log)
            parts_.log("3D visualizer: " + problem);
    feed_ = std::make_unique<VisualizerFeed>(show, *scene_, parts_.colours);
    if (parts_.visualizerVisible)
        *parts_.visualizerVisible = true;
    build_ = std::make_unique<SceneBuild>(show, *scene_, parts_.programFolder, parts_.screenWidth,
                                          parts_.detachedFromLayout);
    build_->message = parts_.message;
    build_->log = parts_.log;
    build_->feedTimer = [this](bool on) {
        if (on)
            timer_.start();
        else
            timer_.stop();
    };
    build_->load();
    saveRestoreFormPosition(*this, QStringLiteral("GET"), QString(), parts_.placementStore);
    // Low fog density, shadows off.
    feed_->fogDensityFactor = 0.45f;
    scene_->setShadows(0);
    scene_->refresh();
    feed_->load(build_->myTextureCollection, parts_.programFolder);
    // The isometric top view; auto rotation off.
    feed_->setCameraView(4, 0, 0);
    feed_->autoRotationOn = false;
    setWindowTitle(QStringLiteral("Brillor 3D Visualizer"));
}

void orvixVisualizerForm::HiResTimer1_Timer()
{
    if (inTick_ || failed_ || unloaded_)
        return;
    inTick_ = true;
    const std::string failure = feed_->tick();
    inTick_ = false;
    if (!failure.empty()) {
        feedFailed(failure);
        return;
    }
    if (scene_->revision() != paintedRevision_) {
        paintedRevision_ = scene_->revision();
        view_->update();
    }
}

void orvixVisualizerForm::feedFailed(const std::string& description)
{
    // Once: the feed stops, the log and the status line say why, and the window goes
    // after this tick (no message box inside a timer slot).
    if (failed_)
        return;
    failed_ = true;
    timer_.stop();
    const std::string text = std::string(kFeedErrorPrefix) + description + kFeedErrorSuffix;
    if (parts_.log)
        parts_.log(text);
    if (parts_.statusText)
        parts_.statusText(text);
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void orvixVisualizerForm::readBack()
{
    if (!build_)
        return;
    build_->readBackFixtureRotations();
    build_->readBackFixturePositions();
}

void orvixVisualizerForm::unload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    timer_.stop();
    readBack();
    textures_->clear();
    if (build_)
        build_->myTextureCollection.clear();
    saveRestoreFormPosition(*this, QStringLiteral("SET"), QString(), parts_.placementStore);
    if (parts_.visualizerVisible)
        *parts_.visualizerVisible = false;
}

void orvixVisualizerForm::closeEvent(QCloseEvent* event)
{
    unload();
    event->accept();
}

void orvixVisualizerForm::changeEvent(QEvent* event)
{
    // Losing the focus stores the places, so a save from another window has them.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && !unloaded_)
        readBack();
    QWidget::changeEvent(event);
}

} // namespace brillor
