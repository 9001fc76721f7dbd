/*
 * Shows a keypad model's text and feeds the model from two sides, clicks on the on-screen buttons
 * and keys from the keyboard. Either way the model's text is then copied back into the read-only
 * field, so the model decides what stands there. Focus is kept on the Enter button, where an event
 * filter looks at keys before the button can act on them. open binds the target before the window
 * appears; an accepted Enter empties the field and hides the window.
 */
#include "ui/shell/frmKeyPad.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace brillor {

frmKeyPad::frmKeyPad(Prompter& prompter, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), model_(prompter), text_(new QLineEdit(this)),
      back_(new QPushButton(QStringLiteral("Back"), this)), clear_(new QPushButton(QStringLiteral("Clear"), this)),
      enter_(new QPushButton(QStringLiteral("Enter"), this))
{
    setObjectName(QStringLiteral("frmKeyPad"));
    setWindowTitle(QStringLiteral("Enter Time"));
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(64, 64, 64));
    setPalette(grey);

    text_->setObjectName(QStringLiteral("txtValue"));
    text_->setReadOnly(true);
    text_->setFocusPolicy(Qt::NoFocus);
    text_->setAlignment(Qt::AlignRight);
    text_->setStyleSheet(QStringLiteral("QLineEdit { background: black; color: white; }"));
    QFont big = text_->font();
    big.setPointSize(14);
    text_->setFont(big);
    // What a test or the window sets goes through the keypad's rules too.
    connect(text_, &QLineEdit::textChanged, this, [this](const QString& t) {
        model_.setText(t.toStdString());
        // Setting the kept text raises this signal again; the next pass hands the model its own
        // text and the exchange ends once that comes back unchanged.
        const QString kept = QString::fromStdString(model_.text());
        if (kept != t)
            text_->setText(kept);
    });

    auto* grid = new QGridLayout(this);
    grid->addWidget(text_, 0, 0, 1, 3);
    // The index is not the digit: 0 to 8 carry 1 to 9, 9 carries 0 and 10 the point, and the model
    // is given the index. In the grid below, index 0 lands in row 3 - 0 = 3, column 0, and index 8
    // in row 3 - 2 = 1, column 2.
    for (int i = 0; i < 11; ++i) {
        const QString caption = i < 9 ? QString::number(i + 1) : i == 9 ? QStringLiteral("0") : QStringLiteral(".");
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QStringLiteral("cmdButton(%1)").arg(i));
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, i] {
            model_.cmdButton_Click(i);
            text_->setText(QString::fromStdString(model_.text()));
            enter_->setFocus();
        });
        buttons_[static_cast<std::size_t>(i)] = b;
    }
    // A telephone pad: 7 8 9 / 4 5 6 / 1 2 3 / . 0 Back / Clear Enter.
    for (int i = 0; i < 9; ++i)
        grid->addWidget(buttons_[static_cast<std::size_t>(i)], 3 - i / 3, i % 3);
    grid->addWidget(buttons_[10], 4, 0);
    grid->addWidget(buttons_[9], 4, 1);
    back_->setObjectName(QStringLiteral("cmdBackSpace"));
    back_->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(back_, 4, 2);
    clear_->setObjectName(QStringLiteral("cmdClear"));
    clear_->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(clear_, 5, 0);
    enter_->setObjectName(QStringLiteral("cmdEnter"));
    grid->addWidget(enter_, 5, 1, 1, 2);
    connect(back_, &QPushButton::clicked, this, [this] {
        model_.cmdBackSpace_Click();
        text_->setText(QString::fromStdString(model_.text()));
        enter_->setFocus();
    });
    connect(clear_, &QPushButton::clicked, this, [this] {
        model_.cmdClear_Click();
        text_->setText(QString::fromStdString(model_.text()));
        enter_->setFocus();
    });
    connect(enter_, &QPushButton::clicked, this, [this] { cmdEnter_Click(); });
    enter_->installEventFilter(this);
}

void frmKeyPad::open(const std::string& textBoxName, int32_t theTxtIndex, std::function<void(double)> write,
                     QPoint topLeft)
{
    model_.open(textBoxName, theTxtIndex, std::move(write));
    move(topLeft);
    show();
    raise();
    activateWindow();
    enter_->setFocus();
}

void frmKeyPad::cmdEnter_Click()
{
    // A refusal leaves the text and the window as they are for another try. Otherwise clearing the
    // field empties the model's text too, since the change signal passes the empty text on.
    if (!model_.cmdEnter_Click())
        return;
    text_->clear();
    hide();
}

// Each key goes to the keypad before the control with the focus sees it.
bool frmKeyPad::key(QKeyEvent* event)
{
    int code = 0;
    const int k = event->key();
    // Digits count only from the numeric block, told by the keypad modifier: its 7 becomes 96 + 7
    // = 103, while a 7 from the top row leaves the code at 0.
    if ((event->modifiers() & Qt::KeypadModifier) && k >= Qt::Key_0 && k <= Qt::Key_9)
        code = 96 + (k - Qt::Key_0);
    else if ((event->modifiers() & Qt::KeypadModifier) && (k == Qt::Key_Period || k == Qt::Key_Comma))
        code = 110;
    else if (k == Qt::Key_Return || k == Qt::Key_Enter)
        code = 13;
    else if (k == Qt::Key_Backspace)
        code = 8;
    else if (k == Qt::Key_Delete)
        code = 46;
    enter_->setFocus();
    // A key without a code that has no effect in the model returns false and goes on to Qt's usual
    // handling. A key that has a code is swallowed even when the model does nothing with it, so it
    // cannot work the focused Enter button as well.
    switch (model_.keyDown(code)) {
    case KeyPad::Key::None: return code == 0 ? false : true;
    case KeyPad::Key::Typed: text_->setText(QString::fromStdString(model_.text())); return true;
    case KeyPad::Key::Enter: cmdEnter_Click(); return true;
    }
    return false;
}

bool frmKeyPad::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && key(static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

void frmKeyPad::keyPressEvent(QKeyEvent* event)
{
    if (!key(event))
        QWidget::keyPressEvent(event);
}

} // namespace brillor
