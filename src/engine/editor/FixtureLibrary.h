#pragma once
// The fixture library browser of the profile editor: the manufacturer folders under
// "Fixtures" in the program folder, the profile files ("*.fix*", any case) of the folder
// shown, the manufacturer's logo, and the colour and enabled state of "Select Current
// Fixture to Patch". Read only: the browser never writes.
//
// Every path is resolved under "Fixtures": a manufacturer folder or file linking outside
// it, or one gone since it was listed, reads nothing and shows nothing.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace brillor {

class FixtureLibrary {
public:
    static constexpr const char* kButtonCaption = "Select Manufacturer";
    static constexpr const char* kButtonTip = "Select the Brand Of fixture you want to patch/load here.";
    static constexpr const char* kLoadCaption = "Select Current Fixture to Patch";
    static constexpr const char* kLoadTip = "Press here to Patch/load this Fixture";
    static constexpr const char* kLogoFile = "logo.jpg";
    static constexpr int32_t kLoadColour = 16576;
    static constexpr int32_t kGreen = 65280;
    static constexpr int32_t kRed = 255;

    explicit FixtureLibrary(std::filesystem::path programFolder);

    // The window loaded: the manufacturer list filled, the root's files shown, the button
    // enabled in its load colour. A missing "Fixtures" folder gives empty lists.
    void windowLoaded();

    const std::vector<std::string>& manufacturers() const { return manufacturers_; }
    const std::vector<std::string>& files() const { return files_; }
    // The folder whose files are shown.
    const std::filesystem::path& folder() const { return folder_; }

    // A manufacturer picked: caption and logo follow the name; the file list shows its
    // folder with the button disabled and red when that folder is a real one inside the
    // library.
    void pickManufacturer(const std::string& name);
    // A file of the list clicked (its index; -1: none selected). Answers the file to read
    // into the editor, empty when nothing is to be read.
    std::filesystem::path clickFile(int index);
    // "Select Current Fixture to Patch": the file to read again and patch, empty when none.
    std::filesystem::path fileToPatch() const;

    std::string caption = kButtonCaption;
    std::filesystem::path logo; // empty: no picture
    bool loadEnabled = true;
    int32_t loadColour = kLoadColour;
    int selected = -1;

private:
    std::filesystem::path root() const;
    std::filesystem::path selectedPath() const;
    void listFiles(const std::filesystem::path& folder);

    std::filesystem::path programFolder_;
    std::vector<std::string> manufacturers_;
    std::vector<std::string> files_;
    std::filesystem::path folder_;
};

} // namespace brillor
