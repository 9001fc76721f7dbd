#pragma once
// "Video Output Preview": a small sizable window mirroring the video output, a second view
// on the output's scene stretched over the whole window. It keeps its place and size
// between runs (under "frmVideoPreview").

#include <QWidget>

#include <filesystem>

class QGraphicsView;

namespace brillor {

class SceneLayerCompositor;

class frmVideoPreview final : public QWidget {
public:
    frmVideoPreview(SceneLayerCompositor& layers, std::filesystem::path placementStore, QWidget* parent = nullptr);

    // What the view shows now, at its size.
    QImage picture();
    QGraphicsView* view() const { return view_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void fit();

    SceneLayerCompositor& layers_;
    std::filesystem::path store_;
    QGraphicsView* view_;
};

} // namespace brillor
