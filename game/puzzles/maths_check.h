#pragma once
// A sum to work out, x + y * z with multiplication first; the answer opens the door.
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/text.h"

namespace vx {

class Door;

class MathsCheck : public Component {
public:
    int x = 0, y = 0, z = 0, res = 0;

    void Start() override;
    // `result`: the element holding the player's answer (its texts, read in order).
    void Check(GameObject* result);
    // The same for a scene binding, which names the answer's object.
    void CheckNamed(std::string result) { Check(GameObject::Find(result)); }
    static std::string task(int x, int y, int z) {
        return std::to_string(x) + "+" + std::to_string(y) + "*" + std::to_string(z) + "=";
    }

    template <class V> void fields(V& v) {
        v("_text", _text);
        v.method("Check", &MathsCheck::Check);
        v.method("Check", &MathsCheck::CheckNamed);
    }

protected:
    Ref<Text> _text;
    Ref<Door> door;
};

}  // namespace vx
