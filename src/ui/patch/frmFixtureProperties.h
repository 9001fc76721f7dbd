#pragma once
// The "Fixture Properties" tool window: one placed fixture's name, type, number, channel
// count, start address and universe, and the address as nine DIP switches. The operator
// renames the fixture, opens its type, moves it through the patch dialog, and exchanges
// its number with another fixture's (asked when the window closes).

#include "engine/core/Prompter.h"
#include "engine/show/ShowState.h"

#include <QWidget>

#include <string>

class QLabel;
class QSpinBox;

namespace brillor {

class SkinnedButton;
class DipSwitchFrame;

// What the window asks of the program.
class FixturePropertiesPort {
public:
    virtual ~FixturePropertiesPort() = default;
    // Rebuilds the stage from the fixture with the analyses on.
    virtual void fixture_layout(int32_t first) = 0;
    // The alias and the type name, clicked.
    virtual void renamefixture_Click() = 0;
    virtual void clkEditFixtureDefinition_Click() = 0;
    // The patch dialog in channel-map mode over (start, end, universe): moves the fixture.
    virtual void moveInPatchDialog(int32_t start, int32_t end, int32_t universe) = 0;
    // The top bar's programming mode, when the window closes.
    virtual void programmingMode() = 0;
    // A line of the error log.
    virtual void log(const std::string& text) = 0;
};

struct FixturePropertiesServices {
    ShowState& show;
    Prompter& prompter;
    FixturePropertiesPort& program;
};

class frmFixtureProperties : public QWidget {
    Q_OBJECT
public:
    explicit frmFixtureProperties(FixturePropertiesServices services, QWidget* parent = nullptr);

    // Set by the opener before showDetails.
    int32_t myStartChannel = 0;
    int32_t myFixtureNumber = 0;
    std::string myFixtureName;
    std::string myFixtureProfileClass;
    std::string myChannelUsed;

    // Fills the fields above for a placed fixture (as the desk's command does).
    void setFixture(int32_t fixture);
    void showDetails();
    // Lays out the nine switches afresh (showDetails does so before it sets the address).
    void buildDipSwitches();
    // The start channel button (and its label): hides this window and opens the patch
    // dialog over the fixture's channels, where its start box is dragged elsewhere.
    void cmdStartChannel_Click();

    QLabel* lblFixturealias() const { return alias_; }
    QLabel* lblFixtureName() const { return typeName_; }
    QLabel* lblFixtureNumber() const { return number_; }
    QLabel* lblFixtureChannelsUsed() const { return channels_; }
    QLabel* lblStartChannel() const { return start_; }
    SkinnedButton* cmdStartChannel() const { return startButton_; }
    // The up-down with its locked number box.
    QSpinBox* udChangeFixtureNumber() const { return upDown_; }
    QString txtNewFixtureNumber() const;
    DipSwitchFrame* frmDipSwitch() const { return dips_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void changeFixtureNumber();

    FixturePropertiesServices s_;
    int32_t shownUniverse_ = 1;
    bool fixtureNumberChanged_ = false;
    QLabel* alias_;
    QLabel* typeName_;
    QLabel* number_;
    QLabel* channels_;
    QLabel* start_;
    SkinnedButton* startButton_;
    QSpinBox* upDown_;
    DipSwitchFrame* dips_;
};

// The painted row of nine DIP switches: switch i carries bit i - 1 of the address.
class DipSwitchFrame : public QWidget {
    Q_OBJECT
public:
    explicit DipSwitchFrame(QWidget* parent = nullptr);
    // Places switches 1 to 9, replacing any from an earlier showing.
    void buildDipSwitches();
    void setAddress(int32_t address);
    // How many switches the frame shows: 0 before they are built, then 9.
    int switchCount() const { return built_ ? 9 : 0; }
    // Switch 1..9 is On.
    bool isOn(int switchNumber) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int32_t address_ = 0;
    bool built_ = false;
};

} // namespace brillor
