#pragma once
#include "engine/core/engine.h"

namespace vx {

// The platforms the game is built for, as far as quitting goes.
enum class RuntimePlatform { WindowsPlayer, OSXPlayer, LinuxPlayer, Android, IPhonePlayer, WebGLPlayer };

// A quit button, shown only where a game may quit itself.
class ExitButton : public Component {
public:
    bool savequit = false;  // remember ("exit" = 1) that the player quit here
    template <class V> void fields(V& v) {
        v("savequit", savequit);
        v.method("Goodbye", &ExitButton::Goodbye);
    }
    void Start() override;
    void Goodbye();

    static RuntimePlatform currentPlatform();
    // Desktops and Android quit; an iPhone app must not, nor a page in a browser.
    static bool shownOn(RuntimePlatform p);
};

}  // namespace vx
