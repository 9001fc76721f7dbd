#include "ui/effects/frmImage.h"

#include "engine/effects/MatrixEditorModel.h"
#include "ui/effects/EffectWindowLook.h"
#include "ui/effects/PictureLibraryList.h"

#include <QLabel>
#include <QVBoxLayout>

namespace brillor {

frmImage::frmImage(MatrixEditorModel& model, QWidget* parent) : QWidget(parent), model_(model)
{
    setObjectName(QStringLiteral("frmImage"));
    auto* l = new QVBoxLayout(this);
    ListView1 = new PictureLibraryList("ListView1", "ImageMenu", "Delete File", this);
    l->addWidget(ListView1, 1);
    lblDragDropInstructions = whiteLabel(this, "lblDragDropInstructions", kImageInstructions);
    lblDragDropInstructions->setWordWrap(true);
    l->addWidget(lblDragDropInstructions);
    lblLibraryStatus = whiteLabel(this, "lblLibraryStatus", "");
    lblLibraryStatus->setWordWrap(true);
    l->addWidget(lblLibraryStatus);

    auto after = [this] {
        sync();
        if (changed)
            changed();
    };
    connect(ListView1, &QListWidget::itemClicked, this, [this, after](QListWidgetItem* item) {
        model_.pictures.clickImage(ListView1->row(item));
        after();
    });
    ListView1->dropped = [this, after](const std::vector<std::filesystem::path>& files) {
        model_.pictures.dropImages(files);
        after();
    };
    ListView1->command = [this, after](int row) {
        model_.pictures.deleteImage(row);
        after();
    };
    sync();
}

void frmImage::sync()
{
    const MatrixPictureModes& p = model_.pictures;
    if (shownListing_ != p.listingCount()) {
        shownListing_ = p.listingCount();
        ListView1->showEntries(p.imageItems());
        lblLibraryStatus->setText(QString::fromStdString(p.libraryStatus()));
    }
}

} // namespace brillor
