#pragma once
// The Fixture List ("Fixture List"): the placed fixtures by name, one row per fixture, and
// the "Locate Fixture" toggle. The rows show the stage's selection and take none from the
// operator: the list is read-only (no mouse or keyboard selection, no focus); a right
// press anywhere on the window pops the Groups menu. A thin view over FixtureListModel.

#include "engine/core/Notice.h"
#include <QRect>
#include <QSize>
#include <QWidget>

#include <filesystem>
#include <functional>

class QListWidget;

namespace brillor {

class FixtureListModel;
class FixtureLocate;
class SkinnedButton;

class FixtureListWindow : public QWidget {
    Q_OBJECT
public:
    FixtureListWindow(FixtureListModel& model, FixtureLocate& locate, QWidget* parent = nullptr);
    ~FixtureListWindow() override;

    // Where the window goes on load, in twips: below the stage window, from the middle of
    // its width, a quarter of the screen wide.
    static QRect placement(const QRect& stageTwips, const QSize& screenTwips);
    // The list's height on load (twips).
    static int listHeight(const QSize& screenTwips) { return static_cast<int>(0.11 * screenTwips.height()); }

    // A right press on the window or the list, at a screen position.
    Notice<const QPoint&> groupsPopup;

    // Stores the frame's place (unless it stands at 45000, 45000 twips): done on unload.
    void storePlacement(const std::filesystem::path& store);

    QListWidget* list() const { return List1; }
    SkinnedButton* locateButton() const { return cmdLocateFixture; }
    // The window in the main window's work area, or the window itself when it has no frame.
    QWidget* frame();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void layOut();

    FixtureListModel& model_;
    FixtureLocate& locate_;
    Subscription modelChanged_;
    QListWidget* List1 = nullptr;
    SkinnedButton* cmdLocateFixture = nullptr;
};

} // namespace brillor
