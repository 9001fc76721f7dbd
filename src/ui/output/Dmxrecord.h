#pragma once
// "DMX Record": the set-up of a recording of incoming DMX (first and last channel, the
// offset the recorded channels move by) and the button that switches every USB interface
// into input mode. "Stop Recording", "Close" and closing the window hand the interfaces
// back to the frame output.

#include "engine/output/DmxInputSession.h"
#include "engine/output/DmxRecordModel.h"

#include <QElapsedTimer>
#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

namespace brillor {

class DmxDongleCollection;
class Prompter;

class Dmxrecord final : public QWidget {
    Q_OBJECT
public:
    Dmxrecord(DeskScalars& desk, int32_t channelCount, DmxDongleCollection* dongles, Prompter& prompter,
              QWidget* parent = nullptr);
    ~Dmxrecord() override;

    // Fills the window from the three values.
    void formLoad();
    // The start (0) or stop (1) box was typed into.
    void textChanged(int index, const QString& text);
    void offsetChosen(const QString& text);
    // "Start Recording" / "Stop Recording".
    void command1();
    bool recording() const { return recording_; }

    QLineEdit* startBox() const { return boxes_[0]; }
    QLineEdit* stopBox() const { return boxes_[1]; }
    QListWidget* offsetList() const { return offsets_; }
    QLabel* startWithOffsetLabel() const { return startWithOffset_; }
    QPushButton* recordButton() const { return command1_; }
    DmxInputSession& session() { return session_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void stopRecording();

    DmxRecordModel model_;
    DmxDongleCollection* dongles_;
    Prompter& prompter_;
    DmxInputSession session_;
    QLineEdit* boxes_[2] = {nullptr, nullptr};
    QListWidget* offsets_ = nullptr;
    QLabel* startWithOffset_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QTimer* settle_ = nullptr;
    QElapsedTimer clock_;
    bool recording_ = false;
};

} // namespace brillor
