/*
 * Runs the game in an SDL window with an OpenGL context, and turns SDL's events into input, pause
 * and redraw calls on the engine. open() builds the window and context, finds out whether the back
 * buffer outlives a frame, and then applies the wanted mode through setResolution. The game's own
 * size (w_, h_) can differ from the drawable's: viewport() fits one into the other, and toScreen()
 * takes pointer positions back through the same fit. pollEvents() drains the queue and present()
 * shows the frame, unless it is marked unchanged.
 */
#include "engine/platform/sdl_platform.h"

#include <SDL2/SDL.h>
#if defined(VX_EGL)
#include <EGL/egl.h>
#endif

#include <algorithm>
#include <string_view>
#if !defined(_WIN32) && !defined(__ANDROID__)
#include <pwd.h>
#include <unistd.h>
#endif

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/pref_store.h"
#include "engine/platform/web.h"

namespace vx {

// Starts from the defaults and overrides only what the preferences hold. The stored mode numbers
// are not those of FullScreenMode: a stored 0 is exclusive full screen, while 0 in the enum is
// windowed, so the value is mapped and must not be cast.
SdlPlatformOptions SdlPlatformOptions::fromPrefs(const PrefStore& prefs) {
    SdlPlatformOptions o;
    const int w = prefs.getInt("Screenmanager Resolution Width", 0);
    const int h = prefs.getInt("Screenmanager Resolution Height", 0);
    // The size is taken as a pair: a stored 1920 x 0 leaves both defaults in place.
    if (w > 0 && h > 0) {
        o.width = w;
        o.height = h;
    }
    if (prefs.hasKey("Screenmanager Fullscreen mode")) {
        const int m = prefs.getInt("Screenmanager Fullscreen mode", 3);
        o.mode = m == 0 ? FullScreenMode::ExclusiveFullScreen
               : m == 1 ? FullScreenMode::FullScreenWindow
                        : FullScreenMode::Windowed;
    }
    // Only negatives are caught here; open() checks the upper end, once SDL can count the
    // monitors.
    o.display = std::max(0, prefs.getInt(kStartMonitorKey, 0));
    return o;
}

// The ranges are mapped by offset, so Key must list its letters, digits 1 to 9, keypad digits 1 to
// 9 and F1 to F12 in SDL's order without gaps: the scancode two after A gives Key::A + 2. Zero is
// handled apart because SDL places it after 9. Unlisted keys become Key::None.
Key keyFromScancode(int sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return Key(int(Key::A) + sc - SDL_SCANCODE_A);
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return Key(int(Key::Alpha1) + sc - SDL_SCANCODE_1);
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return Key(int(Key::Keypad1) + sc - SDL_SCANCODE_KP_1);
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return Key(int(Key::F1) + sc - SDL_SCANCODE_F1);
    switch (sc) {
        case SDL_SCANCODE_0: return Key::Alpha0;
        case SDL_SCANCODE_KP_0: return Key::Keypad0;
        case SDL_SCANCODE_KP_ENTER: return Key::KeypadEnter;
        case SDL_SCANCODE_KP_PLUS: return Key::KeypadPlus;
        case SDL_SCANCODE_KP_MINUS: return Key::KeypadMinus;
        case SDL_SCANCODE_KP_MULTIPLY: return Key::KeypadMultiply;
        case SDL_SCANCODE_KP_DIVIDE: return Key::KeypadDivide;
        case SDL_SCANCODE_KP_PERIOD: return Key::KeypadPeriod;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN: return Key::Return;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        // The back button of a phone acts as Escape; open() sets the hint that makes SDL deliver
        // it as a key.
        case SDL_SCANCODE_AC_BACK: return Key::Escape;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_DELETE: return Key::Delete;
        case SDL_SCANCODE_INSERT: return Key::Insert;
        case SDL_SCANCODE_HOME: return Key::Home;
        case SDL_SCANCODE_END: return Key::End;
        case SDL_SCANCODE_PAGEUP: return Key::PageUp;
        case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
        case SDL_SCANCODE_LEFT: return Key::LeftArrow;
        case SDL_SCANCODE_RIGHT: return Key::RightArrow;
        case SDL_SCANCODE_UP: return Key::UpArrow;
        case SDL_SCANCODE_DOWN: return Key::DownArrow;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftControl;
        case SDL_SCANCODE_RCTRL: return Key::RightControl;
        case SDL_SCANCODE_LALT: return Key::LeftAlt;
        case SDL_SCANCODE_RALT: return Key::RightAlt;
        case SDL_SCANCODE_MINUS: return Key::Minus;
        case SDL_SCANCODE_EQUALS: return Key::Equals;
        case SDL_SCANCODE_LEFTBRACKET: return Key::LeftBracket;
        case SDL_SCANCODE_RIGHTBRACKET: return Key::RightBracket;
        case SDL_SCANCODE_BACKSLASH: return Key::Backslash;
        case SDL_SCANCODE_SEMICOLON: return Key::Semicolon;
        case SDL_SCANCODE_APOSTROPHE: return Key::Quote;
        case SDL_SCANCODE_COMMA: return Key::Comma;
        case SDL_SCANCODE_PERIOD: return Key::Period;
        case SDL_SCANCODE_SLASH: return Key::Slash;
        case SDL_SCANCODE_GRAVE: return Key::BackQuote;
        case SDL_SCANCODE_PRINTSCREEN: return Key::Print;
        case SDL_SCANCODE_CAPSLOCK: return Key::CapsLock;
        default: return Key::None;
    }
}

namespace {
// The desktop flavour keeps the monitor's current mode and only covers the screen, while the plain
// flag switches the monitor to the window's display mode. Zero means windowed, and also leaves
// full screen.
Uint32 windowFlags(FullScreenMode m) {
    return m == FullScreenMode::ExclusiveFullScreen ? SDL_WINDOW_FULLSCREEN
         : m == FullScreenMode::FullScreenWindow    ? SDL_WINDOW_FULLSCREEN_DESKTOP
                                                    : 0;
}

// Asks for OpenGL ES 3.0 or a core OpenGL 3.3 context. It has to run before the window is created,
// since SDL picks the window's pixel format from these attributes. The reset keeps a second
// attempt from inheriting anything from the first.
void setContextAttributes(bool es) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Frames without screen effects are drawn straight into the window, 3D parts too.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}
// Keeping the window's picture from one frame to the next, so that a frame may draw
// only what changed. EGL (Wayland, phones) can be asked to keep the back buffer
// through a swap. GLX cannot, but a back buffer that is never swapped keeps its
// picture anyway: with GLX_MESA_copy_sub_buffer each frame is copied into the window
// instead. A page's canvas offers neither, and draws every frame whole.
#if defined(VX_EGL)
bool eglKeepsBackBuffer() {
    // Works on the current surface, so the context must be current on this thread.
    const EGLDisplay d = eglGetCurrentDisplay();
    const EGLSurface s = eglGetCurrentSurface(EGL_DRAW);
    if (d == EGL_NO_DISPLAY || s == EGL_NO_SURFACE) return false;
    // Asking is not enough, as a surface may refuse to preserve its buffer. The value is read back
    // and only that answer counts.
    eglSurfaceAttrib(d, s, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED);
    EGLint kept = 0;
    const bool ok = eglQuerySurface(d, s, EGL_SWAP_BEHAVIOR, &kept) && kept == EGL_BUFFER_PRESERVED;
    // Empties EGL's error state, so that a refusal here is not taken for the failure of a later
    // call.
    while (eglGetError() != EGL_SUCCESS) {
    }
    return ok;
}
#else
bool eglKeepsBackBuffer() { return false; }
#endif

// GLX's own calls, looked up through SDL: no X11 header is needed for handles we only
// pass back.
SdlPlatform::WindowCopy glxWindowCopy() {
    // Stays without a copy function on each early return, which present() reads as "swap as
    // usual". A filled one carries the display and drawable that were current during this call, so
    // the window's context must be current by then.
    SdlPlatform::WindowCopy copy;
#if !defined(__EMSCRIPTEN__) && !defined(__ANDROID__) && !defined(_WIN32) && !defined(__APPLE__)
    const auto look = [](const char* name) { return SDL_GL_GetProcAddress(name); };
    auto currentDisplay = (void* (*)())look("glXGetCurrentDisplay");
    auto currentContext = (void* (*)())look("glXGetCurrentContext");
    auto currentDrawable = (unsigned long (*)())look("glXGetCurrentDrawable");
    auto queryContext = (int (*)(void*, void*, int, int*))look("glXQueryContext");
    auto extensions = (const char* (*)(void*, int))look("glXQueryExtensionsString");
    // Under another window system these lookups may come back empty, and then nothing is called.
    if (!currentDisplay || !currentContext || !currentDrawable || !queryContext || !extensions) return copy;
    void* display = currentDisplay();
    void* context = currentContext();
    if (!display || !context) return copy;
    constexpr int kGlxScreen = 0x800C;
    int screen = 0;
    // glXQueryContext returns 0 for success. The screen number is needed because extensions are
    // listed per screen.
    if (queryContext(display, context, kGlxScreen, &screen) != 0) return copy;
    const char* list = extensions(display, screen);
    const std::string_view known = list ? list : "";
    // The list decides, not the lookup below: GLX may hand out an address even for a function the
    // driver does not support.
    if (known.find("GLX_MESA_copy_sub_buffer") == std::string_view::npos) return copy;
    copy.copy = (SdlPlatform::WindowCopy::Fn)look("glXCopySubBufferMESA");
    copy.display = display;
    copy.drawable = currentDrawable();
    // Without a drawable there is nothing to copy into, so the function is cleared and callers
    // need to test only that one field.
    if (!copy.drawable) copy.copy = nullptr;
#endif
    return copy;
}

#if !defined(__EMSCRIPTEN__)
// Our own window, held since it was opened. A phone has no window to move or name,
// no user name to give, and the probe and clipboard of the system.
class SdlDesktop : public Desktop {
public:
    // Borrows both the platform and the window. The platform owns this object through its base
    // class, so it is destroyed after ~SdlPlatform has already destroyed the window; a destructor
    // added here must not touch window_.
    SdlDesktop(const Platform& platform, SDL_Window* window) : platform_(platform), window_(window) {}
    // A phone's clipboard is the player's to fill as well; the rest is a computer's.
    bool offers(Facility f) const override {
        switch (f) {
            case Facility::Window: return windowed();
            case Facility::Clipboard: return true;
            case Facility::Files:
            case Facility::PrintScreen:
            case Facility::AltF4: return !platform_.mobile;
        }
        return false;
    }
    bool moveWindow(IVec2 topLeft) override {
        // On a phone, or with the phone build simulated, this reports false and leaves the window
        // alone.
        if (!windowed()) return false;
        SDL_SetWindowPosition(window_, topLeft.x, topLeft.y);
        SDL_RaiseWindow(window_);
        return true;
    }
    std::optional<std::string> windowTitle() const override {
        if (!windowed()) return std::nullopt;
        return std::string(SDL_GetWindowTitle(window_));
    }
    bool setWindowTitle(const std::string& title) override {
        if (!windowed()) return false;
        SDL_SetWindowTitle(window_, title.c_str());
        return true;
    }
    std::string userName() const override {
#if !defined(_WIN32) && !defined(__ANDROID__)
        // Gives "" where the name is unknown, unlike Platform::userName, which falls back to
        // "player".
        if (platform_.mobile) return "";
        passwd entry{}, *found = nullptr;
        char buffer[1024];
        // The reentrant lookup puts its strings in `buffer`, so the name must be copied into the
        // returned string before the function ends. An entry that does not fit in 1024 bytes makes
        // the call fail and gives "".
        if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_name)
            return found->pw_name;
#endif
        return "";
    }
    std::string clipboardText() const override {
        if (!SDL_HasClipboardText()) return "";
        // SDL allocates this text and the caller must release it with SDL_free, hence the copy
        // first. SDL_free accepts null.
        char* text = SDL_GetClipboardText();
        std::string out = text ? text : "";
        SDL_free(text);
        return out;
    }
    std::future<bool> probeOnline() override { return probeHttpsHost(); }

private:
    // `--mobile` on a computer does have a window, but must behave like a phone, so both
    // conditions are tested.
    bool windowed() const { return window_ && !platform_.mobile; }
    const Platform& platform_;
    SDL_Window* window_;
};

#endif
}  // namespace

// Gives a ready platform with its context current, or null when SDL's video cannot start or
// neither kind of context is granted.
std::unique_ptr<SdlPlatform> SdlPlatform::open(const SdlPlatformOptions& o) {
    // Touches and the mouse are told apart here; the input layer does its own emulation.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Keeps Android from acting on the back button itself; it arrives as SDL_SCANCODE_AC_BACK
    // instead.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::error(std::string("No window: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlPlatform> p(new SdlPlatform());
    // SDL gives a negative number on failure; counting at least one monitor keeps index 0 valid
    // for the check below.
    const int displays = std::max(1, SDL_GetNumVideoDisplays());
    int display = o.display;
    // Indexes start at 0: with two monitors, a stored 2 falls back to the first. This happens when
    // a monitor was unplugged since the preference was saved.
    if (display < 0 || display >= displays) {
        Log::warning("Monitor " + std::to_string(display) + " not present; starting on the first");
        display = 0;
    }
    const int w = std::max(1, o.width), h = std::max(1, o.height);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    // OpenGL ES is tried first, then desktop OpenGL. Each attempt makes its own window, because
    // the attributes are bound to the window when it is created.
    for (bool es : {true, false}) {
        setContextAttributes(es);
        p->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                                      SDL_WINDOWPOS_CENTERED_DISPLAY(display), w, h, flags);
        if (p->window_) p->context_ = SDL_GL_CreateContext(p->window_);
        if (p->context_) {
            p->gles_ = es;
            break;
        }
        Log::warning(std::string(es ? "OpenGL ES 3.0" : "OpenGL 3.3") + " context refused: " + SDL_GetError());
        if (p->window_) SDL_DestroyWindow(p->window_);
        // Cleared so that neither the next attempt nor the destructor meets a window already
        // destroyed.
        p->window_ = nullptr;
    }
    if (!p->context_) {
        Log::error("No OpenGL context; running without a window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // Asks the swap to wait for one display refresh, the pacing that FramePacer otherwise has to
    // supply itself.
    SDL_GL_SetSwapInterval(1);
    // Both probes look at the current context, and SDL_GL_CreateContext has just made ours
    // current. When the GLX copy is available, the EGL surface is not asked at all.
    p->windowCopy_ = glxWindowCopy();
    p->keepsBackBuffer_ = p->windowCopy_.copy || eglKeepsBackBuffer();
#if !defined(__EMSCRIPTEN__)
    // A page has no window to move or name, no user and no probe of its own: the
    // levels that use them take their phone form.
    p->setDesktop(std::make_unique<SdlDesktop>(*p, p->window_));
#endif
    // Comes last because it needs the window, and it records the size and mode actually obtained.
    p->setResolution(w, h, o.mode);
    return p;
}

SdlPlatform::~SdlPlatform() {
    // The context goes first, while the window it draws into still exists.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Gives the size in real pixels, which on a high-density display exceeds the window's size in
// points. The minimum of 1 keeps the divisions in viewport() and toScreen() away from zero, for
// example while the window is minimised.
void SdlPlatform::drawableSize(int& w, int& h) const {
    SDL_GL_GetDrawableSize(window_, &w, &h);
    w = std::max(1, w);
    h = std::max(1, h);
}

void SdlPlatform::refreshSize() {
    // A full-screen window keeps the size the game asked for, and viewport() scales the picture up
    // or down. In the other modes the game's size follows the drawable.
    if (mode_ != FullScreenMode::FullScreenWindow) drawableSize(w_, h_);
}

// The largest centred rectangle with the game's proportions. A 1280 x 720 game on a 1920 x 1200
// drawable gets k = min(1.5, 1.67) = 1.5, so the picture is 1920 x 1080 at (0, 60) with bars of 60
// above and below.
Rect SdlPlatform::viewport() const {
    int dw, dh;
    drawableSize(dw, dh);
    const float k = std::min((float)dw / (float)w_, (float)dh / (float)h_);
    const float vw = (float)w_ * k, vh = (float)h_ * k;
    return {((float)dw - vw) * 0.5f, ((float)dh - vh) * 0.5f, vw, vh};
}

// Window points (top-left origin) to the game's screen pixels (bottom-left origin):
// the pixel whose centre is nearest, so the top row is height - 1.
Vec2 SdlPlatform::toScreen(float x, float y) const {
    int ww, wh, dw, dh;
    SDL_GetWindowSize(window_, &ww, &wh);
    drawableSize(dw, dh);
    // The half moves from a point's corner to its centre before scaling. With window, drawable and
    // game all 600 high, y = 0 gives 599.5 and so row 599, and y = 599 gives 0.5 and so row 0.
    const float px = (x + 0.5f) * (float)dw / (float)std::max(1, ww);
    const float py = (float)dh - (y + 0.5f) * (float)dh / (float)std::max(1, wh);
    const Rect v = viewport();
    const float sx = (px - v.x) * (float)w_ / v.width, sy = (py - v.y) * (float)h_ / v.height;
    // Nothing is clamped: a pointer over the bars gives a position below 0 or beyond the game's
    // size.
    return {std::floor(sx), std::floor(sy)};
}

void SdlPlatform::setResolution(int w, int h, FullScreenMode mode, int refreshRate) {
    w = std::max(1, w);
    h = std::max(1, h);
    // The display mode has to be set before full screen is entered, since SDL switches the monitor
    // to the mode the window holds at that moment. Without a near match only a warning is logged,
    // and full screen is still tried.
    if (mode == FullScreenMode::ExclusiveFullScreen) {
        SDL_DisplayMode want{0, w, h, refreshRate, nullptr}, got{};
        if (SDL_GetClosestDisplayMode(currentDisplay(), &want, &got)) SDL_SetWindowDisplayMode(window_, &got);
        else Log::warning("No display mode near " + std::to_string(w) + "x" + std::to_string(h));
    }
    if (SDL_SetWindowFullscreen(window_, windowFlags(mode)) != 0) {
        Log::warning(std::string("Full-screen mode refused: ") + SDL_GetError());
        // A refusal is recorded as windowed, so the code below sizes the window and
        // fullScreenMode() reports what the player really sees.
        mode = FullScreenMode::Windowed;
    }
    mode_ = mode;
    // Comes after the full-screen change, so that the size is applied to a window that has already
    // left full screen.
    if (mode == FullScreenMode::Windowed) SDL_SetWindowSize(window_, w, h);
    w_ = w;
    h_ = h;
    // Replaces the size just stored with the drawable's, except in a full-screen window, which
    // keeps the requested one.
    refreshSize();
    requestRedraw();
}

std::vector<DisplayMode> SdlPlatform::displayModes() const {
    std::vector<DisplayMode> out;
    const int d = currentDisplay();
    for (int i = 0, n = SDL_GetNumDisplayModes(d); i < n; ++i) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(d, i, &m) == 0 && m.w > 0 && m.h > 0) {
            // SDL reports 0 for an unknown rate, listed here as 60. It also lists modes per pixel
            // format, so the same size and rate can turn up twice; only the first is kept.
            DisplayMode dm{m.w, m.h, m.refresh_rate > 0 ? m.refresh_rate : 60};
            if (std::find(out.begin(), out.end(), dm) == out.end()) out.push_back(dm);
        }
    }
    // Ordered by width, then height, then rate: 1280 x 720 at 60, 1280 x 720 at 144, 1280 x 1024
    // at 60.
    std::sort(out.begin(), out.end(), [](const DisplayMode& a, const DisplayMode& b) {
        if (a.width != b.width) return a.width < b.width;
        if (a.height != b.height) return a.height < b.height;
        return a.refreshRate < b.refreshRate;
    });
    if (out.empty()) out.push_back({w_, h_, 60});
    return out;
}

int SdlPlatform::displayCount() const { return std::max(1, SDL_GetNumVideoDisplays()); }

// SDL answers with a negative number on failure; the first monitor stands in.
int SdlPlatform::currentDisplay() const { return std::max(0, SDL_GetWindowDisplayIndex(window_)); }

// Without a frameWriter set, this reports false.
bool SdlPlatform::saveScreenshot(const std::string& pngPath, IVec2 size) { return frameWriter && frameWriter(pngPath, size); }

void SdlPlatform::setCursorVisible(bool v) {
    cursorVisible_ = v;
    SDL_ShowCursor(v ? SDL_ENABLE : SDL_DISABLE);
}

void SdlPlatform::setCursorLocked(bool v) {
    // The virtual pointer starts at the centre only when the lock begins; locking again while
    // locked leaves it where it is.
    if (v && !cursorLocked_) lockedMouse_ = {w_ * 0.5f, h_ * 0.5f};
    cursorLocked_ = v;
    SDL_SetRelativeMouseMode(v ? SDL_TRUE : SDL_FALSE);
}

void SdlPlatform::setTextInput(bool on) {
    if (on) SDL_StartTextInput();
    else SDL_StopTextInput();
}

// An unchanged frame was not drawn: the window keeps showing the last one.
void SdlPlatform::present() {
    if (frameUnchanged) return;
    // With the GLX copy the buffers are never swapped, so the back buffer keeps its picture and
    // the next frame may redraw just a part. Mixing in a swap would break that.
    if (!windowCopy_.copy) {
        SDL_GL_SwapWindow(window_);
        return;
    }
    int w, h;
    drawableSize(w, h);
    // The rectangle is in drawable pixels and covers the whole window, whatever size the game
    // renders at.
    windowCopy_.copy(windowCopy_.display, windowCopy_.drawable, 0, 0, w, h);
}

int SdlPlatform::refreshRate() const {
    SDL_DisplayMode m;
    // A failed call and an unreported rate both give 0, for which FramePacer assumes 60.
    return SDL_GetWindowDisplayMode(window_, &m) == 0 && m.refresh_rate > 0 ? m.refresh_rate : 0;
}

void SdlPlatform::pause(Engine& engine, bool paused) {
    // Minimising a window usually brings a focus loss as well, and restoring it a focus gain. Only
    // the first of such a pair gets through, so the engine hears of one change.
    if (paused == paused_) return;
    paused_ = paused;
    // Keys let go while away would otherwise stay held.
    if (paused) engine.input.releaseAll();
    engine.applicationPause(paused);
}

// Handles what has queued up since the last call, in order, and returns once the queue is empty.
void SdlPlatform::pollEvents(Engine& engine) {
    Input& in = engine.input;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: engine.requestQuit(); break;
            case SDL_APP_WILLENTERBACKGROUND: pause(engine, true); break;
            case SDL_APP_DIDENTERFOREGROUND: pause(engine, false); break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED: pause(engine, true); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: pause(engine, false); break;
                    case SDL_WINDOWEVENT_RESTORED:
                        pause(engine, false);
                        requestRedraw();
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // SDL sends this for changes made by the program as well as by the player,
                        // so the size settles here even if the window system grants it late.
                        refreshSize();
                        requestRedraw();
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_MAXIMIZED: requestRedraw(); break;
                    default: break;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Repeats of a held key are dropped: the game sees one press, and holding F11 does
                // not flip the mode back and forth.
                if (e.key.repeat) break;
                const Key key = keyFromScancode(e.key.keysym.scancode);
                const bool down = e.type == SDL_KEYDOWN;
                // The toggle is the window's, not the game's: a menu must not also see Return.
                if (isFullScreenToggle(key, (SDL_GetModState() & KMOD_ALT) != 0)) {
                    if (down) toggleFullScreen();
                    // The release is swallowed along with the press, so the game never gets half
                    // of the pair.
                    break;
                }
                in.keyEvent(key, down);
                break;
            }
            case SDL_TEXTINPUT: in.text(e.text.text); break;
            case SDL_MOUSEMOTION:
                // Mouse events that SDL made out of touches are skipped, since the finger events
                // below already report them.
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                if (cursorLocked_) {
                    int ww, wh;
                    SDL_GetWindowSize(window_, &ww, &wh);
                    // Relative motion is in window points and is scaled to game pixels, with y
                    // turned upwards: in a window 640 points wide showing a game 1280 wide, 10
                    // points right adds 20.
                    lockedMouse_ += Vec2((float)e.motion.xrel * (float)w_ / (float)std::max(1, ww),
                                         -(float)e.motion.yrel * (float)h_ / (float)std::max(1, wh));
                    in.mouseMove(lockedMouse_);
                } else {
                    in.mouseMove(toScreen((float)e.motion.x, (float)e.motion.y));
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                // Maps to the input layer's order of left 0, right 1, middle 2, whereas SDL puts
                // middle before right. Other buttons give -1: they still move the pointer but
                // press nothing.
                const int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                            : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
                // The position goes in before the button, so that the click lands where it
                // happened even without a motion event first.
                if (!cursorLocked_) in.mouseMove(toScreen((float)e.button.x, (float)e.button.y));
                if (b >= 0) in.mouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
                break;
            }
            case SDL_MOUSEWHEEL: {
                // With reversed ("natural") scrolling SDL marks the values as flipped; the sign is
                // turned back so the direction is the same on either setting.
                const float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
                in.scroll(Vec2(e.wheel.preciseX, e.wheel.preciseY) * dir);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
                int ww, wh;
                SDL_GetWindowSize(window_, &ww, &wh);
                // Finger positions run from 0 to 1 across the window, so they become window points
                // first, the unit toScreen() takes.
                const Vec2 pos = toScreen(e.tfinger.x * (float)ww, e.tfinger.y * (float)wh);
                const long id = (long)e.tfinger.fingerId;
                if (e.type == SDL_FINGERDOWN) in.touchDown(id, pos);
                else if (e.type == SDL_FINGERMOTION) in.touchMove(id, pos);
                else in.touchUp(id, pos);
                break;
            }
            // The controllers pick out their own events and ignore the rest, so the result is not
            // needed.
            default: controllers_.handle(e, in); break;
        }
    }
    // Set after the loop, because a resize handled in it may have changed h_.
    in.setScreenHeight((float)h_);
}

}  // namespace vx

namespace vx {
// Reached through Platform::openUrl, which has already refused anything but http and https
// addresses. SDL_OpenURL returns 0 when the request was handed over, which does not prove that a
// page opened.
bool SdlPlatform::launchUrl(const std::string& url) {
#if defined(__EMSCRIPTEN__)
    return openInNewTab(url);
#else
    return SDL_OpenURL(url.c_str()) == 0;
#endif
}
}  // namespace vx
