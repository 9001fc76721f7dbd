#pragma once
// The palette window's M FX and RGB FX tabs: the program's shape library (Shapes, "*.ASH")
// and RGB chase library (RGB, "*.ACP") as buttons after the tab's create-new button, the
// same for every show. Button i is the i-th file in name order (letter case ignored): its
// Tag is the file's base name N without blanks around it, its tooltip "\Shapes\N" or
// "\RGB\N", and it shows the picture of the file's base name exactly, images\Shapes\<base>.bmp
// or images\RGB\<base>.bmp, when there is one, else its frame alone. Its file is its own:
// "Circle .ASH" is not "Circle.ASH".
// A profile without its picture has the RGB editor draw it during the read, once.
//
// Reading lists file names only: no library file is opened, changed or deleted here.

#include "engine/palettes/FileList.h"
#include "engine/palettes/PaletteTabs.h"
#include "engine/palettes/PresetButton.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace brillor {

class PaletteController;
class RgbEditorService;

enum class EffectLibrary { Shapes, Rgb };

// The windows and the operator the library tabs reach.
class LibraryTabsPort {
public:
    virtual ~LibraryTabsPort() = default;
    // The RGB editor's window shown while it draws a missing picture.
    virtual void showRgbEditor() = 0;
    // A failure told to the operator.
    virtual void tell(const std::string& message) = 0;
    // The file last chosen in a file dialog, which the failure message names.
    virtual std::string lastDialogPath() const = 0;
};

struct LibraryTabServices {
    std::filesystem::path programFolder;
    // The RGB chase editor that draws a missing picture; null: none is drawn.
    RgbEditorService* rgb = nullptr;
    LibraryTabsPort& port;
};

class LibraryTabs {
public:
    static constexpr const char* kShapePattern = "*.ASH";
    static constexpr const char* kRgbPattern = "*.ACP";
    static constexpr const char* kCreateNewShape = "Create New Shape";
    static constexpr const char* kCreateNewShapeTip = "Create New Shape in current catagory";
    static constexpr const char* kCreateNewRgb = "Create New  RGB-EFX";
    static constexpr const char* kCreateNewRgbTip = "Create NEW RGB-EFX";

    // The buttons of a library listed in files (already pointed at its folder), flowed for
    // the window's width. makePicture(N, profile) is asked for each RGB profile without its
    // picture before the picture is looked for again.
    using MakePicture = std::function<void(const std::string& name, const std::filesystem::path& profile)>;
    static std::map<int32_t, PresetButton> libraryButtons(EffectLibrary library, FileList& files,
                                                          const std::filesystem::path& programFolder,
                                                          int32_t windowWidth, const MakePicture& makePicture = {});
    // The create-new button of a library's tab.
    static PresetButton createNewButton(EffectLibrary library);

    LibraryTabs(PaletteController& palettes, LibraryTabServices services)
        : palettes_(palettes), s_(std::move(services))
    {
    }
    LibraryTabServices& services() { return s_; }

    // The open tab's buttons read again; nothing while that tab is not open. A missing
    // library folder is reported and leaves the create-new button alone.
    void readInShapeShortcuts();
    void readInRGBEffects();

    // The Tag of button index of the open tab (the library file's base name); empty for none.
    std::string tagOf(int32_t index) const;
    // The shape file of a button of the M FX tab; empty for none.
    std::filesystem::path shapeFile(int32_t index) const;
    // The profile of a button of the RGB FX tab; empty for none.
    std::filesystem::path rgbProfile(int32_t index) const;

private:
    void readIn(EffectLibrary library);
    // The file a button of the open tab was read from, while that tab is tab; empty for none.
    std::filesystem::path fileOf(int32_t index, PaletteTabButton tab) const;

    PaletteController& palettes_;
    LibraryTabServices s_;
};

} // namespace brillor
