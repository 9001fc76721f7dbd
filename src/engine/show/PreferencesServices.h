#pragma once
// What the Preferences window reaches of its neighbours: the MIDI inputs of the top bar,
// the button pages' background picture and web-server restore, the web server and the
// video output window. Each is implemented by its window; NoWebServer answers for a
// program run without a web server.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace brillor {

class MidiInputService {
public:
    virtual ~MidiInputService() = default;
    // The system's MIDI input devices, by name, in device order.
    virtual std::vector<std::string> getMidiInDevices() = 0;
    // Closes every MIDI input and output.
    virtual void closeMIDI() = 0;
    // Opens the inputs named in zel.ini again.
    virtual void initMidi() = 0;
};

class ButtonPagesBackground {
public:
    virtual ~ButtonPagesBackground() = default;
    // Loads background.jpg, else background.bmp, from the program folder; sets the
    // override when one was found. Changes nothing when neither exists.
    virtual void loadBackImage() = 0;
    virtual bool backgroundOverride() const = 0;
    virtual void setBackgroundOverride(bool on) = 0;
    // The picture in use when backgroundOverride is set.
    virtual std::filesystem::path backGroundImage() const = 0;
    // Presses the active page tab again (the first when none is).
    virtual void pressActivePageButton() = 0;
    // Starts the web server when enabled and rebuilds its pages.
    virtual void updateWebInterface() = 0;
};

class WebServerService {
public:
    virtual ~WebServerService() = default;
    // Starts the server on port; 0 takes the stored port (0 again when the server is not
    // enabled: nothing starts).
    virtual void StartServer(int32_t& port) = 0;
    virtual void StopServer() = 0;
    // Port and address of the running server; 0 and empty when none runs.
    virtual int32_t getPort() = 0;
    virtual std::string getIP() = 0;
};

// The video output window's placement, in twips.
struct VideoGeometry {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
};

class VideoWindowService {
public:
    virtual ~VideoWindowService() = default;
    virtual VideoGeometry geometry() = 0;
    virtual void setGeometry(const VideoGeometry& twips) = 0;
    // The screen the window is on, in pixels, and twips per pixel on each axis.
    virtual int32_t screenWidthPixels() = 0;
    virtual int32_t screenHeightPixels() = 0;
    virtual double twipsPerPixelX() { return 15.0; }
    virtual double twipsPerPixelY() { return 15.0; }
    // Lets the operator choose the monitor and moves the window there.
    virtual void clkVideoOptions_Click() = 0;
    // The window covers its monitor (true) or stays a normal window in its centre; the
    // monitor chooser's "Playback Fullscreen" writes it.
    bool fullScreen = false;
    // Shows the preview window when zel.ini [VideoPreview] "State" is 1.
    virtual void showPreviewWindow() = 0;
    virtual void savePosition() = 0;

    // The current layer's picture settings, turned by the palette window's wheels on its
    // Media tab; a window without layers ignores them.
    virtual void setBrightness(int32_t) {}
    virtual void setContrast(int32_t) {}
    virtual void setHue(int32_t) {}
    virtual void setSaturation(int32_t) {}
    virtual void setRate(double) {}
    // Places layer `layer` (0: the current one); width or height 0 keeps the size.
    virtual void moveLayer(int32_t /*left*/, int32_t /*top*/, int32_t /*width*/, int32_t /*height*/,
                           int32_t /*layer*/, int32_t /*alpha*/)
    {
    }
    virtual void clearall() {}
    // Loads a media file onto the layer kept for a sequence ("preset": the preset layer,
    // which also records a "Media" preset event into the current playback); false when the
    // file cannot be shown.
    virtual bool setFileName(const std::filesystem::path& /*file*/, const std::string& /*sequence*/,
                             int32_t /*fadeTime*/, const std::string& /*settings*/)
    {
        return false;
    }
    // The opacity (0 to 255) of the layer showing that sequence's (or "preset"'s) file.
    virtual void updateTransperancy(const std::string& /*sequence*/, int32_t /*value*/) {}
};

} // namespace brillor
