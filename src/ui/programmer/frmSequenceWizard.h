#pragma once
// The "Sequence Wizard" tool window: a view over WizardController. Its buttons and fade
// slider call the controller; it redraws its texts and shows or hides its controls from
// the controller's state.

#include "engine/core/Subscription.h"
#include "engine/programmer/WizardController.h"

#include <QWidget>

#include <functional>

class QLabel;
class QSlider;
class QFrame;

namespace brillor {

class SkinnedButton;

class frmSequenceWizard : public QWidget {
    Q_OBJECT
public:
    // The window is 4530 x 5370 twips.
    static constexpr int32_t kWidthTwips = 4530;
    static constexpr int32_t kHeightTwips = 5370;

    explicit frmSequenceWizard(WizardServices services, QWidget* parent = nullptr);
    ~frmSequenceWizard() override;

    WizardController& controller() { return controller_; }

    SkinnedButton* cmdNext() const { return cmdNext_; }
    SkinnedButton* cmdBack() const { return cmdBack_; }
    SkinnedButton* cmdAddVideoFile() const { return cmdAddVideoFile_; }
    QSlider* HSlider1() const { return slider_; }
    QLabel* lblInstuctions() const { return instructions_; }
    QLabel* lblFadeTime() const { return fadeTime_; }
    QLabel* lblBPM() const { return bpm_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void refresh();

    WizardController controller_;
    Subscription controllerChanged_;
    QLabel* title_;
    QLabel* instructions_;
    SkinnedButton* cmdBack_;
    SkinnedButton* cmdNext_;
    SkinnedButton* cmdAddVideoFile_;
    SkinnedButton* cmdFadeScenes_;
    QFrame* fadeBackground_;
    QSlider* slider_;
    QLabel* fadeTime_;
    QLabel* bpm_;
    QLabel* mediaFile_;
};

} // namespace brillor
