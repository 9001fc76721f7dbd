#include "ui/shell/frmKeyPad.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace brillor {

frmKeyPad::frmKeyPad(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), text_(new QLineEdit(this)),
      enter_(new QPushButton(QStringLiteral("Enter"), this))
{
    setObjectName(QStringLiteral("frmKeyPad"));
    setWindowTitle(QStringLiteral("Enter Time"));
    text_->setObjectName(QStringLiteral("txtValue"));
    enter_->setObjectName(QStringLiteral("cmdEnter"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(text_, 0, 0, 1, 3);
    const char* keys[] = {"7", "8", "9", "4", "5", "6", "1", "2", "3", "0", ".", "C"};
    for (int k = 0; k < 12; ++k) {
        auto* b = new QPushButton(QString::fromLatin1(keys[k]), this);
        b->setObjectName(QStringLiteral("cmdKey") + QString::fromLatin1(keys[k]));
        grid->addWidget(b, 1 + k / 3, k % 3);
        connect(b, &QPushButton::clicked, this, [this, key = QString::fromLatin1(keys[k])] {
            if (key == QLatin1String("C"))
                text_->clear();
            else
                text_->insert(key);
        });
    }
    grid->addWidget(enter_, 5, 0, 1, 3);
    connect(enter_, &QPushButton::clicked, this, [this] { cmdEnter_Click(); });
    connect(text_, &QLineEdit::returnPressed, this, [this] { cmdEnter_Click(); });
}

void frmKeyPad::cmdEnter_Click()
{
    const std::string typed = text_->text().trimmed().toStdString();
    if (enter && enter(textBoxName, theTxtIndex, typed)) {
        text_->clear();
        hide();
        return;
    }
    if (tell)
        tell("Not a numerical Value, Please Try Again");
}

} // namespace brillor
