/*
 * Opens the settings and backup windows over the main window and keeps at most one of each. An
 * open call deletes the window it finds, makes a new one, sets it to delete itself on close and
 * returns it; the guarded pointers fall to null once a window is gone, so a later delete does
 * nothing. Control runs onward by callbacks: the backup window asks for the drive window with a
 * mode, and the drive window hands a show's path to the show manager. install ties these calls to
 * the Tools menu and the named window factories.
 */
#include "ui/show/PreferencesDialogs.h"

#include "engine/Context.h"
#include "engine/show/ShowManager.h"
#include "ui/core/FormOnTop.h"
#include "ui/core/WindowFactories.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/output/FrmDmxTiming.h"
#include "ui/show/Options.h"
#include "ui/show/ShowMenus.h"
#include "ui/show/frmBackupRestore.h"
#include "ui/show/frmDriveDir.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace brillor {

PreferencesDialogs::PreferencesDialogs(Context& ctx, PreferencesServices services, VideoWindowService& video,
                                       ShowManager& shows, frmPlayBackManager& main)
    : ctx_(ctx), services_(services), video_(video), shows_(shows), main_(main)
{
}

PreferencesDialogs::~PreferencesDialogs()
{
    // The windows are children of the main window, so they could outlive this object while their
    // callbacks still hold its address.
    delete options_.data();
    delete drive_.data();
    delete backupRestore_.data();
}

Options* PreferencesDialogs::openPreferences(std::optional<PreferencesPage> page)
{
    delete options_.data();
    options_ = new Options(OptionsParts{ctx_, services_, ctx_.dmxDevices.get(), &video_}, &main_);
    dmxTimingAsked_ = options_->dmxTimingAsked.subscribe([this](ClsMarlokDongle* chosen, int32_t position) {
        // A timing window of its own for the chosen interface.
        auto* timing = new FrmDmxTiming(chosen, &ctx_.dmxDevices->transportFactory(), position, nullptr,
                                        &ctx_.dmxDevices->dmxDongleCollection);
        // With no interface chosen the window still opens, at the given position, but formLoad is
        // not run.
        if (chosen)
            timing->formLoad();
        QMdiSubWindow* sub = main_.mdiArea()->addSubWindow(timing);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
    });
    options_->setAttribute(Qt::WA_DeleteOnClose);
    // The page is chosen before the window is shown, so it comes up there; without one it stays on
    // the page its constructor left.
    if (page)
        options_->showPage(*page);
    options_->show();
    setFormOnTop(*options_, formOnTop);
    return options_;
}

frmBackupRestore* PreferencesDialogs::openBackupRestore()
{
    delete backupRestore_.data();
    backupRestore_ = new frmBackupRestore([this](const QString& mode) { openDrive(mode); }, &main_);
    backupRestore_->setAttribute(Qt::WA_DeleteOnClose);
    backupRestore_->show();
    return backupRestore_;
}

frmDriveDir* PreferencesDialogs::openDrive(const QString& mode)
{
    delete drive_.data();
    drive_ = new frmDriveDir(ctx_, mode, mountedDrives(),
                             [this](const std::filesystem::path& show) {
                                 shows_.loadTheConfiguration(false, show.string());
                             },
                             &main_);
    drive_->setAttribute(Qt::WA_DeleteOnClose);
    drive_->show();
    return drive_;
}

void PreferencesDialogs::install(WindowFactories& windows)
{
    // The returned tokens are kept as members because an entry does nothing once its token is
    // gone.
    settingsEntry_ = fillToolsEntry(main_, "toolsSettings", [this] { openPreferences(); });
    backupEntry_ = fillToolsEntry(main_, "toolsBackUp", [this] { openBackupRestore(); });

    windows.add("preferences", [this] { return openPreferences(); });
    // Each factory copies its page, so it opens that page whenever it is called later.
    for (const PreferencesPageInfo& info : kPreferencesPages)
        windows.add(std::string("preferences:") + info.smokeName,
                    [this, page = info.page] { return openPreferences(page); });
    windows.add("backup", [this] { return openBackupRestore(); });
    windows.add("drive-backup", [this] { return openDrive(QStringLiteral("Backup")); });
    windows.add("drive-restore", [this] { return openDrive(QStringLiteral("Restore")); });
}

} // namespace brillor
