#pragma once
// The two switches a level clears while the player types into something of its own:
// one takes the Escape, R and T keys away, the other the pause, restart and hint
// buttons. They keep their values across scene loads.
namespace vx {

struct UIManager {
    static inline bool UIKeyboardEnabled = true;
    static inline bool UIInterfaceEnabled = true;

    static bool UIEnabled() { return UIKeyboardEnabled && UIInterfaceEnabled; }
    static void setUIEnabled(bool on) { UIKeyboardEnabled = UIInterfaceEnabled = on; }
};

}  // namespace vx
