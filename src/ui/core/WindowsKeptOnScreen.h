#pragma once
// Every window of the program that places itself (its own stored or computed position)
// opens inside the screen's work area: installed on the application, it keeps each such
// window on screen as it is shown.

#include <QObject>

namespace brillor {

class WindowsKeptOnScreen : public QObject {
    Q_OBJECT
public:
    explicit WindowsKeptOnScreen(QObject* parent = nullptr);
    ~WindowsKeptOnScreen() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace brillor
