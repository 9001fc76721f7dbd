#pragma once
// The start-up splash (frmBrillorSplash): borderless and black, centred, with the
// version, the copyright and the start-up status line. The first status text shows it.

#include "engine/show/ProgramVersion.h"
#include "engine/show/SplashService.h"

#include <QWidget>

class QLabel;

namespace brillor {

class SplashWindow : public QWidget, public SplashService {
    Q_OBJECT
public:
    SplashWindow(const ProgramVersion& version, const QString& copyright, QWidget* parent = nullptr);

    void status(const std::string& text) override;
    void closeSplash() override;

    QString statusText() const;
    QString versionText() const;

private:
    QLabel* loadlable_;
    QLabel* lblVersion_;
};

} // namespace brillor
