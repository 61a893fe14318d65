#pragma once
// This frame's input: keyboard, mouse, touches, controllers and the named axes.
// The platform (or a scripted input file) feeds events; components read the state.
// A controller presses keys as the layout in gamepad.h says, so a held key is
// held by the keyboard or by the controller driving the game.
#include <array>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace vx {

// Whether a screen point (pixels, origin bottom left) is over an interface element:
// the interface sets it, and a pointer over one does not reach world colliders.
inline std::function<bool(Vec2 screen)> pointerOverUi;

// Keys by position (scancode based), with stable names ("Space", "Alpha0", "LeftArrow").
enum class Key : int {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadEnter, KeypadPlus, KeypadMinus, KeypadMultiply, KeypadDivide, KeypadPeriod,
    Space, Return, Escape, Backspace, Tab, Delete, Insert, Home, End, PageUp, PageDown,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Minus, Equals, LeftBracket, RightBracket, Backslash, Semicolon, Quote, Comma, Period, Slash, BackQuote,
    Print, CapsLock,
    Mouse0, Mouse1, Mouse2,
    Count
};

const char* keyName(Key k);
// Every key's name by its index, so scene files can name keys ("E", "Space").
std::span<const char* const> enumNames(Key);
Key keyFromName(const std::string& name);  // Key::None when unknown

enum class PadButton : int;
enum class PadAxis : int;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;         // small and stable while the finger is down
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0, 0};      // screen pixels, origin at the bottom left
    Vec2 deltaPosition{0, 0}; // since the last frame
    Vec2 rawPosition{0, 0};
};

class Input {
public:
    // ---- reads ----
    bool GetKey(Key k) const { return held_[(int)k]; }
    bool GetKeyDown(Key k) const { return down_[(int)k]; }
    bool GetKeyUp(Key k) const { return up_[(int)k]; }
    bool anyKey() const;
    bool anyKeyDown() const { return anyDown_; }
    bool anyKeyDownFromTouch() const { return anyDownTouch_; }
    // Whether a controller was used since the last touch: the phone's on-screen
    // controls step aside for it.
    bool controllerLastUsed() const { return padLast_; }
    int padCount() const { return (int)pads_.size(); }
    bool hasPad(long platformId) const { return findPad(platformId) != nullptr; }
    bool GetMouseButton(int b) const { return b >= 0 && b < 3 && GetKey(Key(int(Key::Mouse0) + b)); }
    bool GetMouseButtonDown(int b) const { return b >= 0 && b < 3 && GetKeyDown(Key(int(Key::Mouse0) + b)); }
    bool GetMouseButtonUp(int b) const { return b >= 0 && b < 3 && GetKeyUp(Key(int(Key::Mouse0) + b)); }
    Vec2 mousePosition() const { return mouse_; }  // bottom-left origin
    Vec2 mouseScrollDelta() const { return scroll_; }
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return (int)touches_.size(); }
    const Touch* touchById(int fingerId) const;
    const std::string& inputString() const { return text_; }  // text typed this frame

    // Named axes: "Horizontal", "Vertical", "AntiHorizontal", "Mouse X", "Mouse Y", "Mouse ScrollWheel".
    float GetAxis(const std::string& name) const;
    float GetAxisRaw(const std::string& name) const;
    // Named buttons: "Jump", "Fire1", "Submit", "Cancel", and the axes used as buttons.
    bool GetButton(const std::string& name) const;
    bool GetButtonDown(const std::string& name) const;
    bool GetButtonUp(const std::string& name) const;
    // Pressed this frame by the controller, not the keyboard: the menus take a
    // controller's Submit (Space, the jump key) where the keyboard's Space jumps only.
    bool GetButtonDownFromController(const std::string& name) const;
    void ResetInputAxes();

    bool mousePresent = true;
    bool simulateMouseWithTouches = true;
    bool touchesAsMouse = false;  // the phone build: mouse presses arrive as touches

    // ---- feeding (platform, scripted input, tests) ----
    void beginFrame(float dt);  // last frame's edges end, smoothed axes advance
    void keyEvent(Key k, bool pressed);
    void mouseMove(Vec2 screenPos);
    void mouseButton(int button, bool pressed);
    void scroll(Vec2 delta);
    void text(const std::string& utf8);
    // Touches use the platform's finger ids; we map them to small stable ones.
    // A phone reports ten fingers or so; fingers past that are dropped, as a phone drops them.
    static constexpr int kMaxTouches = 10;
    void touchDown(long platformId, Vec2 pos);
    void touchMove(long platformId, Vec2 pos);
    void touchUp(long platformId, Vec2 pos, bool canceled = false);
    // Controllers use the platform's ids. Every one connected is tracked, and the
    // first still connected drives the game; when it goes, the next takes over.
    // Past kMaxPads more are ignored. Events of an unknown controller are dropped.
    static constexpr int kMaxPads = 8;
    void padAdded(long platformId, const std::string& name);
    void padRemoved(long platformId);  // whatever it held lets go
    void padButton(long platformId, PadButton b, bool pressed);
    void padAxis(long platformId, PadAxis a, float value);  // -1 to 1 (triggers 0 to 1)
    void setScreenHeight(float h) { screenHeight_ = h; }
    float screenHeight() const { return screenHeight_; }
    // Releases everything held (focus loss, scene tests).
    void releaseAll();

private:
    struct Pad {
        long id = 0;
        std::string name;
        unsigned parts = 0;  // by padPart(): the buttons held and the axes pushed
    };
    void advanceAxes(float dt);
    float rawAxis(const std::string& name) const;
    void setHeld(int key, bool held, bool byController = false);
    const Pad* findPad(long id) const;
    void setPadParts(long id, unsigned parts);
    void updatePadKeys();

    // held_ is what the readers see: the key held by the keyboard (keys_) or by the
    // driving controller (padKeys_).
    std::array<bool, (size_t)Key::Count> held_{}, down_{}, up_{}, keys_{}, padKeys_{}, padDown_{};
    std::vector<Pad> pads_;
    bool padLast_ = false;
    bool anyDown_ = false, anyDownTouch_ = false;
    Vec2 mouse_{0, 0}, lastMouse_{0, 0}, mouseDelta_{0, 0}, scroll_{0, 0};
    std::string text_;
    std::vector<Touch> touches_;
    std::map<long, int> fingerIds_;
    std::array<bool, kMaxTouches> idTaken_{};
    float screenHeight_ = 720;
    // The smoothed values of the named axes (by their index), once a frame has run.
    std::array<float, 3> smooth_{};
    bool smoothed_ = false;
};

}  // namespace vx
