/*
 * Collects a feedback type, a message and contact details, previews the request and sends it. The
 * form object holds the state: edits go into it first, and the widgets are then set from what it
 * kept. refresh redraws the preview and decides whether sending is possible, so it follows each
 * change of the form. send starts the request, and its callback reports the result in the status
 * line and in a message box, which closes the window after a success.
 */
#include "ui/shell/frmSendFeedBack.h"

#include "engine/shell/UpdateServer.h"
#include "ui/core/SkinnedButton.h"
#include "ui/core/Twips.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace brillor {

namespace {

// A string_view need not end in a zero byte, so its length is passed along.
QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

} // namespace

frmSendFeedBack::frmSendFeedBack(HttpGet& http, std::function<std::optional<std::string>()> serverBase,
                                 QWidget* parent)
    : QWidget(parent, Qt::Window), form_(http), serverBase_(std::move(serverBase)),
      cmdFeedBackType_(new SkinnedButton(qs(feedbackTypeBeforePick), this)), txtReport_(new QLineEdit(this)),
      txtEmail_(new QLineEdit(this)), txtPhoneNumber_(new QLineEdit(this)), preview_(new QPlainTextEdit(this)),
      lblStatus_(new QLabel(this)), cmdSendFeedback_(new SkinnedButton(QStringLiteral("Send Feedback"), this))
{
    setObjectName(QStringLiteral("frmSendFeedBack"));
    setWindowTitle(QStringLiteral("Send Us Feedback"));
    resize(twipsToPixels(8460), twipsToPixels(4455));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(64, 64, 64));
    setPalette(pal);

    cmdFeedBackType_->setObjectName(QStringLiteral("cmdFeedBackType"));
    cmdFeedBackType_->setThemeColour(0x40C0);
    cmdFeedBackType_->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    std::vector<SkinnedButton::Item> items;
    for (const std::string_view type : feedbackTypes)
        items.push_back({qs(type), qs(type), {}});
    cmdFeedBackType_->setItems(std::move(items));
    // The chosen index is used directly in feedbackTypes, so the items must keep the order of that
    // list; at() throws if the index lies outside it.
    connect(cmdFeedBackType_, &SkinnedButton::itemChosen, this, [this](int index) {
        form_.pickType(feedbackTypes.at(static_cast<std::size_t>(index)));
        cmdFeedBackType_->setText(qs(form_.type()));
        refresh();
    });

    const struct {
        QLineEdit* edit;
        FeedbackForm::Box box;
        const char* name;
    } boxes[] = {{txtReport_, FeedbackForm::Box::Message, "txtReport"},
                 {txtEmail_, FeedbackForm::Box::Email, "TxtEmail"},
                 {txtPhoneNumber_, FeedbackForm::Box::Phone, "txtPhoneNumber"}};
    for (const auto& b : boxes) {
        b.edit->setObjectName(QString::fromLatin1(b.name));
        b.edit->setText(qs(form_.text(b.box)));
        b.edit->setStyleSheet(QStringLiteral("background: #808080;"));
        b.edit->installEventFilter(this);
        // The widget and box are captured by value because the table they come from is gone when
        // the constructor returns. textEdited reports only the user's edits, so the setText call
        // inside the handler does not start it again.
        connect(b.edit, &QLineEdit::textEdited, this, [this, edit = b.edit, box = b.box](const QString& text) {
            if (!form_.setText(box, text.toStdString())) {
                // Past the bound: the keystroke is refused.
                const int cursor = edit->cursorPosition();
                edit->setText(qs(form_.text(box)));
                // The cursor is read before setText, which moves it to the end, and is then held
                // within the shorter text: with 200 characters kept and a 201st typed at the end,
                // 201 becomes 200.
                edit->setCursorPosition(std::min<int>(cursor, static_cast<int>(edit->text().size())));
                lblStatus_->setText(QStringLiteral("The message is limited to %1 characters.").arg(feedbackMessageLimit));
            }
            // With a server set, refresh leaves the status line alone, so the notice about the
            // limit stays; without one it is replaced by the text about the missing server.
            refresh();
        });
    }
    txtReport_->setFont(QFont(QStringLiteral("Arial"), 9));
    txtReport_->setMinimumHeight(twipsToPixels(2625) / 2);
    txtReport_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Only the two short contact fields are centred; the message keeps its text at the top left.
    for (QLineEdit* e : {txtEmail_, txtPhoneNumber_}) {
        e->setAlignment(Qt::AlignCenter);
        e->setFont(QFont(QStringLiteral("Arial"), 10));
    }
    preview_->setObjectName(QStringLiteral("txtPreview"));
    preview_->setReadOnly(true);
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    lblStatus_->setStyleSheet(QStringLiteral("color: white;"));
    lblStatus_->setWordWrap(true);
    cmdSendFeedback_->setObjectName(QStringLiteral("cmdSendFeedback"));
    cmdSendFeedback_->setThemeColour(0x8000);
    cmdSendFeedback_->setFont(QFont(QStringLiteral("Arial"), 14));
    connect(cmdSendFeedback_, &QPushButton::clicked, this, [this] { send(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cmdFeedBackType_);
    layout->addWidget(txtReport_, 1);
    layout->addWidget(txtEmail_);
    layout->addWidget(txtPhoneNumber_);
    layout->addWidget(preview_, 1);
    layout->addWidget(lblStatus_);
    layout->addWidget(cmdSendFeedback_);
    refresh();
}

// Phone leaves the switch for the final return, so there is a field to return on every path.
QLineEdit* frmSendFeedBack::box(FeedbackForm::Box b) const
{
    switch (b) {
    case FeedbackForm::Box::Message:
        return txtReport_;
    case FeedbackForm::Box::Email:
        return txtEmail_;
    case FeedbackForm::Box::Phone:
        break;
    }
    return txtPhoneNumber_;
}

bool frmSendFeedBack::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        for (const auto b : {FeedbackForm::Box::Message, FeedbackForm::Box::Email, FeedbackForm::Box::Phone}) {
            if (watched == box(b)) {
                // The form handles the click first and may change the text, which is then copied
                // into the field. The press is not consumed here, so the field still gets it and
                // places its cursor.
                form_.click(b);
                box(b)->setText(qs(form_.text(b)));
                refresh();
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmSendFeedBack::refresh()
{
    // The server is asked for at each refresh, so a changed setting shows the next time anything
    // is edited. The early return below keeps the button disabled while there is none.
    const std::optional<std::string> base = serverBase_();
    if (!base) {
        preview_->setPlainText(QStringLiteral("Sends nothing: no server.\n") + qs(form_.value()));
        lblStatus_->setText(qs(noUpdateServerText));
        cmdSendFeedback_->setEnabled(false);
        return;
    }
    // The address shown is the one the click sends, built by the same function.
    preview_->setPlainText(qs(form_.requestUrl(*base)) + QStringLiteral("\n\n") + qs(form_.value()));
    // Off while a request is under way, so a second click cannot start another; the callback's
    // refresh turns it on again once the form is no longer sending.
    cmdSendFeedback_->setEnabled(!form_.sending());
}

void frmSendFeedBack::send()
{
    const bool started = form_.send(serverBase_(), [this](const FeedbackForm::Result& result) {
        // refresh comes first because without a server it writes the status line itself, and the
        // result's text has to be the one that stays. After a success the line is emptied and the
        // text appears only in the box.
        refresh();
        lblStatus_->setText(result.sent ? QString() : qs(result.text));
        showMessage(qs(result.text), result.sent);
    });
    // When the form declines to start, the status line and the button stay as they were.
    if (started) {
        lblStatus_->setText(QStringLiteral("Sending\u2026"));
        refresh();
    }
}

void frmSendFeedBack::showMessage(const QString& text, bool closeAfter)
{
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Send Us Feedback"), text, QMessageBox::Ok,
                                this);
    box->setObjectName(QStringLiteral("feedbackMessage"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // finished comes however the box is dismissed, so after a success the window closes only once
    // the operator has dealt with the message; after a failure it stays open with the text still
    // in its fields.
    if (closeAfter)
        connect(box, &QMessageBox::finished, this, [this] { close(); });
    message_ = box;
    box->open();
}

} // namespace brillor
