#pragma once
// A time picker that works as the operator knows it from the desk's other pickers: a click
// selects the hour, minute or AM/PM field under the pointer, so typed digits replace that
// field and go on to the next one. A plain QTimeEdit places a bare cursor there, and a full
// field refuses every digit typed into it. With an AM/PM field, typing A or P sets it from
// any field ("08:45 PM" typed whole gives 20:45), the M after it is taken as part of it and
// a space goes on to it: a plain QTimeEdit leaves a typed "P" as unfinished text that
// turns into another time when the field is left. A time typed over the whole text (after
// Ctrl+A) or from its start (after Home) fills the fields from the first one and is read
// as one time ("9:15 am", "2130"); one that is no time ("25:99") keeps the time it was
// typed over. A plain QTimeEdit takes the minutes and AM/PM of it but keeps the hour.

#include <QTimeEdit>

namespace brillor {

class SectionTimeEdit : public QTimeEdit {
public:
    explicit SectionTimeEdit(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The text is selected from its start beyond the first field (Ctrl+A), or the cursor
    // stands before it (Home): a digit typed then starts a whole time from its first field.
    bool typingFromTheStart() const;
    // A key as the fields take it, A, P and M included.
    void handleKey(QKeyEvent* event, bool plain, const QString& typed);
    // The whole time typed is done (the picker is left, clicked, or another key pressed):
    // a text that is no time gives the time back that it replaced.
    void finishWholeTime();

    bool typingWhole_ = false;
    QString typed_;
    QTime before_;
};

} // namespace brillor
