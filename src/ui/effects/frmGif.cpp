#include "ui/effects/frmGif.h"

#include "engine/effects/MatrixEditorModel.h"
#include "ui/effects/EffectWindowLook.h"
#include "ui/effects/PictureLibraryList.h"

#include <QLabel>
#include <QVBoxLayout>

namespace brillor {

frmGif::frmGif(MatrixEditorModel& model, QWidget* parent) : QWidget(parent), model_(model)
{
    setObjectName(QStringLiteral("frmGif"));
    auto* l = new QVBoxLayout(this);
    gifListView = new PictureLibraryList("gifListView", "GifMenu", "Delete Gif", this);
    l->addWidget(gifListView, 1);
    Label4 = whiteLabel(this, "Label4", kGifInstructions);
    Label4->setWordWrap(true);
    l->addWidget(Label4);
    lblLibraryStatus = whiteLabel(this, "lblLibraryStatus", "");
    lblLibraryStatus->setWordWrap(true);
    l->addWidget(lblLibraryStatus);

    auto after = [this] {
        sync();
        if (changed)
            changed();
    };
    connect(gifListView, &QListWidget::itemClicked, this, [this, after](QListWidgetItem* item) {
        model_.pictures.clickGif(gifListView->row(item));
        after();
    });
    gifListView->dropped = [this, after](const std::vector<std::filesystem::path>& files) {
        model_.pictures.dropGifs(files);
        after();
    };
    gifListView->command = [this, after](int row) {
        model_.pictures.deleteGif(row);
        after();
    };
    sync();
}

void frmGif::sync()
{
    const MatrixPictureModes& p = model_.pictures;
    if (shownListing_ != p.listingCount()) {
        shownListing_ = p.listingCount();
        gifListView->showEntries(p.gifItems());
        lblLibraryStatus->setText(QString::fromStdString(p.libraryStatus()));
    }
}

} // namespace brillor
