#pragma once
// Six letters scattered on a grid among others; a card with six numbered holes,
// laid over the grid, shows which letters spell the word and in which order.
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace vx {

class LettersCheck;

class MaskCheck : public Component {
public:
    static constexpr int kLetters = 6;
    static constexpr int kGrid = 8;      // points per side
    static constexpr float kPitch = 30;  // pixels between points

    std::string correct;
    std::vector<Vec2> positions;

    void Start() override;

    template <class V> void fields(V& v) {
        v("objs", objs);
        v("objsint", objsint);
        v("Kids", Kids);
    }

protected:
    std::vector<Ref<GameObject>> objs;     // the letters
    std::vector<Ref<GameObject>> objsint;  // the holes of the card
    std::vector<Ref<GameObject>> Kids;     // hidden at start
    Vec2 r{0};
    Ref<LettersCheck> Main;
};

}  // namespace vx
