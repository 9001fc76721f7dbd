/*
 * Builds the fixture profile editor window and keeps its widgets in step with LightEditorModel.
 * Controls sit at fixed twip positions; a user action goes to the model or to one of its parts
 * (range editor, library, lifecycle, test output), and a refresh method then copies the resulting
 * state back to the widgets. Refreshes run often, so most texts are compared before being written,
 * which spares the cursor. Keys, clicks and focus changes on the edit boxes arrive through
 * eventFilter, and a timer drives the test output. The editors of the opened grid row float over
 * the area and follow rowTop_.
 */
#include "ui/editor/Light_Editor.h"

#include "engine/core/DdlImport.h"
#include "engine/editor/FixtureKinds.h"
#include "engine/editor/NumericKeyFilter.h"
#include "engine/programmer/ToolWindowMenu.h"
#include "engine/core/StoredPath.h"
#include "ui/core/ProgramIcon.h"
#include "ui/core/SkinnedButton.h"
#include "ui/core/Twips.h"
#include "ui/core/WindowsKeyEvent.h"
#include "ui/show/WindowsColour.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

namespace brillor {

namespace {

using Box = LightEditorModel::AngleBox;

QString q(const std::string& s) { return QString::fromStdString(s); }

void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

QLabel* label(QWidget* parent, const char* text, int left, int top, int width = 1400, int height = 285)
{
    auto* l = new QLabel(QString::fromLatin1(text), parent);
    l->setStyleSheet(QStringLiteral("color: white;"));
    place(l, left, top, width, height);
    return l;
}

// Gives the "#rrggbb" text that a style sheet accepts.
QString colourName(int32_t windowsColour) { return fromWindowsColour(windowsColour).name(); }

// Returns a null pixmap for an empty path and for a file that cannot be read as a picture; the
// callers test isNull to pick a fallback or to refuse the file.
QPixmap pictureOf(const std::filesystem::path& file)
{
    QPixmap picture;
    if (!file.empty())
        picture.load(QString::fromStdString(file.string()));
    return picture;
}

} // namespace

Light_Editor::Light_Editor(ShowContext& ctx, QWidget* parent) : QMainWindow(parent), ctx_(ctx), model_(ctx)
{
    setObjectName(QStringLiteral("Light_Editor"));
    setWindowTitle(QStringLiteral("Fixture Editor"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    if (parent)
        setWindowIcon(parent->windowIcon());
    // The model is loaded before the widgets exist because build reads from it: buildLibrary lists
    // its manufacturers and buildMenus asks for the menu visibility. The refresh comes last, since
    // it writes to widgets that build creates.
    model_.windowLoaded();
    build();
    refresh();
}

Light_Editor::~Light_Editor()
{
    // Once this body ends, the hideEvent override can no longer be reached, so a window destroyed
    // while still shown has to clear the flag here.
    if (isVisible())
        ctx_.editorProfile.windowShown = false;
}

// Creates the widgets and their connections once. Most are plain children of the area without a
// layout, so their positions are absolute and a later sibling is stacked above an earlier one
// unless raise or lower changes that.
void Light_Editor::build()
{
    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("editorArea"));
    area->setAutoFillBackground(true);
    QPalette pal = area->palette();
    pal.setColor(QPalette::Window, fromWindowsColour(0x303030));
    area->setPalette(pal);
    setCentralWidget(area);
    // The window takes the size of its area (and the menu bar): the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    label(area, "Channels used:", 600, 315);
    count_ = new QLineEdit(area);
    count_->setObjectName(QStringLiteral("txtFields_0"));
    place(count_, 2085, 315, 780, 285);
    label(area, "Fixture Name:", 600, 615);
    name_ = new QLineEdit(area);
    name_->setObjectName(QStringLiteral("txtFields_1"));
    name_->setStyleSheet(QStringLiteral("background: #E0E0E0; color: black;"));
    place(name_, 2085, 615, 2565, 285);
    for (QLineEdit* box : {count_, name_}) {
        QFont f = box->font();
        f.setBold(true);
        box->setFont(f);
        box->installEventFilter(this);
    }
    // textEdited reports the user's typing but not setText, so the texts that refresh writes do
    // not come back here as edits.
    connect(count_, &QLineEdit::textEdited, this, [this](const QString& t) {
        model_.channelCountChanged(t.toStdString());
        refresh();
    });
    connect(name_, &QLineEdit::textEdited, this, [this](const QString& t) { model_.nameChanged(t.toStdString()); });

    grid_ = new QTableWidget(area);
    grid_->setObjectName(QStringLiteral("LoadLightGrid"));
    grid_->setColumnCount(2);
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    // The two columns take 1800 + 2500 = 4300 of the grid's 4575 twips, which leaves 275 for the
    // frame and the scroll bar.
    grid_->setColumnWidth(0, twipsToPixels(1800));
    grid_->setColumnWidth(1, twipsToPixels(2500));
    grid_->verticalHeader()->setDefaultSectionSize(twipsToPixels(300));
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    place(grid_, 180, 1845, 4575, 7320);
    connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int) { LoadLightGrid_Click(row); });
    // The row editors are siblings of the grid, placed at the position the row had when it was
    // opened. Scrolling moves the row but not them, so they are hidden instead of being left
    // beside a different row.
    connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        model_.hideRowEditors();
        refresh();
    });
    // For a scroll area Qt gives this position in viewport coordinates, hence the mapping through
    // the viewport and not through the grid. The menu needs an opened channel, as its copy and
    // paste commands take no row from the mouse position.
    connect(grid_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (model_.currentRow() >= 0)
            propertyMenu_->popup(grid_->viewport()->mapToGlobal(at));
    });

    // Gets no position here: placeRowEditors sets its whole geometry from the opened row and the
    // width of the second column.
    roles_ = new QToolButton(area);
    roles_->setObjectName(QStringLiteral("Combo1"));
    roles_->setPopupMode(QToolButton::InstantPopup);
    roles_->setStyleSheet(QStringLiteral("background: white; color: black; font: bold 8.25pt \"Arial\";"));
    auto* roleMenu = new QMenu(roles_);
    roleMenu->setObjectName(QStringLiteral("Combo1Menu"));
    for (const char* role : LightEditorModel::roleVocabulary())
        roleMenu->addAction(QString::fromLatin1(role));
    roles_->setMenu(roleMenu);
    // The action's text is what identifies the role to the model. The refresh comes before the
    // focus change, because it is what makes the custom name box visible when the model asks for
    // it.
    connect(roleMenu, &QMenu::triggered, this, [this](QAction* a) {
        model_.pickRole(a->text().toStdString());
        refresh();
        if (model_.customNameVisible)
            customName_->setFocus();
    });

    customName_ = new QLineEdit(area);
    customName_->setObjectName(QStringLiteral("txtChannelProperty"));
    customName_->setStyleSheet(QStringLiteral("color: #808080;"));
    place(customName_, 5880, 3120, 2160, 300);
    customName_->installEventFilter(this);

    buildRangeEditor(area);
    buildTypeFields(area);
    buildLibrary(area);
    buildTestPanel(area);
    buildMenus();
}

void Light_Editor::buildLibrary(QWidget* area)
{
    auto* panel = new QFrame(area);
    panel->setObjectName(QStringLiteral("libraryPanel"));
    panel->setStyleSheet(QStringLiteral("background: black;"));
    place(panel, 9840, 120, 4215, 9135);
    // Sends the backdrop behind every sibling in the area, including those made earlier, so it
    // cannot cover them.
    panel->lower();

    manufacturer_ = new QToolButton(area);
    manufacturer_->setObjectName(QStringLiteral("cmdSelectManufacturer"));
    manufacturer_->setPopupMode(QToolButton::InstantPopup);
    manufacturer_->setToolTip(QString::fromLatin1(FixtureLibrary::kButtonTip));
    manufacturer_->setStyleSheet(QStringLiteral("background: #C0C0C0; color: black; font: bold 12pt \"Arial\";"));
    place(manufacturer_, 9960, 240, 3975, 1335);
    auto* makers = new QMenu(manufacturer_);
    makers->setObjectName(QStringLiteral("cmdSelectManufacturerMenu"));
    // The menu is filled once, when the window is built. refreshLibrary later updates the button's
    // caption and logo but not these entries.
    for (const std::string& name : model_.library().manufacturers())
        makers->addAction(q(name));
    manufacturer_->setMenu(makers);
    connect(makers, &QMenu::triggered, this, [this](QAction* a) { pickManufacturer(a->text()); });

    files_ = new QListWidget(area);
    files_->setObjectName(QStringLiteral("fileFixture"));
    files_->setStyleSheet(QStringLiteral("QListWidget { background: #404040; color: white; font: bold 12pt \"Arial\"; }"));
    place(files_, 9960, 1680, 3975, 6585);
    // itemClicked comes from the mouse, not from setCurrentRow, so a selection restored by
    // refreshLibrary does not open a file again.
    connect(files_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { fileFixture_Click(files_->row(item)); });

    loadIt_ = new SkinnedButton(QString::fromLatin1(FixtureLibrary::kLoadCaption), area);
    loadIt_->setObjectName(QStringLiteral("cmdLoadIT"));
    loadIt_->setToolTip(QString::fromLatin1(FixtureLibrary::kLoadTip));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(11.25);
    f.setBold(true);
    loadIt_->setFont(f);
    place(loadIt_, 9960, 8400, 3975, 735);
    connect(loadIt_, &QPushButton::clicked, this, [this] { cmdLoadIT_Click(); });
}

void Light_Editor::buildTestPanel(QWidget* area)
{
    auto* panel = new QFrame(area);
    panel->setObjectName(QStringLiteral("testPanel"));
    panel->setStyleSheet(QStringLiteral("background: black; border-radius: 6px;"));
    // Created before the controls that stand on it, so the stacking order leaves them visible.
    place(panel, 225, 945, 3975, 555);

    testProfile_ = new SkinnedButton(QStringLiteral("Test Fixture Profile"), area);
    testProfile_->setObjectName(QStringLiteral("cmdTestProfile"));
    place(testProfile_, 360, 1035, 1695, 405);
    connect(testProfile_, &QPushButton::clicked, this, [this] { cmdTestProfile_Click(); });
    QLabel* on = label(area, "On Start Channel", 2070, 1125, 1395, 285);
    QFont small = on->font();
    small.setPointSizeF(7.5);
    on->setFont(small);

    startChannel_ = new QLineEdit(area);
    startChannel_->setObjectName(QStringLiteral("txtStartChannel"));
    startChannel_->setFrame(false);
    startChannel_->setAlignment(Qt::AlignCenter);
    startChannel_->setStyleSheet(QStringLiteral("font: bold 12pt \"Arial\";"));
    place(startChannel_, 3465, 1080, 600, 285);
    startChannel_->installEventFilter(this);

    testValue_ = new QLineEdit(area);
    testValue_->setObjectName(QStringLiteral("txtEnterDmxValue"));
    testValue_->setFrame(false);
    testValue_->setAlignment(Qt::AlignCenter);
    testValue_->setToolTip(QStringLiteral("DMX test Value Out. Enter a Direct DMX test Valeu Here."));
    // No padding: three digits fill the narrow box.
    testValue_->setStyleSheet(
        QStringLiteral("background: #404040; color: white; font: bold 11.25pt \"Arial\"; padding: 0px;"));
    testValue_->setTextMargins(0, 0, 0, 0);
    // The left edge, 5490, stays fixed; the top is replaced by placeRowEditors at each refresh.
    place(testValue_, 5490, 1665, 465, 255);
    testValue_->installEventFilter(this);

    // The tick steps the level once per call; the timer is never stopped while the window
    // is loaded.
    output_ = new QTimer(this);
    output_->setObjectName(QStringLiteral("tmrOutput"));
    // Qt's default coarse timer may stray by about 5 percent of the interval. The precise type
    // keeps to milliseconds, which matters here because the level moves by one step per tick.
    output_->setTimerType(Qt::PreciseTimer);
    output_->setInterval(ProfileTestOutput::kTickMs);
    connect(output_, &QTimer::timeout, this, [this] { tmrOutput_Timer(); });
    // Runs from the start, whether or not a test is on. The tick goes to the model's test output
    // each time, and the model decides what it means.
    output_->start();
}

// Creates the controls that edit the value ranges of the opened channel. They are made with top 0
// because placeRowEditors supplies the vertical position; the left edges given here are kept, so a
// horizontal change belongs here and a vertical one there.
void Light_Editor::buildRangeEditor(QWidget* area)
{
    auto box = [&](const char* name, int left, int width, int height) {
        auto* b = new QLineEdit(area);
        b->setObjectName(QString::fromLatin1(name));
        place(b, left, 0, width, height);
        b->installEventFilter(this);
        return b;
    };
    from_ = box("from_1", 4755, 600, 285);
    too_ = box("too_1", 6030, 600, 285);
    from_->setAlignment(Qt::AlignCenter);
    too_->setAlignment(Qt::AlignCenter);
    values_ = box("values_1", 7155, 1875, 345);
    toLabel_ = label(area, "TO", 5565, 0, 400);
    equalsLabel_ = label(area, "=", 6765, 0, 300);
    connect(from_, &QLineEdit::textEdited, this, [this](const QString& t) {
        model_.ranges().fromChanged(t.toStdString());
    });
    connect(too_, &QLineEdit::textEdited, this, [this](const QString& t) { model_.ranges().tooChanged(t.toStdString()); });
    // Unlike the two number boxes, this one refreshes after each edit, so changes the model makes
    // to colours, preview or text show while the user types.
    connect(values_, &QLineEdit::textEdited, this, [this](const QString& t) {
        model_.ranges().textChanged(t.toStdString());
        refreshRanges();
    });

    kinds_ = new QListWidget(area);
    kinds_->setObjectName(QStringLiteral("List1_1"));
    // Sorting puts the entries in the order bitmap, color, text, whatever order they are added in.
    // The click handler therefore compares the item's text and does not rely on row numbers.
    kinds_->setSortingEnabled(true);
    kinds_->addItems({QStringLiteral("color"), QStringLiteral("text"), QStringLiteral("bitmap")});
    place(kinds_, 8325, 0, 900, 1000);
    connect(kinds_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        RangeEditor& r = model_.ranges();
        const QString kind = item->text();
        if (kind == QLatin1String("color")) {
            r.pickColour(ctx_.prompter.chooseColour({}, 0xFFFFFF)); // the dialog starts on white
        } else if (kind == QLatin1String("bitmap")) {
            // Picture choice starts in the Images folder, resolved against the program folder.
            const std::filesystem::path images = resolveStoredPath(ctx_.programFolder, "Images");
            r.pickBitmap(ctx_.prompter.openFile("Set Bitmap", images.string(),
                                                {"Pictures (*.bmp *.ico)", "All Files (*.*)"}));
        } else {
            r.pickText();
        }
        refreshRanges();
    });

    auto button = [&](const char* name, const char* caption, int left, int width) {
        auto* b = new QPushButton(QString::fromLatin1(caption), area);
        b->setObjectName(QString::fromLatin1(name));
        place(b, left, 0, width, 360);
        return b;
    };
    // These buttons share top 0 here and are later split into two lines: the previous and next
    // buttons with the index box, then Delete and Insert below them.
    prev_ = button("Prevprop", "Previous Atrribute", 4770, 1770);
    next_ = button("Nextprop", "Next Atrribute", 7230, 1770);
    delete_ = button("delButton", "Delete", 6030, 960);
    insert_ = button("insertButton", "Insert", 7020, 960);
    index_ = box("Propindextext", 6645, 435, 345);
    index_->setReadOnly(true);
    index_->setAlignment(Qt::AlignCenter);
    index_->setStyleSheet(QStringLiteral("background: black; color: white; font-weight: bold;"));
    // The four buttons follow one pattern: change the range editor's state, then redraw from it.
    // The handlers hold no position of their own, so the index shown comes from the model.
    connect(prev_, &QPushButton::clicked, this, [this] {
        model_.ranges().stepBack();
        refreshRanges();
    });
    connect(next_, &QPushButton::clicked, this, [this] {
        model_.ranges().stepForward();
        refreshRanges();
    });
    connect(delete_, &QPushButton::clicked, this, [this] {
        model_.ranges().remove();
        refreshRanges();
    });
    connect(insert_, &QPushButton::clicked, this, [this] {
        model_.ranges().insert();
        refreshRanges();
    });

    // The frame is made before the picture and so lies under it. It spans 9150 to 9795 and the
    // picture 9180 to 9750, which leaves a border of 30 twips on the left and 45 on the right.
    previewFrame_ = new QFrame(area);
    previewFrame_->setObjectName(QStringLiteral("Shape2"));
    previewFrame_->setFrameShape(QFrame::Box);
    place(previewFrame_, 9150, 0, 645, 645);
    preview_ = new QLabel(area);
    preview_->setObjectName(QStringLiteral("Image2"));
    preview_->setScaledContents(true);
    place(preview_, 9180, 0, 570, 570);

    // Owned by the window and opened by the grid's context menu handler, which reads this pointer
    // when it runs and can therefore be connected before the menu exists.
    propertyMenu_ = new QMenu(QStringLiteral("Edit Property Menu"), this);
    propertyMenu_->setObjectName(QStringLiteral("clkeditPropertyMenu"));
    QAction* copy = propertyMenu_->addAction(QStringLiteral("Copy Current Channels Properties"));
    copy->setObjectName(QStringLiteral("clkCopyChannelProperties"));
    connect(copy, &QAction::triggered, this, [this] { copyChannel(); });
    QAction* paste = propertyMenu_->addAction(QStringLiteral("Paste Channel Properies in Memory"));
    paste->setObjectName(QStringLiteral("clkPasteChannelProperties"));
    connect(paste, &QAction::triggered, this, [this] { pasteChannel(); });
}

void Light_Editor::buildTypeFields(QWidget* area)
{
    label(area, "Fixture Type:", 6195, 240, 1300);
    fixtureType_ = new QToolButton(area);
    fixtureType_->setObjectName(QStringLiteral("comboFixtureType"));
    fixtureType_->setPopupMode(QToolButton::InstantPopup);
    fixtureType_->setStyleSheet(QStringLiteral("background: white; color: black; font: bold 8.25pt \"Arial\";"));
    place(fixtureType_, 7560, 240, 2085, 300);
    auto* kindMenu = new QMenu(fixtureType_);
    kindMenu->setObjectName(QStringLiteral("comboFixtureTypeMenu"));
    // The names come from the shared list of kinds, and the chosen text is passed back to the
    // model unchanged as the key, so a translated or edited caption would no longer match.
    for (const FixtureKind& kind : fixtureKinds())
        kindMenu->addAction(QString::fromLatin1(kind.name));
    fixtureType_->setMenu(kindMenu);
    connect(kindMenu, &QMenu::triggered, this, [this](QAction* a) { pickKind(a->text()); });

    // Makes one line of caption, box and unit. The three tops, 600, 915 and 1230, are 315 apart,
    // which is the height of a box, so the lines touch without overlapping.
    auto angle = [&](const char* name, const char* caption, int top) {
        label(area, caption, 6195, top, 1400, 315);
        auto* b = new QLineEdit(area);
        b->setObjectName(QString::fromLatin1(name));
        b->setStyleSheet(QStringLiteral("background: white; color: black; font: 8.25pt \"Arial\";"));
        place(b, 7605, top, 645, 315);
        b->installEventFilter(this);
        label(area, "Degrees", 8300, top, 900, 315);
        return b;
    };
    beam_ = angle("txtBeamAngle", "Beam Angle:", 600);
    pan_ = angle("txtPanRange", "Pan Range:", 915);
    tilt_ = angle("txtTiltRange", "Tilt Range:", 1230);

    icon_ = new QLabel(area);
    icon_->setObjectName(QStringLiteral("Image1"));
    icon_->setScaledContents(true);
    icon_->setCursor(Qt::PointingHandCursor);
    place(icon_, 4770, 300, 1065, 1125);
    // A QLabel has no clicked signal, so the event filter turns a mouse release on the picture
    // into the icon command.
    icon_->installEventFilter(this);
}

// Builds the File menu and the commands that stand directly on the bar. The object names are more
// than labels: refreshMenus looks up "File" and three of the bar commands by name, so renaming one
// here without changing it there would leave its visibility unmanaged.
void Light_Editor::buildMenus()
{
    QMenuBar* bar = menuBar();
    // Returns the action so that a caller can hide it in the same statement.
    auto item = [this](QMenu* menu, const char* name, const char* caption, auto slot) {
        QAction* a = menu->addAction(QString::fromLatin1(caption));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    QMenu* file = bar->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("File"));
    item(file, "Save_Fixture", "Save Fixture", [this] { Save_Fixture_Click(); });
    item(file, "Edit_Fixture", "Edit Fixture", [this] { Edit_Fixture_Click(); });
    // The DDL import entries and "Load Current Fixture" belong to the menu but no command
    // shows them.
    item(file, "importDDLClick", "Import DDL Profile", [this] { importDDLClick_Click(); })->setVisible(false);
    // Runs the two commands in sequence: the import first, then the load, which works on what the
    // import left in the model.
    item(file, "clkImportandLoadDDL", "Import DDL and Load Fixture", [this] {
        importDDLClick_Click();
        Load_Fixture_Click();
    })->setVisible(false);
    item(file, "loadnewfixture", "Load New Fixture", [this] { loadNewFixture_Click(); });
    item(file, "Load_Fixture", "Load Current Fixture", [this] { Load_Fixture_Click(); })->setVisible(false);
    item(file, "New_fixture", "Create New Fixture Profile", [this] { New_fixture_Click(); });
    item(file, "changeicon", "Change Icon", [this] { changeicon_Click(); });
    item(file, "Close_Editor", "Close Editor", [this] { Close_Editor_Click(); });

    auto top = [this, bar](const char* name, const char* caption, auto slot) {
        QAction* a = bar->addAction(QString::fromLatin1(caption));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    // The spacers are empty entries between the commands.
    auto spacer = [bar](const char* name) {
        QAction* a = bar->addAction(QString());
        a->setObjectName(QString::fromLatin1(name));
        // Disabled, so the gap does not react to the mouse or the keyboard.
        a->setEnabled(false);
    };
    spacer("spacer");
    top("clkLoadNewFixture", "Load/Patch New Fixture", [this] { loadNewFixture_Click(); });
    spacer("spacer1");
    top("clkCreateNewFixtureProfile", "Create New Fixture Profile", [this] { clkCreateNewFixtureProfile_Click(); });
    spacer("spacer3");
    top("clkSaveFixtureToFile", "Save Profile to FILE", [this] { Save_Fixture_Click(); });
    spacer("SPACER2");
    top("upadteprofileclick", "Update Loaded Fixture Profile", [this] { upadteprofileclick_Click(); });
    // Must come after the actions are created and named, since a lookup by name finds nothing
    // before that.
    refreshMenus();
}

void Light_Editor::refreshMenus()
{
    const EditorMenus& m = model_.lifecycle().menus();
    if (QMenu* file = findChild<QMenu*>(QStringLiteral("File")))
        file->menuAction()->setVisible(m.file);
    const auto show = [this](const char* name, bool visible) {
        if (QAction* a = findChild<QAction*>(QString::fromLatin1(name)))
            a->setVisible(visible);
    };
    show("clkCreateNewFixtureProfile", m.createNewProfile);
    show("clkLoadNewFixture", m.loadPatchNew);
    show("clkSaveFixtureToFile", m.saveToFile);
}

void Light_Editor::refreshLibrary()
{
    const FixtureLibrary& lib = model_.library();
    manufacturer_->setText(q(lib.caption));
    const QPixmap logo = pictureOf(lib.logo);
    // The logo fills the button's height above the caption, within its width.
    const QSize room(manufacturer_->width() - 12, manufacturer_->height() - manufacturer_->fontMetrics().height() - 12);
    // A null logo is passed through without scaling. Otherwise the picture keeps its proportions:
    // a 200 by 100 logo in a room of 250 by 50 becomes 100 by 50.
    const QPixmap fitted = logo.isNull() ? logo : logo.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    manufacturer_->setToolButtonStyle(logo.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextUnderIcon);
    manufacturer_->setIcon(logo.isNull() ? QIcon() : QIcon(fitted));
    // The icon size must follow the scaled picture, or the button would draw it at its default,
    // smaller size.
    manufacturer_->setIconSize(fitted.size());
    QStringList names;
    for (const std::string& f : lib.files())
        names << q(f);
    QStringList shown;
    for (int i = 0; i < files_->count(); ++i)
        shown << files_->item(i)->text();
    // The list is rebuilt when the names differ and otherwise left alone, because clearing it
    // drops the selection and the scroll position, and this method runs after nearly every
    // command.
    if (shown != names) {
        const QSignalBlocker block(files_);
        files_->clear();
        files_->addItems(names);
    }
    // Comes after the rebuild, which loses the current row. In Qt a row of -1 means that nothing
    // is selected. Signals are blocked so that restoring the row is not taken for a user's choice.
    if (files_->currentRow() != lib.selected) {
        const QSignalBlocker block(files_);
        files_->setCurrentRow(lib.selected);
    }
    loadIt_->setEnabled(lib.loadEnabled);
    loadIt_->setThemeColour(lib.loadColour);
}

// Called at every timer tick as well as after commands. The comparisons keep an unchanged text
// from being set again, which would send the cursor to the end of the box many times while the
// user edits.
void Light_Editor::refreshTest()
{
    ProfileTestOutput& t = model_.testOutput();
    testProfile_->setThemeColour(t.buttonColour);
    testValue_->setVisible(t.valueBoxVisible);
    // The box overlaps the area of the row editors, so it is lifted above its siblings whenever it
    // is shown.
    if (t.valueBoxVisible)
        testValue_->raise();
    if (testValue_->text() != q(t.valueBoxText))
        testValue_->setText(q(t.valueBoxText));
    if (startChannel_->text() != q(t.startText()))
        startChannel_->setText(q(t.startText()));
}

void Light_Editor::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    ctx_.editorProfile.windowShown = true;
    // Centres over the owner once; a window hidden and shown again stays where the user moved it.
    // With the owner's centre at (500, 400) and an editor of 300 by 200, whose own centre is (149,
    // 99), the window moves to (351, 301).
    if (!centred_ && parentWidget()) {
        centred_ = true;
        const QRect owner = parentWidget()->window()->frameGeometry();
        move(owner.center() - rect().center());
    }
}

void Light_Editor::hideEvent(QHideEvent* event)
{
    QMainWindow::hideEvent(event);
    ctx_.editorProfile.windowShown = false;
}

void Light_Editor::closeEvent(QCloseEvent* event)
{
    // The unload is never cancelled; its question is asked here, as the window goes.
    model_.lifecycle().unload();
    QMainWindow::closeEvent(event);
    // Listeners are told after the base class has handled the event, and not at all if the close
    // was refused.
    if (event->isAccepted())
        closed.raise();
}

// Sees the events of the watched boxes before the boxes do. Returning false, or falling through to
// the base class, lets the box handle the event as usual; returning true swallows it. On a key
// press the box still holds the text from before the key, on a release the text after it, which is
// why the two go to different model functions.
bool Light_Editor::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Moving to the count or name box ends the work on a row, so the row's editors are put away.
    if ((watched == count_ || watched == name_) && type == QEvent::FocusIn) {
        model_.hideRowEditors();
        refresh();
    } else if ((watched == from_ || watched == too_ || watched == values_) && type == QEvent::FocusIn) {
        auto* box = static_cast<QLineEdit*>(watched);
        // The selection is queued because the mouse press that gave the focus is still to be
        // handled by the box and would clear a selection made now. With the box as context object,
        // the call is dropped if the box is destroyed first.
        QMetaObject::invokeMethod(box, [box] { box->selectAll(); }, Qt::QueuedConnection);
    }
    if (watched == startChannel_ && (type == QEvent::KeyPress || type == QEvent::KeyRelease)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A held key can yield a release for each repeat. Skipping those leaves the model one
        // key-up for each real release.
        if (type == QEvent::KeyRelease && key->isAutoRepeat())
            return false;
        const std::string now = startChannel_->text().toStdString();
        // The filter may change the text before the key is applied. The event still returns false,
        // so the box then handles the key itself on the filtered text.
        const std::string after = type == QEvent::KeyPress ? filterNumericKey(now, windowsKeyCode(*key))
                                                           : model_.testOutput().startKeyUp(now, windowsKeyCode(*key));
        if (after != now) {
            const QSignalBlocker block(startChannel_);
            startChannel_->setText(q(after));
        }
        return false;
    }
    if (watched == testValue_ && type == QEvent::MouseButtonPress) {
        // The model may replace the text on a click, for instance to empty or preset it; the event
        // goes on to the box, which then places its cursor as usual.
        const std::string after = model_.testOutput().valueClicked(testValue_->text().toStdString());
        if (q(after) != testValue_->text())
            testValue_->setText(q(after));
    } else if (watched == testValue_ && type == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat()) {
            const std::string after =
                model_.testOutput().valueKeyUp(testValue_->text().toStdString(), windowsKeyCode(*key));
            if (q(after) != testValue_->text())
                testValue_->setText(q(after));
        }
        return false;
    }
    if (watched == too_ && type == QEvent::KeyRelease) {
        model_.ranges().tooKeyUp(too_->text().toStdString());
    } else if (watched == values_ && type == QEvent::MouseButtonPress) {
        // Both parts of a click are carried out on the press, in this order, and the redraw
        // follows once the model has seen both.
        model_.ranges().textMouseDown();
        model_.ranges().textClicked();
        refreshRanges();
    } else if (watched == customName_ && type == QEvent::MouseButtonPress) {
        model_.customNameClicked();
        refresh();
    } else if (watched == customName_ && type == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Uses the release, when the box already contains the typed character, so the model
        // receives the complete new text together with the key that caused it.
        model_.customNameKeyUp(customName_->text().toStdString(), windowsKeyCode(*key));
        refresh();
    } else if (watched == icon_ && type == QEvent::MouseButtonRelease) {
        changeicon_Click();
        // The release is consumed here because the icon command has already dealt with it.
        return true;
    } else if ((watched == beam_ || watched == pan_ || watched == tilt_) &&
               (type == QEvent::KeyPress || type == QEvent::KeyRelease)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (type == QEvent::KeyRelease && key->isAutoRepeat())
            return false;
        auto* line = static_cast<QLineEdit*>(watched);
        // Maps the widget to the model's name for it, so one branch serves the three angle boxes;
        // setAngleText makes the same mapping in reverse.
        const Box box = watched == beam_ ? Box::Beam : watched == pan_ ? Box::Pan : Box::Tilt;
        const std::string now = line->text().toStdString();
        const std::string& after = type == QEvent::KeyPress ? model_.angleKeyDown(box, windowsKeyCode(*key), now)
                                                            : model_.angleKeyUp(box, windowsKeyCode(*key), now);
        // Written back when the model answers with a different text, so an accepted key leaves the
        // cursor alone.
        if (after != now)
            setAngleText(box, after);
    }
    return QMainWindow::eventFilter(watched, event);
}

void Light_Editor::setAngleText(Box box, const std::string& text)
{
    QLineEdit* line = box == Box::Beam ? beam_ : box == Box::Pan ? pan_ : tilt_;
    const QSignalBlocker block(line);
    line->setText(q(text));
}

void Light_Editor::LoadLightGrid_Click(int row)
{
    // The model decides whether the row opens. rowTop_ changes only if the model now reports this
    // row as current; otherwise the editors keep their old position.
    model_.openRow(row);
    if (model_.currentRow() == row && row >= 0) {
        const QRect cell = grid_->visualRect(grid_->model()->index(row, 1));
        // The cell's rectangle is relative to the viewport, so the offsets of the grid and of its
        // viewport are added to reach area coordinates: a grid at 123, a viewport offset of 1 and
        // a cell top of 40 give 164.
        rowTop_ = grid_->y() + grid_->viewport()->y() + cell.top();
    }
    refresh();
}

// Moves the floating editors to the opened row: the range boxes level with it, the step buttons
// 400 twips lower, Delete and Insert 900 lower. Horizontal positions are read back from the
// widgets, so they remain as set when the widgets were built.
void Light_Editor::placeRowEditors()
{
    const int t = rowTop_;
    const int down = twipsToPixels(400), lower = twipsToPixels(900);
    for (QWidget* w : {static_cast<QWidget*>(from_), static_cast<QWidget*>(too_), static_cast<QWidget*>(values_),
                       static_cast<QWidget*>(kinds_), static_cast<QWidget*>(toLabel_),
                       static_cast<QWidget*>(equalsLabel_)})
        w->move(w->x(), t);
    for (QWidget* w : {static_cast<QWidget*>(prev_), static_cast<QWidget*>(next_), static_cast<QWidget*>(index_)})
        w->move(w->x(), t + down);
    delete_->move(delete_->x(), t + lower);
    insert_->move(insert_->x(), t + lower);
    preview_->move(preview_->x(), t + twipsToPixels(50));
    previewFrame_->move(previewFrame_->x(), t + twipsToPixels(25));
    // The test value box sits above the range editor of the opened row.
    testValue_->move(testValue_->x(), std::max(0, t - testValue_->height()));
    const int cellWidth = grid_->columnWidth(1);
    roles_->setGeometry(twipsToPixels(2025), t, cellWidth - twipsToPixels(100), twipsToPixels(300));
}

// Brings the whole window in line with the model and is the usual last step of a command. It can
// be called at any time after build, as it reads state from the model and keeps none, apart from
// clearing one-time focus requests.
void Light_Editor::refresh()
{
    // Setting the area's size also sizes the window, whose layout is fixed to its contents; this
    // is how a change of the model's windowWidth takes effect.
    centralWidget()->setFixedSize(twipsToPixels(model_.windowWidth), twipsToPixels(LightEditorModel::kWindowHeight));
    {
        const QSignalBlocker a(count_), b(name_);
        if (count_->text() != q(model_.channelCountText()))
            count_->setText(q(model_.channelCountText()));
        if (name_->text() != q(model_.nameText())) {
            name_->setText(q(model_.nameText()));
            name_->setCursorPosition(0); // the name's start in view
        }
        count_->setReadOnly(model_.boxesLocked);
        name_->setReadOnly(model_.boxesLocked);
    }
    // The rows have to exist before the custom name box is placed below, because its position is
    // asked from the grid's cell.
    refreshGrid();
    placeRowEditors();
    roles_->setVisible(model_.roleDropDownVisible);
    roles_->setText(q(model_.roleDropDownCaption));
    customName_->setVisible(model_.customNameVisible);
    if (model_.customNameVisible && model_.currentRow() >= 0) {
        // Takes the cell's present position and not rowTop_, so the box covers the cell exactly
        // even if the grid has moved since the row was opened.
        const QRect cell = grid_->visualRect(grid_->model()->index(model_.currentRow(), 1));
        customName_->setGeometry(grid_->x() + grid_->viewport()->x() + cell.left(),
                                 grid_->y() + grid_->viewport()->y() + cell.top(), cell.width(), customName_->height());
    }
    if (customName_->text() != q(model_.customNameText)) {
        const QSignalBlocker block(customName_);
        customName_->setText(q(model_.customNameText));
    }
    refreshRanges();
    refreshTypeFields();
    refreshMenus();
    refreshLibrary();
    refreshTest();
    if (model_.countBoxFocus) {
        // The request is cleared before the focus moves. Focusing the box sends a FocusIn to
        // eventFilter, which calls refresh again; with the flag still set, that inner call would
        // ask for the focus once more.
        model_.countBoxFocus = false;
        count_->setFocus();
    }
}

void Light_Editor::refreshGrid()
{
    const QSignalBlocker block(grid_);
    const int rows = model_.rowCount();
    if (grid_->rowCount() != rows)
        grid_->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < 2; ++c) {
            const QString text = c == 0 ? q(model_.rowLabel(r)) : q(model_.role(r));
            QTableWidgetItem* it = grid_->item(r, c);
            // Cells are created on first use and reused afterwards. A row count that shrinks lets
            // the table delete the surplus items, and rows added later start without items and are
            // filled here.
            if (!it) {
                it = new QTableWidgetItem;
                // Leaves out the editable flag, so a cell can be selected but its text changes
                // through the role menu or the custom name box.
                it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                grid_->setItem(r, c, it);
            }
            if (it->text() != text)
                it->setText(text);
        }
    }
}

// Redraws the range controls alone, for edits that touch nothing else; refresh calls it as part of
// the full update. The kind list and the preview need two conditions: the editor must be shown and
// the model must want them.
void Light_Editor::refreshRanges()
{
    RangeEditor& r = model_.ranges();
    RangeBoxes& b = r.boxes;
    const bool shown = model_.rangeEditorVisible;
    for (QWidget* w : {static_cast<QWidget*>(from_), static_cast<QWidget*>(too_), static_cast<QWidget*>(values_),
                       static_cast<QWidget*>(toLabel_), static_cast<QWidget*>(equalsLabel_),
                       static_cast<QWidget*>(prev_), static_cast<QWidget*>(next_), static_cast<QWidget*>(index_),
                       static_cast<QWidget*>(delete_), static_cast<QWidget*>(insert_)})
        w->setVisible(shown);
    kinds_->setVisible(shown && b.kindListVisible);
    kinds_->raise(); // over the buttons below the row while it is open
    preview_->setVisible(shown && b.previewVisible);
    previewFrame_->setVisible(shown && b.previewVisible);
    // Blocks the three boxes until the method returns, so that filling them is not reported as a
    // change.
    const QSignalBlocker f(from_), t(too_), v(values_);
    if (from_->text() != q(b.from))
        from_->setText(q(b.from));
    if (too_->text() != q(b.too))
        too_->setText(q(b.too));
    if (values_->text() != q(b.text))
        values_->setText(q(b.text));
    index_->setText(q(b.index));
    values_->setReadOnly(b.textLocked);
    // Both colours come from the model, so the box can show a range's colour as its own background
    // with a text colour to suit.
    values_->setStyleSheet(QStringLiteral("color: %1; background: %2;")
                               .arg(colourName(b.textColour), colourName(b.textBack)));
    if (b.previewVisible)
        preview_->setPixmap(pictureOf(b.preview));
    previewFrame_->setStyleSheet(b.frameWhite ? QStringLiteral("background: white;") : QString());
    // A focus request is honoured when the editor is on screen. The resulting FocusIn makes
    // eventFilter select the box's text, ready to be overtyped.
    if (b.focus == RangeBoxes::Focus::From && shown && isVisible())
        from_->setFocus();
    // Cleared even if it was not honoured, so an old request cannot take the focus at a later
    // redraw.
    b.focus = RangeBoxes::Focus::None;
}

void Light_Editor::refreshTypeFields()
{
    fixtureType_->setText(q(model_.fixtureTypeCaption()));
    for (Box box : {Box::Beam, Box::Pan, Box::Tilt}) {
        QLineEdit* line = box == Box::Beam ? beam_ : box == Box::Pan ? pan_ : tilt_;
        if (line->text() != q(model_.angleText(box)))
            setAngleText(box, model_.angleText(box));
    }
    QPixmap picture = pictureOf(model_.iconFile());
    // Falls back to the program's own icon when the profile has no icon file or the file cannot be
    // read.
    icon_->setPixmap(picture.isNull() ? programIcon().pixmap(64) : picture);
}

void Light_Editor::pickKind(const QString& kind)
{
    model_.pickFixtureKind(kind.toStdString());
    // The other parts of the window are not redrawn here; the type caption, the angles and the
    // icon are what this method updates.
    refreshTypeFields();
}

void Light_Editor::copyChannel() { model_.ranges().copy(); }

void Light_Editor::pasteChannel() { model_.ranges().paste(); }

// A file box closes onto the main window it belongs to, which the window manager then
// brings forward: the editor the operator works in comes back in front.
void Light_Editor::comeForward()
{
    // Raising and activating apply to an editor that is on screen; a hidden one is left as it is.
    if (!isVisible())
        return;
    raise();
    activateWindow();
}

void Light_Editor::Save_Fixture_Click()
{
    model_.saveFixture();
    comeForward();
}

void Light_Editor::Edit_Fixture_Click()
{
    model_.Edit_Fixture_Click();
    refresh();
}

void Light_Editor::New_fixture_Click()
{
    model_.New_fixture();
    refresh();
}

void Light_Editor::clkCreateNewFixtureProfile_Click()
{
    model_.clkCreateNewFixtureProfile_Click();
    refresh();
}

void Light_Editor::loadNewFixture_Click()
{
    const ProfileLoadResult result = model_.loadNewFixture();
    refresh();
    // Closing takes precedence: when the result asks for it, the method returns before the patch
    // dialog could be requested.
    if (result.closeEditor) {
        close();
        return;
    }
    comeForward();
    if (result.openPatchDialog)
        openPatchDialog.raise();
}

void Light_Editor::editfixture(const std::filesystem::path& file)
{
    model_.editfixture(file);
    refresh();
}

void Light_Editor::changeicon_Click()
{
    const std::filesystem::path folder = ctx_.programFolder / "images" / "Fixture Icons";
    std::optional<std::string> chosen =
        ctx_.prompter.openFile("Select Fixture Icon", folder.string(), {"(*.bmp)", "(*.ico)"});
    // A file that is no picture ends the command with nothing changed.
    if (chosen && pictureOf(*chosen).isNull()) {
        // The path is still remembered as the last one used in a dialog, although the icon stays
        // the same.
        ctx_.show.lastDialogPath = *chosen;
        return;
    }
    model_.changeIcon(chosen);
    refreshTypeFields();
}

void Light_Editor::importDDLClick_Click()
{
    // The namespace is spelled out because the member of the same name would otherwise hide the
    // free function that does the import.
    brillor::importDDLClick_Click(ctx_.profileWorkspace());
    refresh();
}

void Light_Editor::Load_Fixture_Click()
{
    // A count that is empty, not a number, zero or negative counts as no profile at hand, so the
    // edit command runs first. The patch dialog is requested in either case.
    if (numericBoxValue(model_.channelCountText()).value_or(0) <= 0)
        Edit_Fixture_Click();
    openPatchDialog.raise();
    ctx_.editorProfile.editing = false;
}

void Light_Editor::loadClass25IntoMe(const std::shared_ptr<ClsFixture>& type)
{
    model_.lifecycle().loadClass25IntoMe(type);
    refresh();
}

void Light_Editor::upadteprofileclick_Click()
{
    model_.lifecycle().upadteprofileclick();
    refresh();
}

void Light_Editor::pickManufacturer(const QString& name)
{
    model_.library().pickManufacturer(name.toStdString());
    refreshLibrary();
}

void Light_Editor::fileFixture_Click(int index)
{
    const std::filesystem::path file = model_.library().clickFile(index);
    // An empty path means the click gave no file to open. The refresh still follows, because the
    // click may have changed the selection or the state of the load button.
    if (!file.empty())
        model_.editfixture(file);
    refresh();
}

void Light_Editor::cmdLoadIT_Click()
{
    // Nothing selected, or the file gone: the press does nothing at all.
    const std::filesystem::path file = model_.library().fileToPatch();
    if (file.empty())
        return;
    // Raised after the check for an empty path, so a press without a file leaves an open patch
    // dialog alone, and before the load, so that dialog is told to go before the fixture data
    // changes.
    unloadPatchDialog.raise();
    const ProfileLoadResult result = model_.loadFixtureSub(file);
    refresh();
    if (result.closeEditor) {
        // Closing goes through closeEvent, so the unload step and the closed signal run here too.
        close();
        return;
    }
    if (result.openPatchDialog)
        openPatchDialog.raise();
}

void Light_Editor::cmdTestProfile_Click()
{
    model_.testOutput().toggle();
    refreshTest();
}

void Light_Editor::tmrOutput_Timer()
{
    // One step of the output, then a redraw of the test controls alone; a full refresh at this
    // rate would redo the grid and the library each time.
    model_.testOutput().tick();
    refreshTest();
}

void Light_Editor::Close_Editor_Click()
{
    // Set before close, so the flag is already false when closeEvent calls the lifecycle's unload.
    ctx_.editorProfile.editing = false;
    close();
}

} // namespace brillor
