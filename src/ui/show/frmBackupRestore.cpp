/*
 * Offers two buttons and passes the choice on as a mode text, "Backup" or "Restore", to the
 * function given at construction. The buttons are built from a small table and centred as a dialog
 * on the primary screen. A click calls that function first and closes the dialog after it returns.
 */
#include "ui/show/frmBackupRestore.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace brillor {

frmBackupRestore::frmBackupRestore(std::function<void(const QString&)> openDrive, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmBackupRestore"));
    setWindowTitle(QStringLiteral("Backup and Restore"));
    setFixedSize(340, 190);
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("Back the loaded show up to a drive, or restore a show backed up before."),
                            this);
    text->setWordWrap(true);
    layout->addWidget(text);
    const std::pair<const char*, const char*> buttons[] = {{"Backup Current Show", "cmdBackup"},
                                                           {"Restore Show", "cmdRestore"}};
    for (const auto& [caption, name] : buttons) {
        auto* button = new QPushButton(QString::fromLatin1(caption), this);
        button->setObjectName(QString::fromLatin1(name));
        button->setMinimumHeight(40);
        // The mode follows from the object name, and a name other than cmdBackup means "Restore";
        // a further row in the table would need its own case.
        const QString mode = QString::fromLatin1(name) == QStringLiteral("cmdBackup") ? QStringLiteral("Backup")
                                                                                        : QStringLiteral("Restore");
        // openDrive and mode are captured by copy because the click comes after the constructor's
        // variables are gone.
        connect(button, &QPushButton::clicked, this, [this, openDrive, mode] {
            // With an empty function the button still closes the dialog.
            if (openDrive)
                openDrive(mode);
            close();
        });
        layout->addWidget(button);
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

} // namespace brillor
