#pragma once
// The stage window's command line box over its model: each key let go hands the box's text
// to the command line, which answers with the text to show (empty once a command ran); a
// press in the box clears it for a new command.

#include <QObject>

class QLineEdit;
class QWidget;

namespace brillor {

class FixtureCommandLine;

class CommandLineBox : public QObject {
public:
    // stage: the window the box lies in, repainted after each key; owner: whoever owns the
    // command line, with which this goes.
    CommandLineBox(QLineEdit& box, FixtureCommandLine& line, QWidget& stage, QObject& owner);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit& box_;
    FixtureCommandLine& line_;
    QWidget& stage_;
};

} // namespace brillor
