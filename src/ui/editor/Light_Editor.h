#pragma once
// The "Fixture Editor" window: the channel count and name boxes, the channel grid with its
// role drop-down and custom name box, the value-range editor laid over the opened row, the
// fixture kind with its angle boxes and icon, and the menus that start, load and save a
// profile. A thin view over LightEditorModel; the patch dialog is reached through the notices
// below, the colour dialog of the range kind "color" through the show's prompter.

#include "engine/core/Notice.h"
#include "engine/editor/LightEditorModel.h"

#include <QMainWindow>

#include <cstdint>
#include <functional>
#include <optional>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTableWidget;
class QTimer;
class QToolButton;

namespace brillor {

class SkinnedButton;

class Light_Editor : public QMainWindow {
    Q_OBJECT
public:
    explicit Light_Editor(ShowContext& ctx, QWidget* parent = nullptr);
    ~Light_Editor() override;

    LightEditorModel& model() { return model_; }

    // Opens the patch dialog on the editor's profile ("Load New Fixture" ends with it).
    Notice<> openPatchDialog;
    // Told when the window closes (it is deleted afterwards).
    Notice<> closed;
    // Closes the patch dialog when it is open ("Select Current Fixture to Patch" first).
    Notice<> unloadPatchDialog;

    // The menu commands.
    void Save_Fixture_Click();
    void Edit_Fixture_Click();
    void loadNewFixture_Click();
    void New_fixture_Click();
    void clkCreateNewFixtureProfile_Click();
    void changeicon_Click();
    void Close_Editor_Click();
    // The hidden DDL entries and "Load Current Fixture".
    void importDDLClick_Click();
    void Load_Fixture_Click();
    // Reads a profile file for editing (a file picked in the library).
    void editfixture(const std::filesystem::path& file);

    // Binds the editor to a fixture type patched in the show ("Edit Fixture Definition").
    void loadClass25IntoMe(const std::shared_ptr<ClsFixture>& type);
    void upadteprofileclick_Click();
    // The library panel: a manufacturer picked, a file of the list clicked (-1: none),
    // "Select Current Fixture to Patch".
    void pickManufacturer(const QString& name);
    void fileFixture_Click(int index);
    void cmdLoadIT_Click();
    // The test panel: "Test Fixture Profile" and one tick of the output timer.
    void cmdTestProfile_Click();
    void tmrOutput_Timer();

    // A click on grid row row, as the grid reports it.
    void LoadLightGrid_Click(int row);
    // Shows the model's state again.
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Raised and made active again (after a file box of the main window closed).
    void comeForward();
    void build();
    void buildMenus();
    void buildRangeEditor(QWidget* area);
    void buildTypeFields(QWidget* area);
    void placeRowEditors();
    void refreshGrid();
    void refreshRanges();
    void refreshTypeFields();
    void pickKind(const QString& kind);
    void copyChannel();
    void pasteChannel();
    void setAngleText(LightEditorModel::AngleBox box, const std::string& text);
    void buildLibrary(QWidget* area);
    void buildTestPanel(QWidget* area);
    void refreshMenus();
    void refreshLibrary();
    void refreshTest();

    ShowContext& ctx_;
    LightEditorModel model_;
    bool centred_ = false;
    int rowTop_ = 0; // the opened row's top in the window's area, pixels

    QLineEdit* count_ = nullptr;
    QLineEdit* name_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QToolButton* roles_ = nullptr;
    QLineEdit* customName_ = nullptr;
    QMenu* propertyMenu_ = nullptr;

    QLineEdit* from_ = nullptr;
    QLineEdit* too_ = nullptr;
    QLineEdit* values_ = nullptr;
    QLabel* toLabel_ = nullptr;
    QLabel* equalsLabel_ = nullptr;
    QListWidget* kinds_ = nullptr;
    QPushButton* prev_ = nullptr;
    QPushButton* next_ = nullptr;
    QLineEdit* index_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* insert_ = nullptr;
    QLabel* preview_ = nullptr;
    QFrame* previewFrame_ = nullptr;

    QToolButton* fixtureType_ = nullptr;
    QLineEdit* beam_ = nullptr;
    QLineEdit* pan_ = nullptr;
    QLineEdit* tilt_ = nullptr;
    QLabel* icon_ = nullptr;

    QToolButton* manufacturer_ = nullptr;
    QListWidget* files_ = nullptr;
    SkinnedButton* loadIt_ = nullptr;
    SkinnedButton* testProfile_ = nullptr;
    QLineEdit* startChannel_ = nullptr;
    QLineEdit* testValue_ = nullptr;
    QTimer* output_ = nullptr;
};

} // namespace brillor
