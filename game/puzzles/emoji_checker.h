#pragma once
// A row of picture slots; each picture's place in its list is one digit of the code.
// A second code earns an achievement.
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace vx {

class Door;
class EmojiClick;

class EmojiChecker : public Component {
public:
    std::string current;

    void Awake() override;
    // `f`: the slot that changed, counted from 0.
    void Check(int f);

    template <class V> void fields(V& v) {
        v("key", key);
        v("achKey", achKey);
        v("keys", keys);
        v("door", door);
        v("_enabled", _enabled);
        v.method("Check", &EmojiChecker::Check);
    }

protected:
    std::string key, achKey;
    std::vector<Ref<EmojiClick>> keys;
    Ref<Door> door;
    bool _enabled = true;  // the door opens once
};

}  // namespace vx
