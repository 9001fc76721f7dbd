#pragma once
// The About window: title, version and copyright, and a Close button.

#include "engine/show/ProgramVersion.h"

#include <QDialog>

namespace brillor {

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    AboutDialog(const QString& title, const ProgramVersion& version, const QString& copyright,
                QWidget* parent = nullptr);
};

} // namespace brillor
