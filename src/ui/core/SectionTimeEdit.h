#pragma once
// A time picker that works as the operator knows it from the desk's other pickers: a click
// selects the hour, minute or AM/PM field under the pointer, so typed digits replace that
// field and go on to the next one. A plain QTimeEdit places a bare cursor there, and a full
// field refuses every digit typed into it. With an AM/PM field, typing A or P sets it from
// any field ("08:45 PM" typed whole gives 20:45), the M after it is taken as part of it and
// a space goes on to it: a plain QTimeEdit leaves a typed "P" as unfinished text that
// turns into another time when the field is left.

#include <QTimeEdit>

namespace brillor {

class SectionTimeEdit : public QTimeEdit {
public:
    explicit SectionTimeEdit(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace brillor
