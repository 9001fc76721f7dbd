/*
 * Lets the operator choose a drive or a show folder, then backs up or restores a show in the
 * background. Drive buttons and double clicks in the tree meet in setFolder, which keeps folder_
 * and driveRoot_ in step and, for a restore, decides whether the folder qualifies. ok starts the
 * job: a backup goes to driveRoot_, a restore reads folder_. While it runs the dialog is disabled
 * and ProgressRelay carries texts to the working window; the finishing callback reports, emits
 * workEnded and closes the dialog.
 */
#include "ui/show/frmDriveDir.h"

#include "engine/core/AppLog.h"
#include "engine/show/ShowBackup.h"
#include "engine/show/ShowContext.h"
#include "ui/show/RunInBackground.h"
#include "ui/show/WindowsColour.h"
#include "ui/show/frmWorkingDialog.h"

#include <QDir>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

#include <ctime>
#include <memory>
#include <mutex>

namespace brillor {

// Lists the mounted volumes that are valid, ready and writable, each with its root path and the
// caption for its button.
std::vector<DriveVolume> mountedDrives()
{
    std::vector<DriveVolume> drives;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady() || volume.isReadOnly())
            continue;
        const QString type = QString::fromLatin1(volume.fileSystemType());
        // These file systems are usually not drives an operator would pick, but the one mounted at
        // "/" stays, so a system running from an overlay still offers its root.
        if (type == QStringLiteral("tmpfs") || type == QStringLiteral("overlay") || type == QStringLiteral("squashfs"))
            if (volume.rootPath() != QStringLiteral("/"))
                continue;
        QString caption = volume.rootPath();
        // A volume named SHOWS at /media/usb reads "/media/usb [SHOWS]".
        if (!volume.name().isEmpty())
            caption += QStringLiteral(" [") + volume.name() + QStringLiteral("]");
        drives.push_back({volume.rootPath(), caption});
    }
    return drives;
}

namespace {
const QString kFindText = QStringLiteral("Find the BrillorBackup folder and double click on the show Name");
}

// The mode is compared as exact text; with one other than "Backup" or "Restore" the OK button has
// no caption and does nothing. The widgets must all exist before the setFolder call near the end,
// which uses them.
frmDriveDir::frmDriveDir(ShowContext& ctx, QString myMode, std::vector<DriveVolume> drives,
                         std::function<void(const std::filesystem::path&)> loadShow, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ctx_(ctx),
      myMode_(std::move(myMode)),
      drives_(std::move(drives)),
      loadShow_(std::move(loadShow))
{
    setObjectName(QStringLiteral("frmDriveDir"));
    setWindowTitle(QStringLiteral("Select Drive for Backup Files Below"));
    setFixedSize(640, 420);

    auto* layout = new QHBoxLayout(this);
    auto* column = new QVBoxLayout;
    auto* heading = new QPushButton(QStringLiteral("Select Drive"), this);
    heading->setObjectName(QStringLiteral("cmdSelectDrive"));
    heading->setEnabled(false); // heads the column; stands for no drive
    column->addWidget(heading);
    for (std::size_t i = 0; i < drives_.size(); ++i) {
        auto* button = new QPushButton(drives_[i].caption, this);
        button->setObjectName(QStringLiteral("cmdDrive%1").arg(i + 1));
        button->setToolTip(drives_[i].caption);
        button->setMinimumHeight(32);
        setThemeColour(button, kDriveColour, 0xFFFFFF);
        // The captured index counts from 0 while the object name counts from 1. It is valid for
        // both drives_ and driveButtons_, which are filled in the same order.
        connect(button, &QPushButton::clicked, this, [this, i] { pressDrive(static_cast<int>(i)); });
        column->addWidget(button);
        driveButtons_.push_back(button);
    }
    column->addStretch();
    layout->addLayout(column);

    auto* right = new QVBoxLayout;
    path_ = new QLabel(this);
    path_->setObjectName(QStringLiteral("lblPath"));
    path_->setWordWrap(true);
    right->addWidget(path_);
    fsModel_ = new QFileSystemModel(this);
    fsModel_->setFilter(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Drives);
    Dir1_ = new QTreeView(this);
    Dir1_->setObjectName(QStringLiteral("Dir1"));
    Dir1_->setModel(fsModel_);
    // Column 0 holds the folder name; size, type and date are hidden.
    for (int c = 1; c < fsModel_->columnCount(); ++c)
        Dir1_->hideColumn(c);
    Dir1_->header()->hide();
    connect(Dir1_, &QTreeView::doubleClicked, this,
            [this](const QModelIndex& index) { setFolder(fsModel_->filePath(index)); });
    right->addWidget(Dir1_, 1);
    cmdOK_ = new QPushButton(this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setMinimumHeight(40);
    setThemeColour(cmdOK_, kNotReadyColour, 0);
    connect(cmdOK_, &QPushButton::clicked, this, &frmDriveDir::ok);
    right->addWidget(cmdOK_);
    layout->addLayout(right, 1);

    if (myMode_ == QStringLiteral("Restore")) {
        cmdOK_->setText(kFindText);
        setWindowTitle(kFindText);
    } else if (myMode_ == QStringLiteral("Backup")) {
        cmdOK_->setText(QStringLiteral("Backup to Selected Drive"));
        // A backup goes to a whole drive, so the tree just shows what is there and the drive
        // buttons make the choice.
        Dir1_->setEnabled(false);
    }
    // The list starts at the root of the program folder's drive.
    setFolder(QStorageInfo(QString::fromStdString(ctx_.programFolder.string())).rootPath());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QString frmDriveDir::driveRootOf(const QString& path) const
{
    // The longest drive root that holds the path; else the volume the system reports.
    QString best;
    const QString clean = QDir::cleanPath(path);
    for (const DriveVolume& d : drives_) {
        const QString root = QDir::cleanPath(d.root);
        // The added slash keeps /media/usb from claiming /media/usb2/show. With "/" and
        // "/media/usb" both listed, /media/usb/BrillorBackup matches both and the longer root
        // wins.
        if ((clean == root || clean.startsWith(root.endsWith('/') ? root : root + '/')) && root.size() > best.size())
            best = root;
    }
    return best.isEmpty() ? QStorageInfo(path).rootPath() : best;
}

void frmDriveDir::setFolder(const QString& path)
{
    folder_ = QDir::cleanPath(path);
    // Must follow every change of folder_: the backup writes to this root, and the restore test
    // below compares the folder with it.
    driveRoot_ = driveRootOf(folder_);
    path_->setText(folder_);
    const QModelIndex index = fsModel_->setRootPath(folder_);
    Dir1_->setRootIndex(index);
    // A backup needs no further test, so its button keeps the colour and caption from the
    // constructor.
    if (myMode_ != QStringLiteral("Restore"))
        return;
    ready_ = isRestorableFolder(folder_.toStdString(), driveRoot_.toStdString());
    if (ready_) {
        cmdOK_->setText(QStringLiteral("Restore: ") + QDir(folder_).dirName());
        setThemeColour(cmdOK_, kReadyColour, 0xFFFFFF);
        // Stops the operator from double clicking deeper into a show that was found. Pressing a
        // drive button runs setFolder again, which enables the tree if that root is not
        // restorable.
        Dir1_->setEnabled(false);
    } else {
        cmdOK_->setText(kFindText);
        setThemeColour(cmdOK_, kNotReadyColour, 0);
        Dir1_->setEnabled(true);
    }
}

void frmDriveDir::pressDrive(int index)
{
    if (index < 0 || index >= static_cast<int>(driveButtons_.size()))
        return;
    // A drive can be unplugged after the list was made. Testing before anything changes keeps the
    // former folder and button colours.
    if (!QDir(drives_[static_cast<std::size_t>(index)].root).exists()) {
        ctx_.prompter.message("The drive " + drives_[static_cast<std::size_t>(index)].root.toStdString() +
                              " cannot be read.");
        return;
    }
    setFolder(drives_[static_cast<std::size_t>(index)].root);
    // Recolours all the buttons, so the one chosen before loses its mark.
    for (std::size_t i = 0; i < driveButtons_.size(); ++i)
        setThemeColour(driveButtons_[i], static_cast<int>(i) == index ? kChosenDriveColour : kDriveColour,
                       static_cast<int>(i) == index ? 0 : 0xFFFFFF);
}

void frmDriveDir::ok()
{
    // The flag stays set once a job has started, since the dialog closes when the job ends.
    if (busy_)
        return;
    // The button's colour is the gate for a restore: setFolder gives it kReadyColour when the
    // folder qualifies. A backup is not held to it.
    if (myMode_ == QStringLiteral("Backup"))
        newBackUpConfiguration(driveRoot_.toStdString());
    else if (myMode_ == QStringLiteral("Restore") && cmdOK_->property("themeColour").toInt() == kReadyColour)
        restoreShow();
}

namespace {

// Progress texts from the copying thread, shown in the working window on the main thread.
// The thread leaves the latest text under the lock and posts a call by name that carries
// nothing; the window takes the text under the same lock. The window's going clears the
// target under that lock, so the thread never posts to a window that is gone.
class ProgressRelay final : public QObject {
    Q_OBJECT
public:
    struct Shared {
        std::mutex lock;
        std::string text;
        ProgressRelay* target = nullptr;
    };
    // The working window becomes the parent and deletes the relay with itself, which is when the
    // destructor clears the target.
    explicit ProgressRelay(frmWorkingDialog* working) : QObject(working), working_(working)
    {
        std::lock_guard hold(shared_->lock);
        shared_->target = this;
    }
    ~ProgressRelay() override
    {
        std::lock_guard hold(shared_->lock);
        shared_->target = nullptr;
    }
    BackupProgress progress() const
    {
        // Captures the shared block and not the relay, so the block lives as long as the job holds
        // the function. A text that comes after the window has gone is stored and not shown.
        return [shared = shared_](const std::string& text) {
            std::lock_guard hold(shared->lock);
            // Replaces a text not yet shown: if two arrive before the main thread gets round to
            // them, both queued calls show the second.
            shared->text = text;
            // Queued, so show runs on the relay's own thread and the widget is not touched from
            // the copying one. The call finds show by its name, so the two must be renamed
            // together.
            if (shared->target)
                QMetaObject::invokeMethod(shared->target, "show", Qt::QueuedConnection);
        };
    }
    Q_INVOKABLE void show()
    {
        std::string text;
        {
            // Held just for the copy, so the copying thread does not wait while the caption is
            // set.
            std::lock_guard hold(shared_->lock);
            text = shared_->text;
        }
        working_->setCaption(QString::fromStdString(text));
    }

private:
    frmWorkingDialog* working_;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

// The relay made here needs no delete, as the working window owns it.
BackupProgress progressTo(frmWorkingDialog* working) { return (new ProgressRelay(working))->progress(); }

void logSkipped(const ShowContext& ctx, const std::vector<std::string>& skipped)
{
    // Read once, so the lines of one job carry the same time.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    for (const std::string& line : skipped)
        writeAppLog(ctx.appLog(), line, local);
}

} // namespace

void frmDriveDir::newBackUpConfiguration(const std::filesystem::path& folder)
{
    // Collected before the job starts and captured by copy, so the job's function does not use
    // ctx_ while the program goes on.
    const BackupSource source = BackupSource::of(ctx_);
    // Leaves before busy_ is set, so the operator can try again in the same dialog.
    if (source.showFile.empty()) {
        ctx_.prompter.message(kNoShowToBackUp);
        return;
    }
    busy_ = true;
    setEnabled(false);
    auto* working = new frmWorkingDialog(this);
    working->show();
    const BackupProgress progress = progressTo(working);
    // The brillor:: prefix is needed because the member function of the same name hides the free
    // one that does the copying.
    runInBackground<BackupReport>(
        this, [source, folder, progress] { return brillor::newBackUpConfiguration(source, folder, progress); },
        [this, working](BackupReport& report) {
            // The working window goes before the message appears, and deleteLater keeps the object
            // alive until control is back in the event loop.
            working->close();
            working->deleteLater();
            logSkipped(ctx_, report.skipped);
            ctx_.prompter.message(report.message());
            emit workEnded(QString::fromStdString(report.message()));
            close();
        });
}

void frmDriveDir::restoreShow()
{
    busy_ = true;
    setEnabled(false);
    auto* working = new frmWorkingDialog(this);
    working->show();
    const BackupProgress progress = progressTo(working);
    // Both paths are copied here, so the job does not read the dialog's members.
    const std::filesystem::path program = ctx_.programFolder;
    const std::filesystem::path backup = folder_.toStdString();
    runInBackground<RestoreReport>(
        this, [program, backup, progress] { return brillor::restoreShow(program, backup, progress); },
        [this, working](RestoreReport& report) {
            working->close();
            working->deleteLater();
            logSkipped(ctx_, report.log);
            // An error ends the matter with its message, and no show is loaded. Otherwise a
            // warning about what was left behind comes first, then the loading.
            if (report.error) {
                ctx_.prompter.message(*report.error);
            } else {
                if (!report.leftBehind.empty())
                    ctx_.prompter.message(report.leftBehind, MessageButtons::Ok, MessageIcon::Exclamation);
                if (report.showToLoad && loadShow_)
                    loadShow_(*report.showToLoad);
            }
            // Carries the error, or else the left-behind text, so an empty string tells the
            // receiver that neither occurred.
            emit workEnded(QString::fromStdString(report.error.value_or(report.leftBehind)));
            close();
        });
}

} // namespace brillor

#include "frmDriveDir.moc"
