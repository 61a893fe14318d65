#pragma once
// A countdown on the wall: when it runs out, the door shuts.
#include "engine/core/engine.h"

namespace vx {

class Door;
class Text;

class Timer : public Component {
public:
    Ref<Text> _text;
    float _time = 5;  // seconds
    template <class V> void fields(V& v) {
        v("_text", _text);
        v("_time", _time);
    }
    void Awake() override;
    void Update() override;

    // "05:46" for 4.56 s left: whole seconds, then tenths counted from zero.
    static std::string format(float left);

private:
    void runOut();
    float _timer = 0;
    Ref<Door> _door;
    Ref<GameObject> _player;
};

}  // namespace vx
