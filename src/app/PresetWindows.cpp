#include "PresetWindows.h"

#include "PalettesMenuWiring.h"
#include "SaveSequenceWindows.h"

#include "engine/Context.h"
#include "engine/buttons/ButtonPages.h"
#include "engine/palettes/AddPresetModel.h"
#include "engine/palettes/PaletteFolders.h"
#include "engine/palettes/PaletteGenerator.h"
#include "engine/palettes/PaletteProperties.h"
#include "engine/palettes/PaletteController.h"
#include "engine/palettes/PresetDataModel.h"
#include "engine/palettes/PresetMenuModel.h"
#include "engine/palettes/PresetSequenceRebuilder.h"
#include "engine/palettes/PresetWriter.h"
#include "engine/patch/StagePatchWindows.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/DeskController.h"
#include "engine/programmer/DeskWing.h"
#include "engine/programmer/ToolWindowMenu.h"
#include "engine/show/SequencePresetView.h"
#include "engine/show/clsPalettePreset.h"
#include "ui/core/WindowFactories.h"
#include "ui/mainwindow/PlaybackControlViews.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/palettes/PalettesMenu.h"
#include "ui/palettes/frmAddPreset.h"
#include "ui/palettes/PresetDataView.h"
#include "ui/palettes/frmShowPresetData.h"
#include "ui/programmer/PrefrencesMenu.h"
#include "ui/show/MainWindowShowHooks.h"
#include "ui/show/frmWorkingDialog.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>

namespace brillor {

namespace {

constexpr const char* kRegenerateQuestion =
    " Press 'Yes' to DELETE All current presets And regenrate presets from curretly loaded Fixture Profiles. To ONLY "
    "REFRESH Current Presets Press 'No' ";

} // namespace

struct PresetWindows::Parts : PaletteRegenerationPort, AddPresetWriter {
    explicit Parts(PresetWindowsParts given)
        : p(std::move(given)), dataModel(p.ctx, p.ctx.presetEvents, p.ctx.playbackOperations),
          dataView(dataModel, p.ctx.prompter, p.placementStore, p.window, p.programming)
    {
    }

    clsPalettePreset& preset() { return p.palettes.myPaletteCls(); }

    frmAddPreset* makeAddWindow()
    {
        addWindow = new frmAddPreset(addModel, p.ctx.show, p.ctx.prompter, p.ctx.programFolder, p.placementStore,
                                     &p.window);
        addWriterSeat = addWindow->writer.take(*this);
        addCreated = addWindow->presetCreated.subscribe([this](PaletteTab tab) { p.palettes.openTab(tab); });
        return addWindow;
    }

    // The smoke picture: the live view, or the first MASTER shortcut's events.
    QWidget* openPresetData()
    {
        if (frmShowPresetData* w = dataView.showLive())
            return w;
        for (std::size_t j = 1; j < p.ctx.show.masterShortcutFiles.size(); ++j) {
            const std::string& entry = p.ctx.show.masterShortcutFiles[j];
            if (entry.size() > 4) {
                if (dataModel.openFile(entry.substr(0, entry.size() - 4)))
                    return dataView.show();
                dataModel.openLive();
            }
        }
        return nullptr;
    }

    // A Regenerate writes the whole set itself: what a patch left pending would only write
    // an older one over it.
    void regenerate(const char* answer)
    {
        if (std::string_view(answer) != "2")
            p.palettes.generatedFiles().drop();
        createPalletes(preset(), p.ctx, answer, *this);
    }

    // PaletteRegenerationPort: the working window while the files are written, then the
    // palette window's Color tab.
    void showWorking(bool shown) override
    {
        if (shown) {
            working = new frmWorkingDialog(&p.window);
            working->setCaption(QStringLiteral("Working....... Please Wait"));
            working->show();
            working->repaint();
        } else {
            delete working;
        }
    }
    void openColorTab() override { p.palettes.openTab(PaletteTab::Color); }
    // AddPresetWriter: the add window's preset, written from the current look.
    std::string writePreset(const AddPresetModel::Creation& c) override
    {
        clsPalettePreset& object = preset();
        setFilenameToLoadPresets(object, c.type);
        std::string file = c.fileName;
        return makeCustomPresetFile(object, p.ctx, [this](int32_t f) { return p.stage.isSelected(f); }, file,
                                    c.request);
    }

    PresetWindowsParts p;
    AddPresetModel addModel;
    PresetDataModel dataModel;
    PresetDataView dataView;
    QPointer<frmAddPreset> addWindow;
    QPointer<frmWorkingDialog> working;
    PresetDataWindowService* previousPresetData = nullptr;
    // The add window's writer seat and its created preset's tab, while the window stands.
    Subscription addWriterSeat;
    Subscription addCreated;
    // The palettes menu's rebuilds, heard while the windows are up.
    Subscription typeFilled;
    Subscription menuFilled;
    Subscription presetSeat;
    Subscription presetEventsSeat; // the Advanced menu's count
    Subscription viewPresetData;
};

PresetWindows::PresetWindows(PresetWindowsParts parts) : p_(std::make_shared<Parts>(std::move(parts)))
{
    Parts& s = *p_;
    Context& ctx = s.p.ctx;
    // A playback that stores an event refills the list while it is shown.
    s.previousPresetData = ctx.presetEvents.presetData;
    ctx.presetEvents.presetData = &s.dataView;
    if (s.p.pages)
        s.presetSeat = s.p.pages->opens.presetView.take(s.dataView);
    // The Advanced menu's count of preset events and a playback's "Show Embedded Preset
    // Data" reach the windows while they are up; once they are gone, no events and no view.
    if (s.p.advanced)
        s.presetEventsSeat = s.p.advanced->presetEvents.take(s.dataView);
    if (s.p.views)
        s.viewPresetData = s.p.views->viewPresetData.subscribe(
            [&s](const std::string& entry) { s.dataView.showFile(withoutFileExtension(entry)); });

    PalettesMenu& menu = s.p.palettesMenu.menu();
    s.typeFilled = menu.typeFilled.subscribe([this](QMenu& sub, const std::string& type, const std::vector<std::string>& presets) {
        sub.addSeparator();
        QAction* add = sub.addAction(QStringLiteral("Add Preset on Current Palette From CURRENT Look"));
        add->setObjectName(QStringLiteral("clkAddPreset"));
        const auto count = static_cast<int32_t>(presets.size()) + 1;
        QObject::connect(add, &QAction::triggered, &sub, [this, type, count] { clkAddPreset_Click(type, count); });
        QMenu* update = sub.addMenu(QStringLiteral("Update / Save Preset USING Current Look"));
        update->setObjectName(QStringLiteral("clkPresetCurrentLook"));
        for (const std::string& name : presets) {
            QAction* a = update->addAction(QString::fromStdString(name));
            QObject::connect(a, &QAction::triggered, update,
                             [this, type, name] { clkPresetCurrentLook_Click(type, name); });
        }
    });
    s.menuFilled = menu.filled.subscribe([this](QMenu& m) {
        m.addSeparator();
        QAction* regen = m.addAction(QStringLiteral("Re-Generate Palette Files…"));
        regen->setObjectName(QStringLiteral("clkCreatePalettesFiles"));
        QObject::connect(regen, &QAction::triggered, &m, [this] { clkCreatePalettesFiles_Click(); });
        QAction* sequences =
            m.addAction(QStringLiteral("Re-Create all assigned Sequences With updated Palete Preset information"));
        sequences->setObjectName(QStringLiteral("updateSequences"));
        QObject::connect(sequences, &QAction::triggered, &m, [this] { updateSequences(); });
        QAction* list = m.addAction(QStringLiteral("Show Preset Data List"));
        list->setObjectName(QStringLiteral("clkShowPresetDataList"));
        list->setCheckable(true);
        list->setChecked(p_->dataView.isVisible());
        QObject::connect(list, &QAction::triggered, &m, [this] { clkShowPresetDataList_Click(); });
    });
    menu.rebuild();
}

PresetWindows::~PresetWindows()
{
    Parts& s = *p_;
    Context& ctx = s.p.ctx;
    if (ctx.presetEvents.presetData == &s.dataView)
        ctx.presetEvents.presetData = s.previousPresetData;
    delete s.addWindow;
}

void PresetWindows::install(WindowFactories& windows)
{
    windows.add("add-preset", [this]() -> QWidget* {
        // The Color page of the demo: its role words, "color" ticked.
        std::string type = "Color";
        int32_t buttons = 1;
        for (const PresetMenuType& t : p_->p.palettesMenu.model().types())
            if (t.type == type)
                buttons = static_cast<int32_t>(t.items.size()) + 1;
        return clkAddPreset_Click(type, buttons);
    });
    windows.add(toolwindows::kPresetData, [this]() -> QWidget* { return p_->openPresetData(); });
}

frmAddPreset* PresetWindows::clkAddPreset_Click(const std::string& type, int32_t presetButtons)
{
    Parts& s = *p_;
    // Every opening by the add command starts from a freshly built window.
    if (s.addWindow) {
        s.addWindow->close();
        delete s.addWindow;
    }
    s.p.stage.releaseAllHighlight(0);
    s.p.stage.getOutOfHighLightForPresetSave();
    s.addModel.openForAdd(type, presetButtons);
    if (s.addModel.panAndTiltMode)
        s.p.palettes.openTab(PaletteTab::Position);
    // The Faders tab sets the live levels; the noted palette stays the preset object's type.
    s.p.palettes.openTab(PaletteTab::Faders);
    setFilenameToLoadPresets(s.preset(), s.addModel.myPalleteToSave);
    frmAddPreset* w = s.makeAddWindow();
    w->show();
    w->raise();
    return w;
}

frmAddPreset* PresetWindows::clkPresetCurrentLook_Click(const std::string& type, const std::string& presetName)
{
    Parts& s = *p_;
    frmAddPreset* w = s.addWindow ? s.addWindow.data() : s.makeAddWindow();
    clsPalettePreset& object = s.preset();
    setFilenameToLoadPresets(object, type);
    std::string name = presetName;
    std::vector<std::string> channels;
    const std::string error = returnCheckBoxCollection(object, s.p.ctx, name, channels);
    if (!error.empty())
        s.p.ctx.prompter.message(error);
    s.addModel.openForUpdate(presetName, type, channels);
    w->syncFromModel();
    w->show();
    w->raise();
    return w;
}

void PresetWindows::createPalettes() { p_->regenerate("6"); }

void PresetWindows::regenerateMissingPalettes()
{
    p_->p.palettes.generatedFiles().drop();
    regeneratePalettes(p_->preset(), p_->p.ctx);
}

void PresetWindows::clkCreatePalettesFiles_Click()
{
    const MessageAnswer a =
        p_->p.ctx.prompter.message(kRegenerateQuestion, MessageButtons::YesNoCancel, MessageIcon::Question);
    p_->regenerate(a == MessageAnswer::Yes ? "6" : a == MessageAnswer::No ? "7" : "2");
}

int32_t PresetWindows::updateSequences()
{
    Parts& s = *p_;
    PresetSequenceRebuilder rebuilder(s.preset(), s.p.ctx.presetEvents, s.p.palettesMenu.services());
    const int32_t rebuilt = s.p.saveSequence.clkRefreshSequences_Click(rebuilder);
    s.p.window.syncPlaybackViews();
    return rebuilt;
}

frmShowPresetData* PresetWindows::clkShowPresetData_Click() { return p_->dataView.showLive(); }

void PresetWindows::clkShowPresetDataList_Click() { p_->dataView.toggleList(); }

frmShowPresetData* PresetWindows::clkViewPresetData_Click(const std::string& entry)
{
    return p_->dataView.showFile(withoutFileExtension(entry));
}

clsPalettePreset& PresetWindows::preset() { return p_->preset(); }
AddPresetModel& PresetWindows::addModel() { return p_->addModel; }
PresetDataModel& PresetWindows::dataModel() { return p_->dataModel; }
SequencePresetView& PresetWindows::sequenceView() { return p_->dataView; }
frmAddPreset* PresetWindows::addPresetWindow() const { return p_->addWindow; }
frmShowPresetData* PresetWindows::presetDataWindow() const { return p_->dataView.window(); }

} // namespace brillor
