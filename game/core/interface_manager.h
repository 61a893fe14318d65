#pragma once
// Keeps hold of the level's pause and hint buttons across scene loads, so that a
// level can take the whole interface away at once (SwitchUI).
#include <array>

#include "engine/core/engine.h"
#include "engine/ui/button.h"

namespace vx {

class Pause_;
class Restart;
class TipButton;

class InterfaceManager : public Component {
public:
    static inline InterfaceManager* instance = nullptr;

    Ref<TipButton> Tip;
    Ref<Pause_> Pause;
    Ref<Restart> Restart_;
    // [0] the hint button, [1] the pause button; empty where the level has none.
    std::array<Ref<Button>, 2> Buttons;

    void Awake() override;
    void OnDestroy() override;
    void SwitchUI(bool on);

    template <class V> void fields(V& v) { v.method("SwitchUI", &InterfaceManager::SwitchUI); }

private:
    void rewire();
    int loaded_ = -1;
};

}  // namespace vx
