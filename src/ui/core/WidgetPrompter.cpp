/*
 * Puts the program's questions to the operator as modal Qt dialogs, so each call returns only once
 * the dialog has closed. Message and text boxes are built here, which lets them be kept on top;
 * files, folders, numbers and colours go through Qt's static dialogs. File and folder dialogs open
 * over the window fileDialogOwner() picks, the others over parent_. A cancelled dialog comes back
 * as an empty optional, list or string, according to the method's return type.
 */
#include "ui/core/WidgetPrompter.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QStringList>

namespace brillor {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }

// Qt separates file filters by two semicolons: "Text (*.txt)" and "All (*)" become "Text
// (*.txt);;All (*)". No filters give an empty string, which sets no restriction.
QString joinFilters(const std::vector<std::string>& filters)
{
    QStringList list;
    for (const auto& f : filters)
        list << q(f);
    return list.join(QStringLiteral(";;"));
}
} // namespace

QWidget* WidgetPrompter::fileDialogOwner() const
{
    // A file dialog opens over the window the operator is working in. Owned by the main
    // window instead, it brings the main window up with it, over a tool window such as the
    // Fixture Editor whose Save asked for it. (The static dialogs survive their owner's
    // going; the boxes made on the stack below keep the main window.)
    QWidget* active = QApplication::activeWindow();
    if (active && active->isVisible() && active->windowType() != Qt::Popup && active->windowType() != Qt::ToolTip)
        return active;
    // Reached when no window of the program is active, or the active one is hidden, a popup or a
    // tool tip.
    return parent_;
}

MessageAnswer WidgetPrompter::message(const std::string& text, MessageButtons buttons, MessageIcon icon,
                                      const std::string& title)
{
    QMessageBox box(parent_);
    // Above every window, progress boxes and tool windows kept on top included: a question
    // hidden behind them would leave the program waiting on an answer nobody sees.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.setWindowTitle(title.empty() ? QStringLiteral("Brillor") : q(title));
    box.setText(q(text));
    switch (icon) {
    case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MessageIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MessageIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MessageIcon::None: break;
    }
    switch (buttons) {
    case MessageButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MessageButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MessageButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MessageButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    case QMessageBox::Cancel: return MessageAnswer::Cancel;
    // Ok arrives here. A Yes, No and Cancel box has no Ok button, so any other result of it counts
    // as Cancel.
    default: return buttons == MessageButtons::YesNoCancel ? MessageAnswer::Cancel : MessageAnswer::Ok;
    }
}

namespace {
// An input box above every window, like the message boxes.
std::string askText(QWidget* parent, const std::string& prompt, const std::string& title, const std::string& preset,
                    QLineEdit::EchoMode echo)
{
    QInputDialog box(parent);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.setWindowTitle(title.empty() ? QStringLiteral("Brillor") : q(title));
    box.setLabelText(q(prompt));
    box.setTextEchoMode(echo);
    box.setTextValue(q(preset));
    // Cancelling and accepting an empty text both return an empty string, so a caller cannot tell
    // them apart.
    return box.exec() == QDialog::Accepted ? box.textValue().toStdString() : std::string{};
}
} // namespace

std::string WidgetPrompter::input(const std::string& prompt, const std::string& title, const std::string& preset)
{
    return askText(parent_, prompt, title, preset, QLineEdit::Normal);
}

std::string WidgetPrompter::inputPassword(const std::string& prompt, const std::string& title)
{
    // The password box starts empty and masks what is typed.
    return askText(parent_, prompt, title, {}, QLineEdit::Password);
}

std::optional<std::string> WidgetPrompter::openFile(const std::string& title, const std::string& folder,
                                                    const std::vector<std::string>& filters)
{
    const QString f = QFileDialog::getOpenFileName(fileDialogOwner(), q(title), q(folder), joinFilters(filters));
    if (f.isEmpty())
        return std::nullopt;
    return f.toStdString();
}

std::vector<std::string> WidgetPrompter::openFiles(const std::string& title, const std::string& folder,
                                                   const std::vector<std::string>& filters)
{
    std::vector<std::string> chosen;
    // A cancelled dialog returns an empty list, so the loop adds nothing.
    for (const QString& f : QFileDialog::getOpenFileNames(fileDialogOwner(), q(title), q(folder), joinFilters(filters)))
        chosen.push_back(f.toStdString());
    return chosen;
}

std::optional<std::string> WidgetPrompter::saveFile(const std::string& title, const std::string& folder,
                                                    const std::vector<std::string>& filters)
{
    // The chosen file need not exist yet; for one that does, Qt's dialog asks before it is
    // overwritten.
    const QString f = QFileDialog::getSaveFileName(fileDialogOwner(), q(title), q(folder), joinFilters(filters));
    if (f.isEmpty())
        return std::nullopt;
    return f.toStdString();
}

std::optional<std::string> WidgetPrompter::chooseFolder(const std::string& title, const std::string& folder)
{
    const QString f = QFileDialog::getExistingDirectory(fileDialogOwner(), q(title), q(folder));
    if (f.isEmpty())
        return std::nullopt;
    return f.toStdString();
}

std::optional<int32_t> WidgetPrompter::inputNumber(const std::string& prompt, const std::string& title,
                                                   int32_t start, int32_t min, int32_t max)
{
    bool ok = false;
    // ok, not the value, tells a cancelled dialog from an answer, because start is a number the
    // operator could also have chosen. The arrows step by 1.
    const int value = QInputDialog::getInt(parent_, q(title), q(prompt), start, min, max, 1, &ok);
    return ok ? std::optional<int32_t>(value) : std::nullopt;
}

std::optional<int32_t> WidgetPrompter::chooseColour(const std::string& title, int32_t current)
{
    // Red is the lowest byte of a Windows colour number: 0xFF8040 splits into red 64, green 128
    // and blue 255.
    const QColor start(current & 0xFF, (current >> 8) & 0xFF, (current >> 16) & 0xFF);
    const QColor c = QColorDialog::getColor(start, parent_, q(title));
    // An invalid colour is how the dialog reports that it was cancelled.
    if (!c.isValid())
        return std::nullopt;
    // Packs the bytes in the same order, so 64, 128 and 255 give 0xFF8040 again. The top byte
    // stays zero.
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

} // namespace brillor
