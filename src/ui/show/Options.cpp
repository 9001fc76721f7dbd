/*
 * Builds the preferences dialog: a grid of page buttons over a stack of pages that are made once
 * in the constructor and filled again from the models each time one is shown. What the operator
 * changes goes on to the models, the settings or the video part from the control's own handler, so
 * Done has nothing left to store and only closes. Handlers listen to signals that the operator's
 * gestures emit, or fills block the signals, so filling a control is not taken for a choice. The
 * video part and the DMX devices may be absent; their controls then do nothing or tell the
 * operator. Applying a universe and detecting hardware are split into a begin and a finish, joined
 * by a timer that belongs to the dialog.
 */
#include "ui/show/Options.h"

#include "engine/output/DmxDevices.h"
#include "engine/show/ShowContext.h"
#include "ui/core/FormOnTop.h"
#include "ui/show/WindowsColour.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace brillor {
namespace {

// The models speak std::string and the widgets QString; fromStdString reads the bytes as UTF-8.
QString q(const std::string& text) { return QString::fromStdString(text); }

// The size is relative to the label's own font, so headings follow the application font: 8 points
// become 10.
QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.25);
    label->setFont(f);
    return label;
}

QLabel* note(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// Runs a function on a widget's mouse release (the operator's own gesture).
class ReleaseFilter final : public QObject {
public:
    // The parent does two jobs: it owns the filter, and it is the context of the deferred call, so
    // a call still waiting when the parent is destroyed is dropped.
    ReleaseFilter(QObject* parent, std::function<void()> onRelease, QEvent::Type type = QEvent::MouseButtonRelease)
        : QObject(parent), onRelease_(std::move(onRelease)), type_(type)
    {
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // A filter sees the event before the watched widget does. The zero timer puts the function
        // after the widget's own handling, so a list has settled its current row and check marks
        // by then, and a dialog opened by the function doesn't run inside the event delivery.
        if (event->type() == type_)
            QTimer::singleShot(0, parent(), onRelease_);
        // False lets the event go on to the widget; with true the list would never see the release
        // and could not toggle its check box.
        return false;
    }

private:
    std::function<void()> onRelease_;
    QEvent::Type type_;
};

} // namespace

// The window flags leave only a title and a close button. The model is built from parts_ and not
// from the parameter, which has been moved from by then, so parts_ has to stay declared before
// model_ in the class.
Options::Options(OptionsParts parts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      parts_(std::move(parts)),
      model_(parts_.ctx, parts_.services)
{
    setObjectName(QStringLiteral("Options"));
    setWindowTitle(QStringLiteral("Preferences"));
    // Without devices hardware_ stays null for the life of the dialog, which is why the hardware
    // handlers test it first.
    if (parts_.devices)
        hardware_ = std::make_unique<HardwarePageModel>(*parts_.devices, parts_.ctx.settings, parts_.services.midi);

    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QGridLayout;
    // Four buttons to a row: entry 5 lands in row 1, column 1. The page is captured by value,
    // since the handler runs long after the loop.
    for (std::size_t i = 0; i < kPreferencesPages.size(); ++i) {
        const PreferencesPageInfo& info = kPreferencesPages[i];
        auto* button = new QPushButton(QString::fromLatin1(info.caption), this);
        button->setObjectName(QString::fromLatin1(info.buttonName));
        button->setMinimumHeight(32);
        setThemeColour(button, kPageButtonColour, 0xFFFFFF);
        buttons->addWidget(button, static_cast<int>(i / 4), static_cast<int>(i % 4));
        connect(button, &QPushButton::clicked, this, [this, page = info.page] { showPage(page); });
        pageButtons_[i] = button;
    }
    layout->addLayout(buttons);

    // The order of these calls is the order of the PreferencesPage values, because showPage uses
    // the enum value as the stack index. A new page goes in at the same place in both. All pages
    // exist before the first fill, which matters because fills also reach widgets of other pages,
    // such as the hardware menu.
    pages_ = new QStackedWidget(this);
    pages_->addWidget(makePasswordPage());
    pages_->addWidget(makeRefreshPage());
    pages_->addWidget(makeAdvancedPage());
    pages_->addWidget(makeMidiPage());
    pages_->addWidget(makeVideoPage());
    pages_->addWidget(makeHardwarePage());
    pages_->addWidget(makeDualViewPage());
    pages_->addWidget(makeWebServerPage());
    layout->addWidget(pages_, 1);

    auto* cmdDone = new QPushButton(QStringLiteral("Done"), this);
    cmdDone->setObjectName(QStringLiteral("cmdDone"));
    connect(cmdDone, &QPushButton::clicked, this, &QDialog::close);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cmdDone);
    layout->addLayout(bottom);

    // The size is fixed, so a page with more controls has to fit in it or the numbers here have to
    // grow.
    setFixedSize(620, 470);

    // Opening: the rate list and the mode list show the values in force, then the
    // Password page is shown.
    {
        // Setting a check state emits itemChanged, whose handler unchecks the other rows; blocked,
        // the loop sets each row itself. With no current entry every row ends unchecked and no row
        // is selected.
        const QSignalBlocker block(List1_);
        const auto entry = model_.currentRefreshRateEntry();
        for (int i = 0; i < List1_->count(); ++i)
            List1_->item(i)->setCheckState(entry && static_cast<int>(*entry) == i ? Qt::Checked : Qt::Unchecked);
        if (entry)
            List1_->setCurrentRow(static_cast<int>(*entry));
    }
    showPage(PreferencesPage::Password);
}

Options::~Options() = default;

// Also serves as a refresh: the Advanced page calls it for itself after its picture changes. It
// runs through all buttons, so the one shown before gets its plain colour back without being
// remembered.
void Options::showPage(PreferencesPage page)
{
    // hideAllPages, then the pressed button's colour and its page.
    for (std::size_t i = 0; i < pageButtons_.size(); ++i)
        setThemeColour(pageButtons_[i], kPreferencesPages[i].page == page ? kShownPageButtonColour : kPageButtonColour,
                       0xFFFFFF);
    current_ = page;
    pages_->setCurrentIndex(static_cast<int>(page));
    fillPage(page);
}

// Reads the current values from the models into the widgets of one page. It runs on each showing,
// so changes made elsewhere in the meantime appear, and text typed but not applied is replaced
// where the page has a value to show.
void Options::fillPage(PreferencesPage page)
{
    switch (page) {
    case PreferencesPage::Password: {
        // The box index is the UserMode value itself, so the entries have to be listed in the
        // order of the enum.
        const QSignalBlocker block(cmbSelectMode_);
        cmbSelectMode_->setCurrentIndex(static_cast<int>(model_.userMode()));
        break;
    }
    case PreferencesPage::DmxRefresh:
        // This page has a DMX time button of its own, which works on the chosen interface, so the
        // interface list is filled here as well as on the Hardware page.
        fillInterfaceList();
        break;
    case PreferencesPage::Advanced: {
        const int mode = model_.presetEmbedMode();
        // Qt refuses to uncheck the checked button of an exclusive group, so going from mode 0 to
        // 1 the first pass leaves button 0 marked and checking button 1 clears it.
        for (std::size_t i = 0; i < optEmbedPresets_.size(); ++i) {
            const QSignalBlocker block(optEmbedPresets_[i]);
            optEmbedPresets_[i]->setChecked(static_cast<int>(i) == mode);
        }
        showBackgroundPicture();
        break;
    }
    case PreferencesPage::Midi: {
        // The button takes the stored name only if that device is among the present entries. With
        // nothing stored, or the device gone, it keeps the text it already has.
        const std::string stored = model_.midiInputDevice();
        for (const std::string& entry : model_.midiInputEntries())
            if (!stored.empty() && entry == stored)
                cmdSelectMidi_->setText(q(entry));
        break;
    }
    case PreferencesPage::VideoPlayback:
        // The whole fill is guarded, so a failure while reading the screen or the window's place
        // becomes a message and the dialog stays open on this page.
        try {
            const VideoScreen screen = videoScreen();
            // Sliders 0 and 2 are left and width, 1 and 3 top and height. Their maximums have to
            // be set before showVideoGeometry gives the values: a new QSlider ends at 99 and would
            // cut a larger value down to that.
            for (int i : {0, 2}) {
                const QSignalBlocker block(sliders_[static_cast<std::size_t>(i)]);
                sliders_[static_cast<std::size_t>(i)]->setMaximum(horizontalSliderMaximum(screen));
            }
            for (int i : {1, 3}) {
                const QSignalBlocker block(sliders_[static_cast<std::size_t>(i)]);
                sliders_[static_cast<std::size_t>(i)]->setMaximum(verticalSliderMaximum(screen));
            }
            showVideoGeometry();
            const QSignalBlocker block(chkShowVideoPreview_);
            chkShowVideoPreview_->setChecked(parts_.ctx.settings.videoPreviewState() == 1);
        } catch (const std::exception& e) {
            parts_.ctx.prompter.message(std::string("Error Showing Video Window Position: ") + e.what());
        }
        break;
    case PreferencesPage::Hardware: {
        // Filling the list also chooses the first interface, if there is one, and shows its serial
        // number and universe on this page.
        fillInterfaceList();
        const QSignalBlocker block(chkEnableArtNet_);
        // Without hardware the box is simply unchecked, and the destination below keeps whatever
        // it shows.
        chkEnableArtNet_->setChecked(hardware_ && hardware_->artNetSetting());
        if (hardware_)
            txtArtNetDestination_->setText(q(hardware_->artNetDestination()));
        break;
    }
    case PreferencesPage::DualView: {
        const QSignalBlocker a(chkDualView_);
        const QSignalBlocker b(chkConsoleMode_);
        chkDualView_->setChecked(model_.dualView());
        chkConsoleMode_->setChecked(model_.consoleMode());
        break;
    }
    case PreferencesPage::WebServer: {
        const QSignalBlocker a(txtPortNumber_);
        const QSignalBlocker b(chkEnableWebServer_);
        // The port goes into its box first because the address below is made from the box's text.
        txtPortNumber_->setText(q(model_.portText()));
        if (model_.webServerEnabled()) {
            chkEnableWebServer_->setChecked(true);
            lblWebAdress_->setText(q(model_.webAddress(txtPortNumber_->text().toStdString())));
        } else {
            // With the server off the address line is left as it stands; switching the box by hand
            // is what rewrites it from the model's answer.
            chkEnableWebServer_->setChecked(false);
        }
        break;
    }
    }
}

// --- Password.

QWidget* Options::makePasswordPage()
{
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    v->addWidget(heading(QStringLiteral("Usermode And Password "), page));
    cmbSelectMode_ = new QComboBox(page);
    cmbSelectMode_->setObjectName(QStringLiteral("cmbSelectMode"));
    for (const std::string& entry : PreferencesModel::userModeEntries())
        cmbSelectMode_->addItem(q(entry));
    v->addWidget(cmbSelectMode_);
    // Only the operator's choice asks for the password (activated, not a fill).
    connect(cmbSelectMode_, &QComboBox::activated, this, [this](int index) {
        // The combo box already shows the new entry when this runs. If the model refuses the mode,
        // the box is put back to the mode still in force, so it doesn't show one that isn't
        // active.
        if (!model_.chooseUserMode(static_cast<UserMode>(index))) {
            const QSignalBlocker block(cmbSelectMode_);
            cmbSelectMode_->setCurrentIndex(static_cast<int>(model_.userMode()));
        }
    });
    auto* change = new QPushButton(QStringLiteral("Change Password"), page);
    change->setObjectName(QStringLiteral("cmdChangePassword"));
    connect(change, &QPushButton::clicked, this, [this] { model_.changePassword(); });
    v->addWidget(change, 0, Qt::AlignLeft);
    v->addWidget(note(QStringLiteral("In \"User Only\" mode the save option will be disabled. This will eliminate the "
                                     "possibilty for a user to save changes to the configuration or sequences. User "
                                     "mode is recomended where the programer will not be running the software."),
                      page));
    v->addStretch();
    return page;
}

// --- DMXRefresh.

QWidget* Options::makeRefreshPage()
{
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    v->addWidget(heading(QStringLiteral("DMX Refresh Rate"), page));
    List1_ = new QListWidget(page);
    List1_->setObjectName(QStringLiteral("List1"));
    for (const std::string& entry : PreferencesModel::refreshRateEntries()) {
        auto* item = new QListWidgetItem(q(entry), List1_);
        // The check boxes are only a mark for the rate; Qt draws and toggles them because the
        // items are user checkable and have a check state.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    List1_->setMaximumHeight(150);
    v->addWidget(List1_);
    // At most one entry checked.
    connect(List1_, &QListWidget::itemChanged, this, [this](QListWidgetItem* changed) {
        // Unchecking needs no follow-up, and stopping here means a row may be unchecked with no
        // other taking its place. For a newly checked row the signals are blocked while the others
        // are cleared, or each clearing would call this handler again.
        if (changed->checkState() != Qt::Checked)
            return;
        const QSignalBlocker block(List1_);
        for (int i = 0; i < List1_->count(); ++i)
            if (List1_->item(i) != changed)
                List1_->item(i)->setCheckState(Qt::Unchecked);
    });
    // The mouse events of a list arrive at its viewport, not at the list widget, so the filter has
    // to sit there.
    List1_->viewport()->installEventFilter(new ReleaseFilter(this, [this] { refreshRateReleased(); }));
    auto* timing = new QPushButton(QStringLiteral("DMX time"), page);
    timing->setObjectName(QStringLiteral("cmdSetDMXTiming2"));
    connect(timing, &QPushButton::clicked, this, &Options::openDmxTiming);
    v->addWidget(timing, 0, Qt::AlignLeft);
    v->addStretch();
    return page;
}

// Runs after the list has handled the release, through ReleaseFilter. It goes by the current row
// and not by the check marks; with no current row the model gets nullopt and decides itself what
// that means.
void Options::refreshRateReleased()
{
    const QListWidgetItem* item = List1_->currentItem();
    model_.applyRefreshRate(item ? std::optional<std::string>(item->text().toStdString()) : std::nullopt);
}

// --- Advanced.

QWidget* Options::makeAdvancedPage()
{
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    v->addWidget(heading(QStringLiteral("Enable Embeded Presets"), page));
    const char* captions[] = {"Embed Only Position Presets", "Embed ALL Presets (Advanced)"};
    // The button's index is the embed mode: button 0 stores mode 0 (positions only), button 1 mode
    // 1 (all). The captions array needs a text for each button in optEmbedPresets_.
    for (std::size_t i = 0; i < optEmbedPresets_.size(); ++i) {
        optEmbedPresets_[i] = new QRadioButton(QString::fromLatin1(captions[i]), page);
        optEmbedPresets_[i]->setObjectName(QStringLiteral("optEmbedPresets%1").arg(i));
        connect(optEmbedPresets_[i], &QRadioButton::clicked, this, [this, i] {
            model_.setPresetEmbedMode(static_cast<int>(i));
        });
        v->addWidget(optEmbedPresets_[i]);
    }
    v->addWidget(heading(QStringLiteral("Playback/Fixture/Palettes Background"), page));
    imgBackground_ = new QLabel(page);
    imgBackground_->setObjectName(QStringLiteral("imgBackground"));
    imgBackground_->setFixedSize(240, 135);
    imgBackground_->setFrameShape(QFrame::Box);
    imgBackground_->setAlignment(Qt::AlignCenter);
    imgBackground_->setCursor(Qt::PointingHandCursor);
    imgBackground_->setToolTip(
        QStringLiteral("Click Here to Change Background picture For Playback, Fixturelayout, and Palettes Windows"));
    // A QLabel has no clicked signal, so the release filter makes the picture act as a button. If
    // the model reports no change the page is left alone; otherwise showing it again redraws the
    // picture.
    imgBackground_->installEventFilter(new ReleaseFilter(this, [this] {
        if (model_.chooseBackgroundPicture())
            showPage(PreferencesPage::Advanced);
    }));
    v->addWidget(imgBackground_);
    auto* reset = new QPushButton(QStringLiteral("Reset To Default Background"), page);
    reset->setObjectName(QStringLiteral("cmdResetToDefault"));
    connect(reset, &QPushButton::clicked, this, [this] {
        model_.resetBackground();
        showPage(PreferencesPage::Advanced);
    });
    v->addWidget(reset, 0, Qt::AlignLeft);
    v->addStretch();
    return page;
}

// An empty path and a file that can't be loaded both leave the pixmap null, and both end in the
// drawn placeholder, so the label is never blank.
void Options::showBackgroundPicture()
{
    const std::filesystem::path picture = model_.backgroundShown();
    QPixmap pixmap;
    if (!picture.empty())
        pixmap.load(q(picture.string()));
    if (pixmap.isNull()) {
        // The default skin: a plain dark backdrop.
        pixmap = QPixmap(imgBackground_->size());
        pixmap.fill(QColor(40, 40, 48));
        // The painter lives only to the end of this block. It has to be finished with the pixmap
        // before the pixmap is scaled below.
        QPainter painter(&pixmap);
        painter.setPen(QColor(200, 200, 210));
        painter.drawText(pixmap.rect(), Qt::AlignCenter | Qt::TextWordWrap,
                         QStringLiteral("Default background\nClick to choose a picture"));
    }
    // The picture is stretched to the 240 by 135 label without keeping its proportions, so the
    // preview of a square picture looks wide.
    imgBackground_->setPixmap(pixmap.scaled(imgBackground_->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// --- MIDI Settings.

QWidget* Options::makeMidiPage()
{
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    v->addWidget(heading(QStringLiteral("MIDI Input Settings"), page));
    cmdSelectMidi_ = new QPushButton(QStringLiteral("Midi In Device List"), page);
    cmdSelectMidi_->setObjectName(QStringLiteral("cmdSelectMidi"));
    midiMenu_ = new QMenu(cmdSelectMidi_);
    cmdSelectMidi_->setMenu(midiMenu_);
    // The menu is built anew at each opening from what the model lists then. Clearing it first
    // keeps entries from piling up. Each action holds its own copy of the name, because the list
    // it came from is gone when the action is chosen.
    connect(midiMenu_, &QMenu::aboutToShow, this, [this] {
        midiMenu_->clear();
        for (const std::string& entry : model_.midiInputEntries())
            midiMenu_->addAction(q(entry), this, [this, entry] {
                model_.chooseMidiInputDevice(entry);
                cmdSelectMidi_->setText(q(entry));
            });
    });
    v->addWidget(cmdSelectMidi_, 0, Qt::AlignLeft);
    v->addStretch();
    return page;
}

// --- Video Playback.

QWidget* Options::makeVideoPage()
{
    // Positions and sizes have two views here: sliders in twips, which is what the video part
    // takes, and boxes in pixels for typing. Index 0 to 3 means left, top, width and height in the
    // sliders, the boxes and the arrays of names alike, so the order must stay the same
    // throughout.
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    auto* pick = new QPushButton(QStringLiteral("Pick Screen To Output"), page);
    pick->setObjectName(QStringLiteral("cmdPickScreen"));
    connect(pick, &QPushButton::clicked, this, [this] {
        // Picking a screen may move the output, so the sliders and boxes are read again from the
        // video part afterwards.
        if (parts_.video) {
            parts_.video->clkVideoOptions_Click();
            showVideoGeometry();
        }
    });
    v->addWidget(pick, 0, Qt::AlignLeft);
    auto* grid = new QGridLayout;
    const char* captions[] = {"Left/Right", "Up/Down", "Output Width", "Output Heigth"};
    const char* sliderNames[] = {"sldrHPosition", "sldrVposition", "sldrHSize", "sldrVSize"};
    const char* boxNames[] = {"txtLeft", "txtTop", "txtWidth", "txtHeight"};
    for (std::size_t i = 0; i < 4; ++i) {
        grid->addWidget(new QLabel(QString::fromLatin1(captions[i]), page), static_cast<int>(i), 0);
        sliders_[i] = new QSlider(Qt::Horizontal, page);
        sliders_[i]->setObjectName(QString::fromLatin1(sliderNames[i]));
        grid->addWidget(sliders_[i], static_cast<int>(i), 1);
        // While it moves and when it is released (the operator's own moves only).
        connect(sliders_[i], &QSlider::sliderMoved, this, [this] { applyVideoGeometry(); });
        // None of the three signals comes from setValue, so showVideoGeometry can set the sliders
        // without moving the video window.
        connect(sliders_[i], &QSlider::sliderReleased, this, [this] { applyVideoGeometry(); });
        // Covers arrow keys, the wheel and clicks beside the handle. QSlider emits actionTriggered
        // before value() has taken the new position, so applying at once would use the old value;
        // the zero timer waits until it is in place.
        connect(sliders_[i], &QSlider::actionTriggered, this,
                [this] { QTimer::singleShot(0, this, [this] { applyVideoGeometry(); }); });
        videoBoxes_[i] = new QLineEdit(page);
        videoBoxes_[i]->setObjectName(QString::fromLatin1(boxNames[i]));
        videoBoxes_[i]->setMaxLength(4);
        videoBoxes_[i]->setFixedWidth(60);
        grid->addWidget(videoBoxes_[i], static_cast<int>(i), 2);
        // The typed pixels become a slider value in twips, and the slider then carries it:
        // applyVideoGeometry reads the sliders and not the boxes. Setting the slider alone would
        // change nothing on the screen, hence the explicit call.
        connect(videoBoxes_[i], &QLineEdit::returnPressed, this, [this, i] {
            const auto value = sliderValueFromBox(static_cast<VideoBox>(i), videoBoxes_[i]->text().toStdString(),
                                                  videoScreen());
            if (!value)
                return; // not a number, or off the screen: ignored
            const QSignalBlocker block(sliders_[i]);
            sliders_[i]->setValue(*value);
            applyVideoGeometry();
        });
    }
    v->addLayout(grid);
    chkShowVideoPreview_ = new QCheckBox(QStringLiteral("Show Video Preview Window"), page);
    chkShowVideoPreview_->setObjectName(QStringLiteral("chkShowVideoPreview"));
    connect(chkShowVideoPreview_, &QCheckBox::clicked, this, [this](bool on) {
        // The setting is stored first and also without a video part; only showing the window needs
        // one.
        parts_.ctx.settings.setVideoPreviewState(on ? 1 : 0);
        if (parts_.video)
            parts_.video->showPreviewWindow();
    });
    v->addWidget(chkShowVideoPreview_);
    v->addStretch();
    return page;
}

// Without a video part the answer is a default VideoScreen, so callers get a value either way.
VideoScreen Options::videoScreen() const
{
    if (!parts_.video)
        return {};
    return {parts_.video->screenWidthPixels(), parts_.video->screenHeightPixels(), parts_.video->twipsPerPixelX(),
            parts_.video->twipsPerPixelY()};
}

// From the video part to the controls: the geometry in twips to the sliders, the same converted to
// pixels to the boxes. It stores nothing, unlike applyVideoGeometry, which goes the other way.
void Options::showVideoGeometry()
{
    if (!parts_.video)
        return;
    const VideoGeometry twips = parts_.video->geometry();
    const int32_t values[] = {twips.left, twips.top, twips.width, twips.height};
    for (std::size_t i = 0; i < 4; ++i) {
        const QSignalBlocker block(sliders_[i]);
        sliders_[i]->setValue(values[i]);
    }
    const VideoGeometry px = toPixels(twips, videoScreen());
    const int32_t pixels[] = {px.left, px.top, px.width, px.height};
    for (std::size_t i = 0; i < 4; ++i)
        videoBoxes_[i]->setText(QString::number(pixels[i]));
}

void Options::applyVideoGeometry()
{
    if (!parts_.video)
        return;
    // All four values are sent together, so moving one slider also sends the other three as they
    // stand. The sliders therefore have to be filled from the video part before the first move,
    // which showing the page does.
    parts_.video->setGeometry({clampTwips(sliders_[0]->value()), clampTwips(sliders_[1]->value()),
                               clampTwips(sliders_[2]->value()), clampTwips(sliders_[3]->value())});
    // The boxes are written from the geometry read back, not from the sliders, so they show what
    // the video part holds after the change.
    const VideoGeometry px = toPixels(parts_.video->geometry(), videoScreen());
    const int32_t pixels[] = {px.left, px.top, px.width, px.height};
    for (std::size_t i = 0; i < 4; ++i)
        videoBoxes_[i]->setText(QString::number(pixels[i]));
    // Saved at every change, also during a drag; there is no later step that would store it.
    parts_.video->savePosition();
}

// --- Hardware.

QWidget* Options::makeHardwarePage()
{
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    v->addWidget(heading(QStringLiteral("Hardware"), page));
    auto* row = new QHBoxLayout;
    auto* detect = new QPushButton(QStringLiteral("Detect DMX"), page);
    detect->setObjectName(QStringLiteral("cmdReDetectHardware"));
    cmdHardwareList_ = new QPushButton(QStringLiteral("DMX Hardware List"), page);
    cmdHardwareList_->setObjectName(QStringLiteral("cmdHardwareList"));
    hardwareMenu_ = new QMenu(cmdHardwareList_);
    cmdHardwareList_->setMenu(hardwareMenu_);
    // Opening the drop-down reads the interfaces again. fillInterfaceList recognises this caller
    // by sender() and leaves the chosen interface as it is.
    connect(hardwareMenu_, &QMenu::aboutToShow, this, &Options::fillInterfaceList);
    auto* timing = new QPushButton(QStringLiteral("DMX time"), page);
    timing->setObjectName(QStringLiteral("cmdSetDMXTiming"));
    connect(timing, &QPushButton::clicked, this, &Options::openDmxTiming);
    row->addWidget(detect);
    row->addWidget(cmdHardwareList_);
    row->addWidget(timing);
    row->addStretch();
    v->addLayout(row);

    auto* form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("Serial Number"), page), 0, 0);
    txtSerialNumber_ = new QLineEdit(page);
    txtSerialNumber_->setObjectName(QStringLiteral("txtSerialNumber"));
    txtSerialNumber_->setReadOnly(true);
    form->addWidget(txtSerialNumber_, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("Assigned Universe"), page), 1, 0);
    auto* universeRow = new QHBoxLayout;
    txtUniverse_ = new QLineEdit(page);
    txtUniverse_->setObjectName(QStringLiteral("txtUniverse"));
    txtUniverse_->setFixedWidth(60);
    auto* up = new QToolButton(page);
    up->setObjectName(QStringLiteral("UdUniverseUp"));
    up->setArrowType(Qt::UpArrow);
    auto* down = new QToolButton(page);
    down->setObjectName(QStringLiteral("UdUniverseDown"));
    down->setArrowType(Qt::DownArrow);
    universeRow->addWidget(txtUniverse_);
    universeRow->addWidget(up);
    universeRow->addWidget(down);
    universeRow->addStretch();
    form->addLayout(universeRow, 1, 1);
    v->addLayout(form);
    cmdApply_ = new QPushButton(QStringLiteral("Apply Universe Number"), page);
    cmdApply_->setObjectName(QStringLiteral("cmdApply"));
    cmdApply_->setMinimumSize(220, 30);
    setThemeColour(cmdApply_, kPageButtonColour, 0xFFFFFF);
    v->addWidget(cmdApply_, 0, Qt::AlignLeft);

    // Steps the number within 1 to 99: at 99 up stays 99, at 1 down stays 1. An empty box or text
    // that isn't a number becomes 1 in both directions. setText doesn't emit textEdited, so the
    // pending colour has to be set here as well as in the handler for typing.
    const auto step = [this](int by) {
        bool ok = false;
        const int now = txtUniverse_->text().trimmed().toInt(&ok);
        txtUniverse_->setText(QString::number(std::clamp(ok ? now + by : 1, 1, 99)));
        setThemeColour(cmdApply_, kApplyPendingColour, 0xFFFFFF);
    };
    // The lambda is copied into each handler, since the local one is gone once the page is made.
    connect(up, &QToolButton::clicked, this, [step] { step(1); });
    connect(down, &QToolButton::clicked, this, [step] { step(-1); });
    connect(txtUniverse_, &QLineEdit::textEdited, this,
            [this] { setThemeColour(cmdApply_, kApplyPendingColour, 0xFFFFFF); });

    // Applies in two halves. The begin checks the typed text and may ask for a wait; the finish
    // runs from the timer, so the window stays alive in between. The button shows the pending
    // colour from the first edit until a finish succeeds.
    connect(cmdApply_, &QPushButton::clicked, this, [this] {
        if (!hardware_)
            return;
        const auto start = hardware_->beginApplyUniverse(txtUniverse_->text().toStdString());
        // A message doesn't by itself stop the work: it is shown, and then proceed alone decides
        // whether to go on.
        if (start.message)
            parts_.ctx.prompter.message(*start.message);
        if (!start.proceed)
            return;
        // Disabled until the finish, so a second press can't begin another apply while this one
        // waits.
        cmdApply_->setEnabled(false);
        // The wait applies only if the begin asked for it; otherwise the finish runs at the next
        // turn of the event loop. With the dialog as context, the finish is dropped if the dialog
        // is destroyed meanwhile.
        QTimer::singleShot(start.waitFirst ? HardwarePageModel::kApplyWaitMs : 0, this, [this] {
            // Enabled again before the result is looked at, so an error leaves the button usable.
            // The early return also keeps the pending colour, as the number has not been applied.
            cmdApply_->setEnabled(true);
            if (const auto error = hardware_->finishApplyUniverse()) {
                parts_.ctx.prompter.message(*error);
                return;
            }
            // The Art-Net mark, the list and the shown interface are read again from the model
            // after the apply, so the page shows the state that resulted and not what was typed.
            const QSignalBlocker block(chkEnableArtNet_);
            chkEnableArtNet_->setChecked(hardware_->artNetSetting());
            fillInterfaceList();
            showChosenInterface();
            setThemeColour(cmdApply_, kPageButtonColour, 0xFFFFFF);
        });
    });
    connect(detect, &QPushButton::clicked, this, [this, detect] {
        if (!hardware_)
            return;
        // If the begin fails nothing has been started, so the button stays enabled and no finish
        // follows.
        if (const auto error = hardware_->beginDetect()) {
            parts_.ctx.prompter.message(*error);
            return;
        }
        detect->setEnabled(false);
        // Waits for a fixed time without blocking the window, then collects the result. The list
        // isn't filled here; the drop-down asks for it again when it next opens.
        QTimer::singleShot(HardwarePageModel::kDetectWaitMs, this, [this, detect] {
            detect->setEnabled(true);
            if (const auto error = hardware_->finishDetect())
                parts_.ctx.prompter.message(*error);
        });
    });

    chkEnableArtNet_ = new QCheckBox(QStringLiteral("Enable Artnet Output"), page);
    chkEnableArtNet_->setObjectName(QStringLiteral("chkEnableArtNet"));
    connect(chkEnableArtNet_, &QCheckBox::clicked, this, [this](bool on) {
        if (!hardware_)
            return;
        // An empty text means there is nothing to tell the operator.
        if (const std::string text = hardware_->setArtNetEnabled(on); !text.empty())
            parts_.ctx.prompter.message(text);
    });
    v->addWidget(chkEnableArtNet_);
    auto* destinationRow = new QHBoxLayout;
    destinationRow->addWidget(new QLabel(QStringLiteral("Art-Net Destination"), page));
    txtArtNetDestination_ = new QLineEdit(page);
    txtArtNetDestination_->setObjectName(QStringLiteral("txtArtNetDestination"));
    txtArtNetDestination_->setToolTip(QStringLiteral("IPv4 address the Art-Net packets go to; press Enter to use it"));
    // Only Enter hands the address to the model; text left without it is replaced at the next
    // showing of the page. When the model refuses, the box goes back to the destination still in
    // use.
    connect(txtArtNetDestination_, &QLineEdit::returnPressed, this, [this] {
        if (!hardware_)
            return;
        if (const auto refusal = hardware_->setArtNetDestination(txtArtNetDestination_->text().toStdString())) {
            parts_.ctx.prompter.message(*refusal);
            txtArtNetDestination_->setText(q(hardware_->artNetDestination()));
        }
    });
    destinationRow->addWidget(txtArtNetDestination_);
    v->addLayout(destinationRow);
    v->addStretch();
    return page;
}

// Rebuilds the hardware menu. Called when a page is shown, when the drop-down opens and after a
// universe was applied. The menu is cleared before the null test, so without hardware it is empty.
void Options::fillInterfaceList()
{
    hardwareMenu_->clear();
    if (!hardware_)
        return;
    const std::vector<std::string> serials = hardware_->interfaceList();
    // Positions count from 1 in the model, so the first entry, i = 0, is chosen as 1, and 0 is
    // left to mean none chosen, as showChosenInterface tests. The action can use hardware_ without
    // a test because it is only added when there is one.
    for (std::size_t i = 0; i < serials.size(); ++i)
        hardwareMenu_->addAction(q(serials[i]), this, [this, i] {
            hardware_->chooseInterface(static_cast<int32_t>(i) + 1);
            showChosenInterface();
        });
    // Showing the page (not opening the drop-down) chooses the first interface.
    if (sender() != hardwareMenu_ && !serials.empty()) {
        // Skipped for the drop-down: choosing the first interface there would throw away the
        // operator's choice each time the menu opened.
        hardware_->showPage();
        showChosenInterface();
    }
}

// With no interface chosen the button and both boxes keep their texts. Writing the universe here
// doesn't mark it as pending, because setText doesn't emit textEdited.
void Options::showChosenInterface()
{
    if (!hardware_ || hardware_->selectedInterfacePosition() == 0)
        return;
    cmdHardwareList_->setText(q(hardware_->serialNumberText()));
    txtSerialNumber_->setText(q(hardware_->serialNumberText()));
    txtUniverse_->setText(q(hardware_->universeText()));
}

// Shared by the DMX time buttons of the refresh and the hardware page. It opens no window itself:
// it either tells the operator why there is no target or raises dmxTimingAsked with the interface
// and its position for a listener to act on.
void Options::openDmxTiming()
{
    if (!hardware_) {
        parts_.ctx.prompter.message(std::string(HardwarePageModel::kNoHardwarePrefix) + "no DMX devices.");
        return;
    }
    const auto target = hardware_->dmxTimeTarget();
    if (target.message) {
        parts_.ctx.prompter.message(*target.message);
        return;
    }
    dmxTimingAsked.raise(target.interface, target.position);
}

// --- Dual View.

QWidget* Options::makeDualViewPage()
{
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    chkDualView_ = new QCheckBox(QStringLiteral("Enable Dual Monitor View"), page);
    chkDualView_->setObjectName(QStringLiteral("chkDualView"));
    // Stored at once on each click. fillPage sets both boxes of this page with setChecked, which
    // doesn't emit clicked.
    connect(chkDualView_, &QCheckBox::clicked, this, [this](bool on) { model_.setDualView(on); });
    v->addWidget(chkDualView_);
    v->addWidget(note(QStringLiteral("This Option allows the Playback Screen to be displayed on a second Screen, if it "
                                     "is available on your current PC."),
                      page));
    v->addWidget(note(QStringLiteral("Both Monitors should be the same resolution for best results."), page));
    chkConsoleMode_ = new QCheckBox(QStringLiteral("Console Mode (full screen desk)"), page);
    chkConsoleMode_->setObjectName(QStringLiteral("chkConsoleMode"));
    chkConsoleMode_->setToolTip(QStringLiteral("Will Have to reboot to take effect. This may change Windows settings for "
                                               "your entire computer, Expert Use Only!"));
    connect(chkConsoleMode_, &QCheckBox::clicked, this, [this](bool on) { model_.setConsoleMode(on); });
    v->addWidget(chkConsoleMode_);
    v->addStretch();
    return page;
}

// --- Web Server.

QWidget* Options::makeWebServerPage()
{
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    v->addWidget(heading(QStringLiteral("Smart Phone/ IPhone / IPad Remote"), page));
    chkEnableWebServer_ = new QCheckBox(QStringLiteral("Enable Web Server"), page);
    chkEnableWebServer_->setObjectName(QStringLiteral("chkEnableWebServer"));
    // clicked: every toggle by the operator, mouse or keyboard, so the mark and the
    // setting never disagree; a fill does not emit it.
    connect(chkEnableWebServer_, &QCheckBox::clicked, this, [this](bool on) {
        // The model gets the typed port with the new state and answers with the texts to show, so
        // the box may end up with a different port from the one typed. The two line edits are made
        // further down; that is fine, as this runs only on a click, after the page is complete.
        const auto view = model_.toggleWebServer(on, txtPortNumber_->text().toStdString());
        const QSignalBlocker block(txtPortNumber_);
        txtPortNumber_->setText(q(view.portText));
        lblWebAdress_->setText(q(view.address));
    });
    v->addWidget(chkEnableWebServer_);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Port Number"), page));
    txtPortNumber_ = new QLineEdit(page);
    txtPortNumber_->setObjectName(QStringLiteral("txtPortNumber"));
    txtPortNumber_->setFixedWidth(80);
    // Each edit by the operator reaches the model at once, but the address line doesn't follow the
    // typing: it is written when the server is switched or the page is shown with the server on.
    connect(txtPortNumber_, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_.portTextChanged(text.toStdString()); });
    row->addWidget(txtPortNumber_);
    row->addStretch();
    v->addLayout(row);
    v->addWidget(note(QStringLiteral("Enable the WebServer then enter the address below into your web browser. If you "
                                     "cannot connect enter a different port number and try again."),
                      page));
    // A read-only line edit and not a label, so the address can be selected and copied.
    lblWebAdress_ = new QLineEdit(page);
    lblWebAdress_->setObjectName(QStringLiteral("lblWebAdress"));
    lblWebAdress_->setReadOnly(true);
    v->addWidget(lblWebAdress_);
    v->addStretch();
    return page;
}

} // namespace brillor
