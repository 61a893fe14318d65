#pragma once
// Opens one of the game's links in the browser. Content names the link; the
// address comes from the game's links table, which holds https addresses only.
#include "engine/core/engine.h"

namespace vx {

class OpenURL : public Component {
public:
    std::string link;

    void Load();

    template <class V> void fields(V& v) {
        v("link", link);
        v.method("Load", &OpenURL::Load);
    }
};

}  // namespace vx
