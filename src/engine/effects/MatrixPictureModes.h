#pragma once
// The Image and GIF modes of the matrix editor: the two picture libraries and their lists,
// the source picture of the picture effect (PicFrom) with the rotate-and-scroll settings, and
// the frames of the last animated GIF split. Renders into the editor's frame stores; the
// editor's Preview calls renderPictureFrames (Image and Color modes) and gifFramesToMatrix
// (GIF mode). Works once attach has given it the program folder, a decoder and a trash.

#include "engine/effects/GifSplitter.h"
#include "engine/effects/PictureEffect.h"
#include "engine/effects/PictureLibrary.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brillor {

class MatrixEditorModel;
class PictureDecoder;
class Trash;

inline constexpr const char* kImageInstructions =
    "Drag and drop Image files in the window above to make it available to the Matrix. Files cannot be larger than 50k ";
inline constexpr const char* kGifInstructions =
    "Drag and drop GIF files in the window above to make it available to the Matrix";

class MatrixPictureModes {
public:
    explicit MatrixPictureModes(MatrixEditorModel& editor);
    void attach(const std::filesystem::path& programFolder, PictureDecoder* decoder, Trash* trash);
    bool attached() const { return decoder_ != nullptr; }
    // A new window's start: default settings, no source picture, no animation held.
    void reset();

    // --- Libraries; listing one empties the other's list ---
    const std::vector<LibraryEntry>& imageItems() const { return imageItems_; }
    const std::vector<LibraryEntry>& gifItems() const { return gifItems_; }
    // The files the last listing left out, one line; empty when none.
    const std::string& libraryStatus() const { return status_; }
    // Counts the listings, so the windows rebuild their thumbnails only after one.
    int32_t listingCount() const { return listings_; }
    void loadImageLibrary();
    void loadGifLibrary();
    // A still picture becomes the source picture, then Preview.
    void clickImage(int32_t index);
    // The animation is split and its frames converted, then Preview.
    void clickGif(int32_t index);
    void dropImages(const std::vector<std::filesystem::path>& files);
    void dropGifs(const std::vector<std::filesystem::path>& files);
    void deleteImage(int32_t index);
    void deleteGif(int32_t index);
    std::filesystem::path imageFolder() const;
    std::filesystem::path gifFolder() const;

    // --- The picture effect ---
    PictureEffectSettings settings;
    // The source picture: none (frames of the background colour) until a library picture is
    // clicked; the colour effects paint theirs here.
    DibBuffer PicFrom;
    void clickDirection(PictureDirection direction);
    void clickRotate(RotateOption option);
    void clickZoom(bool zoomOut, bool on);
    // Renders pictureFrames; false (the stores kept) when the run is refused. With
    // afterMainFrame (the circle effect's next step, run after each main frame) the frames
    // are cut from PicFrom itself, which the step repaints between them.
    bool renderPictureFrames(const std::function<void()>& afterMainFrame = {});

    // --- The animated-picture effect ---
    const GifFrames& gif() const { return gif_; }
    // Every held frame into new pictureFrames and textFrames (the same frames).
    void gifFramesToMatrix();

private:
    void tell(const std::string& text) const;
    void listInto(PictureLibrary& library, std::vector<LibraryEntry>& into);

    MatrixEditorModel& editor_;
    PictureDecoder* decoder_ = nullptr;
    Trash* trash_ = nullptr;
    std::unique_ptr<PictureLibrary> images_;
    std::unique_ptr<PictureLibrary> gifs_;
    std::vector<LibraryEntry> imageItems_;
    std::vector<LibraryEntry> gifItems_;
    std::string status_;
    int32_t listings_ = 0;
    GifFrames gif_;
};

} // namespace brillor
