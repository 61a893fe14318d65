#pragma once
// A rising lift: the first jump sets it off, and every jump after speeds it up, to
// a ceiling of 3.5 units a second.
#include "engine/core/engine.h"

namespace vx {

class Text;

class HigherGenerate : public Component {
public:
    std::vector<Ref<GameObject>> maps;  // one of them is shown, at random
    float speed = 1.5f;
    Ref<GameObject> destination;
    Ref<Text> _text;

    static constexpr float kTopSpeed = 3.5f;

    template <class V> void fields(V& v) {
        v("maps", maps);
        v("speed", speed);
        v("destination", destination);
        v("_text", _text);
    }
    void Start() override;
    void Update() override;

private:
    Seq speedUp();
    bool below() const;
    bool _jump = false;
};

}  // namespace vx
