/*
 * Carries clicks, drops and deletions of the Image and GIF modes to the picture libraries, the
 * effect settings and the editor. A click changes the held state first and calls the editor's
 * cmdPreview last, because Preview renders from that state. Library work waits until attach has
 * supplied a decoder. Finished frames land in the editor's pictureFrames, and those of a GIF in
 * its textFrames as well.
 */
#include "engine/effects/MatrixPictureModes.h"

#include "engine/effects/MatrixEditorModel.h"

namespace brillor {

MatrixPictureModes::MatrixPictureModes(MatrixEditorModel& editor) : editor_(editor) {}

// The decoder and trash are kept as plain pointers and not owned, so they must outlive their use
// here. A null decoder leaves the object unattached; a null trash only turns the two delete
// methods into no-ops.
void MatrixPictureModes::attach(const std::filesystem::path& programFolder, PictureDecoder* decoder, Trash* trash)
{
    decoder_ = decoder;
    trash_ = trash;
    images_ = std::make_unique<PictureLibrary>(LibraryKind::Still, programFolder);
    gifs_ = std::make_unique<PictureLibrary>(LibraryKind::Animated, programFolder);
}

// Counts as a listing because both lists become empty, which tells the windows to drop their
// thumbnails. The libraries, decoder and trash stay attached.
void MatrixPictureModes::reset()
{
    settings = PictureEffectSettings{};
    PicFrom = DibBuffer{};
    gif_ = GifFrames{};
    imageItems_.clear();
    gifItems_.clear();
    status_.clear();
    ++listings_;
}

void MatrixPictureModes::tell(const std::string& text) const
{
    editor_.port().message(text);
}

std::filesystem::path MatrixPictureModes::imageFolder() const { return images_ ? images_->folder() : std::filesystem::path(); }
std::filesystem::path MatrixPictureModes::gifFolder() const { return gifs_ ? gifs_->folder() : std::filesystem::path(); }

// The target is one of the two member lists, so it is already empty when the library is read. The
// counter rises before the result is known: even a failed listing has emptied the lists, and the
// windows must notice.
void MatrixPictureModes::listInto(PictureLibrary& library, std::vector<LibraryEntry>& into)
{
    // The thumbnail store is shared: listing one library empties both lists.
    imageItems_.clear();
    gifItems_.clear();
    ++listings_;
    LibraryListing listing = library.list(*decoder_);
    status_ = listing.status;
    if (!listing.error.empty()) {
        status_.clear();
        tell("Error Loading Images: " + listing.error);
        return;
    }
    into = std::move(listing.entries);
}

void MatrixPictureModes::loadImageLibrary()
{
    if (attached())
        listInto(*images_, imageItems_);
}

void MatrixPictureModes::loadGifLibrary()
{
    if (attached())
        listInto(*gifs_, gifItems_);
}

void MatrixPictureModes::clickImage(int32_t index)
{
    if (index < 0 || index >= static_cast<int32_t>(imageItems_.size()))
        return;
    // PicFrom is separate from the list, so the chosen picture stays in use when a later listing
    // empties imageItems_.
    PicFrom = imageItems_[static_cast<std::size_t>(index)].picture;
    editor_.cmdPreview();
}

void MatrixPictureModes::clickGif(int32_t index)
{
    if (!attached() || index < 0 || index >= static_cast<int32_t>(gifItems_.size()))
        return;
    const std::string error = gif_.splitAnimatedGif(gifs_->folder() / gifItems_[static_cast<std::size_t>(index)].name,
                                                    *decoder_);
    // A failed split ends here, leaving the frame count text as it was and running no Preview.
    if (!error.empty()) {
        editor_.port().warn(error, kGifFileErrorTitle);
        return;
    }
    // The same text field sets the number of main frames in planPictureRun, so a GIF click also
    // changes the length of the next picture effect.
    settings.TxtNroFrames = std::to_string(gif_.countText());
    // Preview converts the held frames and writes them when a matrix is chosen.
    editor_.cmdPreview();
}

void MatrixPictureModes::dropImages(const std::vector<std::filesystem::path>& files)
{
    if (!attached())
        return;
    const std::string message = images_->drop(files);
    if (!message.empty())
        tell(message);
    // Listed again even after a message, so that whatever the drop did add appears.
    loadImageLibrary();
}

void MatrixPictureModes::dropGifs(const std::vector<std::filesystem::path>& files)
{
    if (!attached())
        return;
    const std::string message = gifs_->drop(files);
    if (!message.empty())
        tell(message);
    loadGifLibrary();
}

void MatrixPictureModes::deleteImage(int32_t index)
{
    if (!attached() || !trash_)
        return;
    // Unlike a click, an index outside the list is not dropped here: remove is still called and
    // its answer decides what the operator is told.
    const std::string name =
        index >= 0 && index < static_cast<int32_t>(imageItems_.size()) ? imageItems_[static_cast<std::size_t>(index)].name : "";
    const std::string error = images_->remove(name, *trash_);
    if (!error.empty()) {
        tell(error);
        return;
    }
    loadImageLibrary();
}

void MatrixPictureModes::deleteGif(int32_t index)
{
    if (!attached() || !trash_)
        return;
    const std::string name =
        index >= 0 && index < static_cast<int32_t>(gifItems_.size()) ? gifItems_[static_cast<std::size_t>(index)].name : "";
    const std::string error = gifs_->remove(name, *trash_);
    // On an error the list stays as it was; only a successful removal reads the folder again.
    if (!error.empty()) {
        tell(error);
        return;
    }
    loadGifLibrary();
}

void MatrixPictureModes::clickDirection(PictureDirection direction)
{
    // The matrix width is needed because choosing a direction also resets the frame count to twice
    // that width.
    settings.clickDirection(direction, editor_.matrixGrid().Width());
    editor_.cmdPreview();
}

void MatrixPictureModes::clickRotate(RotateOption option)
{
    settings.clickRotate(option);
    editor_.cmdPreview();
}

// Changes one flag and leaves the other, so a run can zoom in at its start and out at its end.
void MatrixPictureModes::clickZoom(bool zoomOut, bool on)
{
    (zoomOut ? settings.zoomOut : settings.zoomIn) = on;
    editor_.cmdPreview();
}

bool MatrixPictureModes::renderPictureFrames(const std::function<void()>& afterMainFrame)
{
    const ClsMatrix& grid = editor_.matrixGrid();
    const DibBuffer source = flattened(PicFrom, settings.background);
    PictureRun run;
    if (afterMainFrame) {
        // The circle effect repaints PicFrom between frames; render from it directly.
        run = brillor::renderPictureFrames(PicFrom, settings, grid.Width(), grid.Height(), editor_.groupSeparator,
                                           afterMainFrame);
    } else {
        // Nothing repaints the picture during this run, so the flattened copy serves for all
        // frames.
        run = brillor::renderPictureFrames(source, settings, grid.Width(), grid.Height(), editor_.groupSeparator);
    }
    if (!run.frames) {
        tell(run.refusal);
        return false;
    }
    // Reached only with a store, so a refusal keeps the previous frames. A matrix without width or
    // height still counts as success and gives an empty store.
    editor_.pictureFrames = run.frames;
    return true;
}

void MatrixPictureModes::gifFramesToMatrix()
{
    const ClsMatrix& grid = editor_.matrixGrid();
    SharedMatrix frames = brillor::gifFramesToMatrix(gif_.frames(), editor_.backColour, grid.Width(), grid.Height());
    // Both names share one store, so a change made through either shows in the other.
    editor_.pictureFrames = frames;
    editor_.textFrames = frames;
}

} // namespace brillor
