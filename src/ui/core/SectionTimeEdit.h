#pragma once
// A time picker that works as the operator knows it from the desk's other pickers: a click
// selects the hour, minute or AM/PM field under the pointer, so typed digits replace that
// field and go on to the next one. A plain QTimeEdit places a bare cursor there, and a full
// field refuses every digit typed into it.

#include <QTimeEdit>

namespace brillor {

class SectionTimeEdit : public QTimeEdit {
public:
    explicit SectionTimeEdit(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace brillor
