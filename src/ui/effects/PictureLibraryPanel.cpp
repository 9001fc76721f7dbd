#include "ui/effects/PictureLibraryPanel.h"

#include "engine/effects/MatrixEditorModel.h"
#include "ui/effects/EffectWindowLook.h"
#include "ui/effects/PictureLibraryList.h"

#include <QLabel>
#include <QVBoxLayout>

namespace brillor {

PictureLibraryPanel::PictureLibraryPanel(MatrixEditorModel& model, const Names& names, Actions actions,
                                         QWidget* parent)
    : QWidget(parent), model_(model), actions_(std::move(actions))
{
    setObjectName(QString::fromLatin1(names.panel));
    auto* l = new QVBoxLayout(this);
    list_ = new PictureLibraryList(names.list, names.menu, names.deleteCaption, this);
    l->addWidget(list_, 1);
    instructions_ = whiteLabel(this, names.instructionsName, names.instructions);
    instructions_->setWordWrap(true);
    l->addWidget(instructions_);
    lblLibraryStatus = whiteLabel(this, "lblLibraryStatus", "");
    lblLibraryStatus->setWordWrap(true);
    l->addWidget(lblLibraryStatus);

    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        actions_.click(list_->row(item));
        after();
    });
    connect(list_, &PictureLibraryList::dropped, this, [this](const std::vector<std::filesystem::path>& files) {
        actions_.drop(files);
        after();
    });
    connect(list_, &PictureLibraryList::command, this, [this](int row) {
        actions_.remove(row);
        after();
    });
    sync();
}

void PictureLibraryPanel::after()
{
    sync();
    emit changed();
}

void PictureLibraryPanel::sync()
{
    const MatrixPictureModes& p = model_.pictures;
    if (shownListing_ != p.listingCount()) {
        shownListing_ = p.listingCount();
        list_->showEntries(actions_.entries());
        lblLibraryStatus->setText(QString::fromStdString(p.libraryStatus()));
    }
}

} // namespace brillor
