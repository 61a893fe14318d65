#pragma once
// For a room that can only be solved at a computer: where the platform lacks what
// the room needs (a phone, a run without a desktop), it says so and offers a skip,
// a button or Enter, that leaves the room the way its exit does, progress and all.
// Where the facility is there it does nothing at all.
#include <string>

#include "engine/core/engine.h"

namespace vx {

class ComputerOnly : public Component {
public:
    std::string needs;      // "window", "files", "clipboard", "print screen" or "alt+f4"
    Ref<GameObject> panel;  // the line and the skip button, shown where it is missing

    void Start() override;
    void Update() override;
    void Skip();

    template <class V> void fields(V& v) {
        v("needs", needs);
        v("panel", panel);
        v.method("Skip", &ComputerOnly::Skip);
    }

private:
    bool missing_ = false, skipped_ = false;
};

}  // namespace vx
