/*
 * Lets the user choose how sound drives the matrix, pick its front and background colours and
 * start a preview. The handlers only call the model; its changed notice runs sync(), which copies
 * the caption and colours into the buttons. takeAudioPage() puts such a panel into the editor's
 * page stack in place of the page for the audio mode.
 */
#include "ui/effects/frmSoundToMatrix.h"

#include "engine/effects/MatrixEditorModel.h"
#include "engine/triggers/SoundToMatrixPanel.h"
#include "ui/core/SkinnedButton.h"
#include "ui/effects/EffectWindowLook.h"
#include "ui/effects/frmGondiMatrix.h"

#include <QColor>
#include <QGridLayout>
#include <QPushButton>
#include <QStackedWidget>

namespace brillor {

namespace {

// Unpacks red from the lowest byte, then green and blue: 65280 gives #00ff00.
QString swatch(int32_t colour)
{
    return QStringLiteral("background: %1;").arg(QColor(colour & 255, (colour >> 8) & 255, (colour >> 16) & 255).name());
}

} // namespace

frmSoundToMatrix::frmSoundToMatrix(SoundToMatrixPanel& model, QWidget* parent) : QWidget(parent), model_(model)
{
    setObjectName(QStringLiteral("frmSoundToMatrix"));
    auto* g = new QGridLayout(this);
    g->addWidget(whiteLabel(this, "lblSoundToMatrix", "Sound To Matrix"), 0, 0, 1, 2);
    cmdPickSoundToMatrix = new SkinnedButton(QString::fromLatin1(kPickAudioMode), this);
    cmdPickSoundToMatrix->setObjectName(QStringLiteral("cmdPickSoundToMatrix"));
    cmdPickSoundToMatrix->setThemeColour(8421504);
    cmdPickSoundToMatrix->setCaptionColour(0xFFFFFF);
    cmdPickSoundToMatrix->setMinimumHeight(24);
    std::vector<SkinnedButton::Item> items;
    for (const std::string& entry : SoundToMatrixPanel::entries()) {
        // "random Color Flash" is listed under the key "Random Color Flash".
        QString key = QString::fromStdString(entry);
        key[0] = key[0].toUpper();
        // Items stay in the order of entries(), so the index sent by itemChosen and passed to
        // pick() counts the same entries.
        items.push_back({QString::fromStdString(entry), key, {}});
    }
    cmdPickSoundToMatrix->setItems(std::move(items));
    g->addWidget(cmdPickSoundToMatrix, 1, 0, 1, 2);
    g->addWidget(whiteLabel(this, "lblFrontColor", "Front Color"), 2, 0);
    pctFrontColor = new QPushButton(this);
    pctFrontColor->setObjectName(QStringLiteral("pctFrontColor"));
    pctFrontColor->setMinimumSize(48, 24);
    g->addWidget(pctFrontColor, 2, 1);
    g->addWidget(whiteLabel(this, "lblBackColor", "BackGround Color"), 3, 0);
    pctBackColor = new QPushButton(this);
    pctBackColor->setObjectName(QStringLiteral("pctBackColor"));
    pctBackColor->setMinimumSize(48, 24);
    g->addWidget(pctBackColor, 3, 1);
    cmdPreviewSoundToMatrix = new QPushButton(QStringLiteral("Preview Audio Matrix"), this);
    cmdPreviewSoundToMatrix->setObjectName(QStringLiteral("cmdPreviewSoundToMatrix"));
    g->addWidget(cmdPreviewSoundToMatrix, 4, 0, 1, 2);
    g->setRowStretch(5, 1);

    connect(cmdPickSoundToMatrix, &SkinnedButton::itemChosen, this, [this](int index) { model_.pick(index); });
    connect(pctFrontColor, &QPushButton::clicked, this, [this] { model_.pickColour(true); });
    connect(pctBackColor, &QPushButton::clicked, this, [this] { model_.pickColour(false); });
    connect(cmdPreviewSoundToMatrix, &QPushButton::clicked, this, [this] { model_.cmdPreviewSoundToMatrix(); });
    changed_ = model_.changed.subscribe([this] { sync(); });
    // No notice has come yet, so the first state is fetched here.
    sync();
}

frmSoundToMatrix* frmSoundToMatrix::takeAudioPage(SoundToMatrixPanel& model, frmGondiMatrix& editor)
{
    // The editor's pages follow its modes.
    QStackedWidget* pages = editor.modePanels;
    // The page number is the mode's own value, so the new panel must end up at the same index as
    // the old page.
    const int index = static_cast<int>(MatrixMode::Audio);
    QWidget* old = pages->widget(index);
    auto* panel = new frmSoundToMatrix(model, pages);
    // Inserting moves the old page to index + 1 and taking it out closes the gap, so later pages
    // keep their numbers.
    pages->insertWidget(index, panel);
    if (old) {
        // removeWidget() leaves the old page alive as a child of the stack, hence the
        // deleteLater().
        pages->removeWidget(old);
        old->deleteLater();
    }
    return panel;
}

void frmSoundToMatrix::sync()
{
    cmdPickSoundToMatrix->setText(QString::fromStdString(model_.caption()));
    pctFrontColor->setStyleSheet(swatch(model_.frontColor));
    pctBackColor->setStyleSheet(swatch(model_.backColor));
}

} // namespace brillor
