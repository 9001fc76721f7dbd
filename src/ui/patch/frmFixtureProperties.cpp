/*
 * Shows the details of one placed fixture in a small tool window, with its start address drawn as
 * a row of nine DIP switches. setFixture copies the fixture's values into fields, and showDetails
 * then turns those fields into texts, switch positions and the range of the number box, so the two
 * are called in that order. Clicks on the labels and the button lead to the program's rename,
 * profile and patch actions. A new fixture number is only noted while the window is open;
 * closeEvent asks about it and makes the swap.
 */
#include "ui/patch/frmFixtureProperties.h"

#include "engine/patch/FixtureAddress.h"
#include "engine/patch/SwapFixtureNumbers.h"
#include "ui/core/SkinnedButton.h"
#include "ui/core/Twips.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>
#include <exception>

namespace brillor {

namespace {

constexpr int32_t kWidth = 5160; // twips
constexpr int32_t kHeight = 4200;

// Position and size both go in as twips, so layouts here can be written in one unit and converted
// in one place.
QRect twipsRect(int32_t left, int32_t top, int32_t width, int32_t height)
{
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

QFont arial(double points, bool bold = true)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The parent given here owns the label and deletes it, so callers keep only a plain pointer.
QLabel* label(QWidget* parent, double points, const char* colour, const QRect& place)
{
    auto* l = new QLabel(parent);
    l->setFont(arial(points));
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(QLatin1String(colour)));
    l->setGeometry(place);
    return l;
}

// Switch geometry, twips within the frame.
constexpr int32_t kKnobWidth = 225, kKnobHeight = 195;
// The slot runs from 120 to 630 twips down the frame. Both knob places stay inside it: 125 to 320
// for on, 400 to 595 for off.
constexpr int32_t kSlotWidth = 240, kSlotHeight = 510, kSlotTop = 120;
constexpr int32_t kKnobOnTop = 125, kKnobOffTop = 400, kNumberTop = 645;
// Switches count from 1, so the first knob starts at 325 twips and the ninth at 2125; the space
// before the first holds the On and Off captions.
int32_t knobLeft(int i) { return kKnobWidth * i + 100; }

} // namespace

// The size follows from the last switch: 2125 + 240 + 120 gives 2485 twips across, and the number
// row at 645 plus 260 gives 905 down. Moving a switch constant resizes the frame with it.
DipSwitchFrame::DipSwitchFrame(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmDipSwitch"));
    setFixedSize(twipsToPixels(knobLeft(9) + kSlotWidth + 120), twipsToPixels(kNumberTop + 260));
}

void DipSwitchFrame::buildDipSwitches()
{
    // The switches are painted from their numbers, so building them anew is marking them
    // there and dropping the address of an earlier showing.
    address_ = 0;
    built_ = true;
    update();
}

void DipSwitchFrame::setAddress(int32_t address)
{
    // Building resets the address to 0, so it has to come before the new address is stored.
    if (!built_)
        buildDipSwitches();
    address_ = address;
    update();
}

// False for every switch until the frame is built and has an address of at least 1, and for
// numbers outside 1 to 9. Switch 1 is entry 0 of the address's switch list.
bool DipSwitchFrame::isOn(int switchNumber) const
{
    return built_ && address_ >= 1 && switchNumber >= 1 && switchNumber <= 9 &&
           fixtureAddressOf(address_).dipSwitches[static_cast<std::size_t>(switchNumber - 1)];
}

void DipSwitchFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(192, 192, 192));
    painter.setFont(arial(6.75));
    painter.setPen(Qt::black);
    // The captions fill the column from 0 to 315 twips, which ends exactly where the first slot
    // begins (325 - 10).
    painter.drawText(QRect(0, twipsToPixels(kSlotTop), twipsToPixels(kKnobWidth + 90), twipsToPixels(200)),
                     Qt::AlignCenter, QStringLiteral("On"));
    painter.drawText(QRect(0, twipsToPixels(kKnobOffTop), twipsToPixels(kKnobWidth + 90), twipsToPixels(200)),
                     Qt::AlignCenter, QStringLiteral("Off"));
    if (!built_)
        return;
    for (int i = 1; i <= 9; ++i) {
        const int32_t knob = knobLeft(i);
        painter.setPen(QColor(128, 128, 128));
        painter.setBrush(Qt::black);
        // An outlined drawRect covers one pixel more than the rectangle's width and height, so one
        // is taken off each. The slot goes first because the knob is painted over it.
        painter.drawRect(twipsRect(knob - 10, kSlotTop, kSlotWidth, kSlotHeight).adjusted(0, 0, -1, -1));
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        // Without a pen there is no outline to allow for; the knob is instead narrowed by two
        // pixels on each side so the black slot shows around it.
        painter.drawRect(twipsRect(knob, isOn(i) ? kKnobOnTop : kKnobOffTop, kKnobWidth, kKnobHeight).adjusted(2, 0, -2, 0));
        painter.setPen(Qt::black);
        painter.drawText(twipsRect(knob - 40, kNumberTop, kKnobWidth + 80, 220), Qt::AlignCenter, QString::number(i));
    }
}

frmFixtureProperties::frmFixtureProperties(FixturePropertiesServices services, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint), s_(std::move(services))
{
    setObjectName(QStringLiteral("frmFixtureProperties"));
    setWindowTitle(QStringLiteral("Fixture Properties"));
    setFixedSize(twipsToPixels(kWidth), twipsToPixels(kHeight));
    setAutoFillBackground(true);
    QPalette back = palette();
    back.setColor(QPalette::Window, QColor(64, 64, 64));
    setPalette(back);

    alias_ = label(this, 12, "rgb(224, 224, 224)", twipsRect(120, 120, kWidth - 240, 600));
    alias_->setObjectName(QStringLiteral("lblFixturealias"));
    alias_->setAlignment(Qt::AlignCenter);
    alias_->setWordWrap(true);
    alias_->setToolTip(QStringLiteral("Click here to rename Fixture"));
    alias_->setCursor(Qt::PointingHandCursor);
    typeName_ = label(this, 9.75, "rgb(192, 192, 192)", twipsRect(120, 780, kWidth - 240, 300));
    typeName_->setObjectName(QStringLiteral("lblFixtureName"));
    typeName_->setToolTip(QStringLiteral("Fixture Profile Definition"));
    typeName_->setCursor(Qt::PointingHandCursor);
    number_ = label(this, 9, "rgb(192, 192, 192)", twipsRect(120, 1170, 2500, 300));
    number_->setObjectName(QStringLiteral("lblFixtureNumber"));

    upDown_ = new QSpinBox(this);
    upDown_->setObjectName(QStringLiteral("udChangeFixtureNumber"));
    upDown_->setToolTip(QStringLiteral("Change the fixture number here, will effect presets and the order in which FX "
                                       "are executed. ADVANCED USERS ONLY."));
    // The number box is locked: only the arrows change it.
    if (auto* box = upDown_->findChild<QLineEdit*>()) {
        box->setObjectName(QStringLiteral("txtNewFixtureNumber"));
        box->setReadOnly(true);
    }
    upDown_->setAlignment(Qt::AlignCenter);
    upDown_->setFont(arial(9));
    upDown_->setStyleSheet(QStringLiteral("QSpinBox { background: rgb(192, 192, 192); color: black; }"));
    upDown_->setRange(1, 1);
    upDown_->setGeometry(twipsRect(2760, 1140, 1000, 345));
    // Connected only after setRange(1, 1), which itself moves the box from its default 0 to 1 and
    // would otherwise count as a change by the user.
    connect(upDown_, &QSpinBox::valueChanged, this, [this] { fixtureNumberChanged_ = true; });

    channels_ = label(this, 9, "rgb(192, 192, 192)", twipsRect(120, 1560, kWidth - 240, 300));
    channels_->setObjectName(QStringLiteral("lblFixtureChannelsUsed"));
    start_ = label(this, 11.25, "white", twipsRect(120, 1950, kWidth - 240, 330));
    start_->setObjectName(QStringLiteral("lblStartChannel"));
    start_->setToolTip(QStringLiteral("Click here to Change Starting Address"));
    start_->setCursor(Qt::PointingHandCursor);
    startButton_ = new SkinnedButton(QString(), this);
    startButton_->setObjectName(QStringLiteral("cmdStartChannel"));
    startButton_->setFont(arial(8.25));
    startButton_->setToolTip(start_->toolTip());
    startButton_->setGeometry(twipsRect(120, 2370, kWidth - 240, 405));
    connect(startButton_, &QPushButton::clicked, this, [this] { cmdStartChannel_Click(); });

    dips_ = new DipSwitchFrame(this);
    dips_->move((width() - dips_->width()) / 2, twipsToPixels(2940));

    alias_->installEventFilter(this);
    typeName_->installEventFilter(this);
    start_->installEventFilter(this);
}

// Labels have no clicked signal, so a mouse release on one of the three watched labels stands in
// for it. The event is still passed on to the base class.
bool frmFixtureProperties::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == alias_)
            s_.program.renamefixture_Click();
        else if (watched == typeName_)
            s_.program.clkEditFixtureDefinition_Click();
        else if (watched == start_)
            cmdStartChannel_Click();
    }
    return QWidget::eventFilter(watched, event);
}

QString frmFixtureProperties::txtNewFixtureNumber() const { return upDown_->text(); }

// Only fills the fields; nothing on screen changes until showDetails. A number outside the fixture
// list makes at() throw before any field is touched, and that is not caught here. A type index
// below 1 or past the list, or an empty entry, gives a blank profile name and 0 channels.
void frmFixtureProperties::setFixture(int32_t fixture)
{
    const PlacedFixture& f = s_.show.fixtures.at(static_cast<std::size_t>(fixture));
    const ClsFixture* type = f.fixtureType >= 1 && f.fixtureType < static_cast<int>(s_.show.fixtureTypes.size())
                                 ? s_.show.fixtureTypes[static_cast<std::size_t>(f.fixtureType)].get()
                                 : nullptr;
    myFixtureName = "Fixture Name: " + f.fixtureNames;
    myFixtureProfileClass = "Profile Definition: " + (type ? type->Name : std::string());
    myFixtureNumber = fixture;
    myStartChannel = f.fixtureStartChannel;
    myChannelUsed = std::to_string(type ? type->ChannelsUsed : 0);
}

void frmFixtureProperties::showDetails()
{
    try {
        // Clears the earlier fixture's address first, so if a later step throws, the switches all
        // show off instead of the old setting.
        buildDipSwitches();
        const FixtureAddress a = fixtureAddressOf(myStartChannel);
        shownUniverse_ = a.universe;
        // The field goes in as the fixture's stored start channel and comes out as the address
        // within shownUniverse_, the pair cmdStartChannel_Click hands on. Call setFixture again
        // before the next showDetails, since the universe is worked out from the stored channel.
        myStartChannel = a.address;
        alias_->setText(QString::fromStdString(myFixtureName));
        typeName_->setText(QString::fromStdString(myFixtureProfileClass));
        const QString start = QStringLiteral("Start Channel: %1   Universe: %2").arg(a.address).arg(a.universe);
        start_->setText(start);
        startButton_->setText(start);
        number_->setText(QStringLiteral("Fixture Number:  %1").arg(myFixtureNumber));
        channels_->setText(QStringLiteral("Channels Used:  ") + QString::fromStdString(myChannelUsed));
        dips_->setAddress(a.address);
        // Setting the range and value would emit valueChanged and mark the number as changed, and
        // closing would then ask a question although nobody touched the arrows.
        const QSignalBlocker block(upDown_);
        // With no fixtures the upper end stays at 1, which keeps the range valid and the bounds of
        // the clamp below in order.
        upDown_->setRange(1, std::max<int>(1, s_.show.fixtureCount));
        upDown_->setValue(std::clamp<int>(myFixtureNumber, 1, std::max<int>(1, s_.show.fixtureCount)));
    } catch (const std::exception& e) {
        s_.program.log(std::string(" Error in showDetails: ") + e.what());
    }
}

void frmFixtureProperties::buildDipSwitches() { dips_->buildDipSwitches(); }

// Text that is no number leaves the count at 0, so both channels passed are then the start
// channel. Otherwise start 21 with 8 channels passes 21 and 29. The window is hidden rather than
// closed, so closeEvent with its question does not run here.
void frmFixtureProperties::cmdStartChannel_Click()
{
    int32_t used = 0;
    try {
        used = std::stoi(myChannelUsed);
    } catch (const std::exception&) {
    }
    hide();
    s_.program.moveInPatchDialog(myStartChannel, myStartChannel + used, shownUniverse_);
}

// Swaps the shown fixture's number with the one in the box, handing over a callback that lays
// fixtures out again from a given number. Exceptions end in the log, so closeEvent can still
// finish its remaining steps.
void frmFixtureProperties::changeFixtureNumber()
{
    try {
        swapFixtureNumbers(s_.show, myFixtureNumber, upDown_->value(),
                           [this](int32_t first) { s_.program.fixture_layout(first); });
    } catch (const std::exception& e) {
        s_.program.log(std::string("Error changing fixture number:") + e.what());
    }
}

void frmFixtureProperties::closeEvent(QCloseEvent* event)
{
    // The question appears only if the arrows changed the number. Any answer but Yes skips the
    // swap, and the window closes either way.
    if (fixtureNumberChanged_ &&
        s_.prompter.message("Are you sure you would like to change the current fixtures fixture number, this will "
                            "effect how FX chases work as well as Presets.",
                            MessageButtons::YesNo, MessageIcon::Question) == MessageAnswer::Yes)
        changeFixtureNumber();
    // Cleared whatever the answer was, so the next showing does not ask about a change made in
    // this one.
    fixtureNumberChanged_ = false;
    s_.program.programmingMode();
    QWidget::closeEvent(event);
}

} // namespace brillor
