#pragma once
// The window and the operating system as the frame loop sees them. The SDL
// implementation lives beside this file; the headless one draws nothing.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/frame_io.h"
#include "engine/core/math.h"
#include "engine/input/input.h"
#include "engine/platform/desktop.h"

namespace vx {

class Engine;

// The preference that picks the monitor the window opens on.
inline constexpr const char* kStartMonitorKey = "Screenmanager Start Monitor";

struct DisplayMode {
    int width = 0, height = 0, refreshRate = 60;
    bool operator==(const DisplayMode&) const = default;
};

enum class FullScreenMode { Windowed = 0, FullScreenWindow = 1, ExclusiveFullScreen = 2 };

class Platform : public FrameIo {
public:
    virtual bool headless() const = 0;
    bool mobile = false;  // the phone build, or `--mobile` on a desktop

    // Screen.
    virtual int width() const = 0;
    virtual int height() const = 0;
    // `refreshRate` 0: any the display offers.
    virtual void setResolution(int w, int h, FullScreenMode mode, int refreshRate = 0) = 0;
    virtual FullScreenMode fullScreenMode() const = 0;
    // What players expect of Alt+Return and F11: windowed to full screen in a window
    // and back, at the same size. A phone is always full screen, so there it does nothing.
    void toggleFullScreen();
    virtual std::vector<DisplayMode> displayModes() const { return {{width(), height(), 60}}; }
    virtual int displayCount() const { return 1; }
    // The refresh rate of the display showing the game, in hertz; 0 when unknown.
    virtual int refreshRate() const { return 0; }
    // The desktop's facilities; the default one has none.
    Desktop& desktop() { return *desktop_; }
    void setDesktop(std::unique_ptr<Desktop> d) { desktop_ = d ? std::move(d) : std::make_unique<Desktop>(); }
    // Opens a web address in the system browser. Only http and https addresses
    // are handed on; anything else is refused with a log line. Never through a shell.
    bool openUrl(const std::string& url);
    // The name the operating system knows the player by; "player" when it tells none.
    // For showing only: it is never logged or stored.
    virtual std::string userName() const;
    // Text typing (the on-screen keyboard on a phone) while an input field is active.
    virtual void setTextInput(bool on) {}
    // Writes the last rendered frame as a PNG; false where nothing is rendered.
    virtual bool saveScreenshot(const std::string& pngPath, IVec2 size = {0, 0}) { return false; }
    virtual void setCursorVisible(bool v) { cursorVisible_ = v; }
    virtual bool cursorVisible() const { return cursorVisible_; }
    virtual void setCursorLocked(bool v) { cursorLocked_ = v; }
    virtual bool cursorLocked() const { return cursorLocked_; }

    // A frame that would look just like the one on screen is neither drawn nor
    // presented: the renderer says so each frame in `frameUnchanged`. A window whose
    // picture may be gone (uncovered, resized, shown again) asks for a fresh one.
    bool frameUnchanged = false;
    void requestRedraw() { redraw_ = true; }
    bool takeRedrawRequest() { return std::exchange(redraw_, false); }

protected:
    // Hands an address already checked to the system; false where there is none.
    virtual bool launchUrl(const std::string& url) { return false; }
    std::unique_ptr<Desktop> desktop_ = std::make_unique<Desktop>();
    bool cursorVisible_ = true, cursorLocked_ = false;
    bool redraw_ = false;
};

// Whether a key pressed with Alt held (or not) asks for the full-screen toggle.
bool isFullScreenToggle(Key key, bool altHeld);

// No window: a 1280 x 720 screen (tests and --headless runs). Tests give it the
// display modes and monitors they need.
class HeadlessPlatform : public Platform {
public:
    void pollEvents(Engine&) override {}
    bool headless() const override { return true; }
    int width() const override { return w_; }
    int height() const override { return h_; }
    void setResolution(int w, int h, FullScreenMode mode, int refreshRate = 0) override {
        w_ = w < 1 ? 1 : w;
        h_ = h < 1 ? 1 : h;
        mode_ = mode;
        refresh_ = refreshRate;
    }
    FullScreenMode fullScreenMode() const override { return mode_; }
    std::vector<DisplayMode> displayModes() const override { return modes.empty() ? Platform::displayModes() : modes; }
    int displayCount() const override { return displays; }
    int refreshRate() const override { return refresh_; }

    std::vector<DisplayMode> modes;  // empty: the current size at 60 Hz
    int displays = 1;

private:
    int w_ = 1280, h_ = 720, refresh_ = 0;
    FullScreenMode mode_ = FullScreenMode::Windowed;
};

// The platform of the running engine (headless until a window is opened).
Platform& platform();
void setPlatform(std::unique_ptr<Platform> p);

namespace Screen {
inline int width() { return platform().width(); }
inline int height() { return platform().height(); }
// A phone keeps full screen whatever is asked.
void SetResolution(int w, int h, FullScreenMode m, int refreshRate = 0);
inline void SetResolution(int w, int h, bool full) {
    SetResolution(w, h, full ? FullScreenMode::FullScreenWindow : FullScreenMode::Windowed);
}
inline FullScreenMode fullScreenMode() { return platform().fullScreenMode(); }
inline bool fullScreen() { return platform().fullScreenMode() != FullScreenMode::Windowed; }
}  // namespace Screen

}  // namespace vx
