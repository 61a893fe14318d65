#pragma once
// Four lamps worth 1, 2, 3 and 4: the lit ones add up to one digit of the code. The
// three digits (5 to 9, never one twice in a row) are shown once, 3 s each.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"

namespace vx {

class Door;

class Lights_new : public Component {
public:
    static constexpr int kDigits = 3;
    static constexpr double kShown = 3;  // seconds of game time per digit

    std::string code, current;

    void Start() override;
    void Check();

    // One way of lighting digit d (5..9), as lamp indexes; `alternative` picks the
    // second pattern where the digit has one.
    static std::vector<int> pattern(int d, bool alternative);

    template <class V> void fields(V& v) {
        v("Lamps", Lamps);
        v("mode", mode);
        v("texts", texts);
        v.method("Check", &Lights_new::Check);
    }

protected:
    std::vector<Ref<SpriteRenderer>> Lamps;
    std::vector<Asset<Sprite>> mode;  // [0] off, [1] on
    std::vector<Ref<Text>> texts;
    Ref<Door> door;

private:
    Seq display();
    void light(const std::vector<int>& lit);
};

}  // namespace vx
