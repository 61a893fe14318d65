#pragma once
// The desktop and phone platform: an SDL2 window with an OpenGL ES 3.0 context
// (desktop OpenGL 3.3 core when ES is not offered), and SDL's events as input,
// game controllers included.
//
// Screen sizes are those of the picture the game draws. Windowed, it is the
// window's drawable size; full screen in a window, the size asked for, scaled to
// the display with black bars; exclusive full screen, the display mode chosen.
#include <functional>
#include <memory>
#include <string>

#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/platform/sdl_controllers.h"

struct SDL_Window;

namespace vx {

class PrefStore;

// The preference key naming the monitor to start on (0 is the first).

struct SdlPlatformOptions {
    int width = 1280, height = 720;
    FullScreenMode mode = FullScreenMode::Windowed;
    int display = 0;
    std::string title = "Vexmoor";
    bool hidden = false;  // no window on the desktop (tests draw off screen)

    // The engine's own keys: "Screenmanager Fullscreen mode" (0 exclusive, 1 full
    // screen in a window, 2 and 3 windowed), "Screenmanager Resolution Width" and
    // "Height", and kStartMonitorKey. Absent or unusable values keep the defaults.
    static SdlPlatformOptions fromPrefs(const PrefStore& prefs);
};

// SDL scancode to key by position; Key::None for keys the game does not know.
// The phone's Back button is Escape.
Key keyFromScancode(int scancode);

class SdlPlatform : public Platform {
public:
    // Null (with a log line) when there is no display or no GL context.
    static std::unique_ptr<SdlPlatform> open(const SdlPlatformOptions& options = {});
    ~SdlPlatform() override;

    void pollEvents(Engine& engine) override;
    void present() override;
    bool headless() const override { return false; }

    int width() const override { return w_; }
    int height() const override { return h_; }
    void setResolution(int w, int h, FullScreenMode mode, int refreshRate = 0) override;
    FullScreenMode fullScreenMode() const override { return mode_; }
    // The modes of the window's display, smallest first.
    std::vector<DisplayMode> displayModes() const override;
    int displayCount() const override;
    int refreshRate() const override;
    int currentDisplay() const;
    bool saveScreenshot(const std::string& pngPath, IVec2 size) override;
    // Writes the last frame drawn into the window (scaled down to `size` when it
    // is not zero); the renderer sets it.
    static inline std::function<bool(const std::string& pngPath, IVec2 size)> frameWriter;
    void setCursorVisible(bool v) override;
    void setCursorLocked(bool v) override;
    // The on-screen keyboard on phones; typed text arrives while it is on.
    void setTextInput(bool on) override;

protected:
    bool launchUrl(const std::string& url) override;

public:

    bool gles() const { return gles_; }
    // The back buffer still holds the last frame drawn when the next one begins, so a
    // frame may redraw only what changed.
    bool keepsBackBuffer() const { return keepsBackBuffer_; }
    // Under GLX, how a frame reaches the window without a swap (see sdl_platform.cpp).
    struct WindowCopy {
        using Fn = void (*)(void* display, unsigned long drawable, int x, int y, int w, int h);
        Fn copy = nullptr;
        void* display = nullptr;
        unsigned long drawable = 0;
    };
    // Where the game's picture lies in the window's drawable pixels (bottom-left origin).
    Rect viewport() const;
    void drawableSize(int& w, int& h) const;

private:
    SdlPlatform() = default;
    void refreshSize();
    Vec2 toScreen(float windowX, float windowY) const;
    void pause(Engine& engine, bool paused);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool gles_ = true;
    bool keepsBackBuffer_ = false;
    WindowCopy windowCopy_;
    int w_ = 1280, h_ = 720;
    FullScreenMode mode_ = FullScreenMode::Windowed;
    bool paused_ = false;
    Vec2 lockedMouse_{0, 0};  // a mouse that keeps moving while the cursor is locked
    SdlControllers controllers_;
};

}  // namespace vx
