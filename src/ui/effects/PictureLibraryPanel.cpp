/*
 * Turns the user's gestures on the list into commands on the model's picture libraries and shows
 * the result. Clicks, drops and the menu command each go to the image or the GIF function, chosen
 * by library_, and then through after(), which refreshes this panel and emits changed(). The list
 * is not edited in place: sync() refills it from entries() when the model has a new listing.
 */
#include "ui/effects/PictureLibraryPanel.h"

#include "engine/effects/MatrixEditorModel.h"
#include "ui/effects/EffectWindowLook.h"
#include "ui/effects/PictureLibraryList.h"

#include <QLabel>
#include <QVBoxLayout>

namespace brillor {

PictureLibraryPanel::PictureLibraryPanel(MatrixEditorModel& model, const Names& names, Library library,
                                         QWidget* parent)
    : QWidget(parent), model_(model), library_(library)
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
        click(list_->row(item));
        after();
    });
    connect(list_, &PictureLibraryList::dropped, this, [this](const std::vector<std::filesystem::path>& files) {
        drop(files);
        after();
    });
    connect(list_, &PictureLibraryList::command, this, [this](int row) {
        remove(row);
        after();
    });
    sync();
}

const std::vector<LibraryEntry>& PictureLibraryPanel::entries() const
{
    return library_ == Library::Images ? model_.pictures.imageItems() : model_.pictures.gifItems();
}

void PictureLibraryPanel::click(int row)
{
    if (library_ == Library::Images)
        model_.pictures.clickImage(row);
    else
        model_.pictures.clickGif(row);
}

void PictureLibraryPanel::drop(const std::vector<std::filesystem::path>& files)
{
    if (library_ == Library::Images)
        model_.pictures.dropImages(files);
    else
        model_.pictures.dropGifs(files);
}

void PictureLibraryPanel::remove(int row)
{
    if (library_ == Library::Images)
        model_.pictures.deleteImage(row);
    else
        model_.pictures.deleteGif(row);
}

// The panel refreshes itself before the signal goes out, so a slot on changed() finds the list
// already matching the model.
void PictureLibraryPanel::after()
{
    sync();
    emit changed();
}

void PictureLibraryPanel::sync()
{
    const MatrixPictureModes& p = model_.pictures;
    // Refilling makes every thumbnail again, so it waits for a listing count other than the one
    // last shown. shownListing_ starts at -1, so even a count of 0 fills the list on the
    // constructor's call.
    if (shownListing_ != p.listingCount()) {
        shownListing_ = p.listingCount();
        list_->showEntries(entries());
        lblLibraryStatus->setText(QString::fromStdString(p.libraryStatus()));
    }
}

} // namespace brillor
