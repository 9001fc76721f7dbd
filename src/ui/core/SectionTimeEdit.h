#pragma once
// A time picker that works as the operator knows it from the desk's other pickers: a click
// selects the hour, minute or AM/PM field under the pointer, so typed digits replace that
// field and go on to the next one. A plain QTimeEdit places a bare cursor there, and a full
// field refuses every digit typed into it. With an AM/PM field, typing A or P sets it from
// any field ("08:45 PM" typed whole gives 20:45), the M after it is taken as part of it and
// a space goes on to it: a plain QTimeEdit leaves a typed "P" as unfinished text that
// turns into another time when the field is left.
//
// A time typed from the first field (after Ctrl+A, Home, or a click on the hour) is read as
// one whole time as it grows ("9:15 am", "2130", "0030"; see TypedClockTime): after every
// key the picker shows the time read so far, or, once the text can no longer be a time
// ("25:", "13:30 AM"), the time it was typed over. So what the picker shows is always a
// whole time, and leaving it in any way (another control, Enter, a click, closing the
// window) keeps exactly that. Backspace takes back the last character typed.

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
    // The text is selected from its start over the first field at least (Ctrl+A, a click on
    // the hour), or the cursor stands before it (Home): a digit typed then starts a whole
    // time from its first field.
    bool typingFromTheStart() const;
    // The time read from what has been typed, with its next field selected.
    void showTyped();
    // A key as the fields take it, A, P and M included.
    void handleKey(QKeyEvent* event, bool plain, const QString& typed);

    bool typingWhole_ = false;
    QString typed_;
    // The time shown when the whole time began: the fields not typed yet, and its half of
    // the day for an hour typed without A or P.
    QTime before_;
    // The time the typing shows.
    QTime typedShown_;
};

} // namespace brillor
