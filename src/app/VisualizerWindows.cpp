/*
 * Joins the visualizer window to the desk's selection and passes calls on to it. The constructor
 * makes the selection port, when the desk parts are there, and then the window that uses it; the
 * other methods forward to that window.
 */
#include "VisualizerWindows.h"

#include "engine/visualizer/DeskSelectionPort.h"
#include "ui/visualizer/VisualizerWindow.h"

namespace brillor {

VisualizerWindows::VisualizerWindows(VisualizerWindowsParts parts)
{
    // The port needs both the stage and the fixture list; with either missing, selection_ stays
    // null and the window is given a null pointer.
    if (parts.stage && parts.fixtureList)
        selection_ = std::make_unique<DeskSelectionPort>(*parts.stage, *parts.fixtureList);
    view_ = std::make_unique<VisualizerWindow>(VisualizerWindowSeat{parts.ctx, parts.window, parts.hooks,
                                                                    std::move(parts.placementStore), parts.errors,
                                                                    parts.advanced, selection_.get(), parts.hotKeys,
                                                                    parts.outputTicked});
}

VisualizerWindows::~VisualizerWindows() = default;

void VisualizerWindows::install(WindowFactories& windows) { view_->install(windows); }
void VisualizerWindows::updateSelectedFixture(int32_t fixture) { view_->updateSelectedFixture(fixture); }
orvixVisualizerForm* VisualizerWindows::window() const { return view_->window(); }
void VisualizerWindows::close() { view_->close(); }
QWidget* VisualizerWindows::open() { return view_->open(); }

} // namespace brillor
