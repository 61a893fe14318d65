#pragma once
#include "engine/core/engine.h"

namespace vx {

// The menu's "reset progress": clears the listed keys and the progress, then
// starts the game again from the start-up scene.
class Reset : public Component {
public:
    std::vector<std::string> bool_keys;
    std::vector<std::string> int_keys;
    template <class V> void fields(V& v) {
        v("bool_keys", bool_keys);
        v("int_keys", int_keys);
        v.method("Delete", &Reset::Delete);
    }
    void Delete();
};

}  // namespace vx
